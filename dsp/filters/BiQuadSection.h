// One second-order IIR section in direct form I: the coefficient formulas of the Audio EQ
// Cookbook, shared by the biquad filter and the LFO-swept filters.
#pragma once

#include <cfloat>
#include <cmath>

// Coefficients already divided by a0. The recursion is
// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, summed in that order.
struct BiQuadCoefficients {
    float b0, b1, b2, a1, a2;
};

// Memory of one section on one channel: the last two inputs and the last two outputs.
struct BiQuadState {
    float x1, x2, y1, y2;
};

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
// peaking equaliser and the shelves). Computed in double, stored as float.
BiQuadCoefficients CookbookCoefficients(int type, double frequency, double q, double gainDb,
                                        double sampleRate);

// One sample through a section, input taken as it is. Denormal and non-finite outputs become 0;
// an output beyond +-50 clears the memory and gives 0, so an unstable or overloaded section
// recovers by itself.
inline float BiQuadSectionStep(const BiQuadCoefficients& k, BiQuadState& s, float x) {
    float y = k.b0 * x + k.b1 * s.x1 + k.b2 * s.x2 - k.a1 * s.y1 - k.a2 * s.y2;
    const float magnitude = std::fabs(y);
    if (!(magnitude >= FLT_MIN && magnitude <= 50.0f)) {  // zero, denormal, non-finite, runaway
        if (magnitude > 50.0f && magnitude <= FLT_MAX) {
            s = BiQuadState();
            x = 0.0f;
        }
        y = 0.0f;
    }
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}
