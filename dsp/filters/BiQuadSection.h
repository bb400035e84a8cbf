// One second-order IIR section in direct form I: the coefficient formulas of the Audio EQ
// Cookbook, shared by the biquad filter, the tone remover and the LFO-swept filters.
//
// A section is designed in double and normally runs in float. Float coefficients cannot hold
// every design: at a few tens of hertz and a high sample rate the poles sit so close to z = 1
// (or, for a very narrow band, so close to the unit circle) that rounding to float moves them
// by as much as their distance from the circle, onto it or beyond it. Such a section runs in
// double instead (coefficients, memory and arithmetic); MakeSection decides which, once per
// design. A section whose design is exactly the identity runs as a plain pass-through.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

// Coefficients already divided by a0. The recursion is
// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, summed in that order.
template <class T>
struct TBiQuadCoefficients {
    T b0, b1, b2, a1, a2;
};
using BiQuadCoefficients = TBiQuadCoefficients<float>;
using BiQuadCoefficientsD = TBiQuadCoefficients<double>;

// Memory of one section on one channel: the last two inputs and the last two outputs.
template <class T>
struct TBiQuadState {
    T x1, x2, y1, y2;
};
using BiQuadState = TBiQuadState<float>;
// What a filter keeps between blocks. Double holds a float section's memory exactly, so a
// section may change precision between blocks without a jump.
using BiQuadMemory = TBiQuadState<double>;

template <class T>
inline TBiQuadState<T> LoadMemory(const BiQuadMemory& m) {
    return TBiQuadState<T>{static_cast<T>(m.x1), static_cast<T>(m.x2), static_cast<T>(m.y1),
                           static_cast<T>(m.y2)};
}
template <class T>
inline BiQuadMemory StoreMemory(const TBiQuadState<T>& s) {
    return BiQuadMemory{s.x1, s.x2, s.y1, s.y2};
}

// Section types. Any other type number computes the high shelf.
enum BiQuadType {
    kBiQuadLowPass = 0,
    kBiQuadHighPass = 1,
    kBiQuadBandPass = 2,  // 0 dB peak gain
    kBiQuadNotch = 3,
    kBiQuadAllPass = 4,
    kBiQuadPeakingEq = 5,
    kBiQuadLowShelf = 6,
    kBiQuadHighShelf = 7,
};

// The cookbook section for a type at a frequency in Hz, a Q and a gain in dB (used by the
// peaking equaliser and the shelves), computed and normalised in double.
BiQuadCoefficientsD CookbookDesign(int type, double frequency, double q, double gainDb,
                                   double sampleRate);

// Of a float and a double version of one thing, the one in the sample type T.
template <class T, class Single, class Precise>
const auto& InPrecision(const Single& single, const Precise& precise) {
    if constexpr (std::is_same_v<T, double>) {
        return precise;
    } else {
        return single;
    }
}

// A designed section as it runs: the float coefficients, or, where float cannot hold the
// design, the double ones.
struct BiQuadSection {
    BiQuadCoefficients single;
    BiQuadCoefficientsD precise;
    bool usePrecise;

    template <class T>
    const TBiQuadCoefficients<T>& Coefficients() const {
        return InPrecision<T>(single, precise);
    }
};

// Calls fn(T(), std::integral_constant<bool, kAccumulate>()) with the sample type a filter's
// sections run in (double when precise, else float) and its accumulate flag, for the filter's
// Run<T, kAccumulate>.
template <class Fn>
void WithSampleType(bool precise, bool accumulate, Fn&& fn) {
    if (precise) {
        accumulate ? fn(0.0, std::true_type()) : fn(0.0, std::false_type());
    } else {
        accumulate ? fn(0.0f, std::true_type()) : fn(0.0f, std::false_type());
    }
}

// How much rounding to float may change a section's denominator, or its numerator, relative to
// the design's: 0.12 is about 1 dB from the poles and as much from the zeros.
constexpr double kSectionRoundingTolerance = 0.12;
// How large the rounding error of float arithmetic may grow in the recursion, relative to the
// signal, as estimated from the design (a bound; the error measured is far smaller).
constexpr double kSectionNoiseTolerance = 1.0;
// Where the design's response is lower than this, -40 dB (near a zero on the unit circle), the
// numerator's change is measured against this level instead.
constexpr double kSectionFloor = 1e-2;

// True when the float rounding of a design keeps it: its poles strictly inside the unit circle;
// its denominator, and its numerator's shape, within kSectionRoundingTolerance of the design's
// where rounding counts most (at z = 1, at z = -1 and where the design's magnitude on the unit
// circle is least); and the rounding noise of float arithmetic within kSectionNoiseTolerance.
bool FloatKeepsDesign(const BiQuadCoefficientsD& design, const BiQuadCoefficients& rounded);

// The section that runs a design: a pass-through when the design is exactly the identity
// (b = a, as a peaking or shelving section at 0 dB), float when FloatKeepsDesign, else double.
// A design that is not itself strictly stable (only parameters far outside their range give
// one) runs in float, where the runaway guard of the step catches it.
BiQuadSection MakeSection(const BiQuadCoefficientsD& design);

// One sample through a section, input taken as it is. Outputs that are zero or subnormal as a
// float, and non-finite ones, become 0; an output beyond +-50 clears the memory and gives 0, so
// an unstable or overloaded section recovers by itself.
template <class T>
inline T BiQuadSectionStep(const TBiQuadCoefficients<T>& k, TBiQuadState<T>& s, T x) {
    T y = k.b0 * x + k.b1 * s.x1 + k.b2 * s.x2 - k.a1 * s.y1 - k.a2 * s.y2;
    const T magnitude = std::fabs(y);
    if (!(magnitude >= T(FLT_MIN) && magnitude <= T(50))) {  // zero, subnormal, non-finite, runaway
        if (magnitude > T(50) && magnitude <= std::numeric_limits<T>::max()) {
            s = TBiQuadState<T>();
            x = T(0);
        }
        y = T(0);
    }
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}
