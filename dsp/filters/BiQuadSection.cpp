#include "BiQuadSection.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Strictly inside the stability triangle: both poles of 1 + a1 z^-1 + a2 z^-2 inside the
// unit circle.
bool Stable(double a1, double a2) {
    return a2 < 1.0 && 1.0 + a1 + a2 > 0.0 && 1.0 - a1 + a2 > 0.0;
}

// Besides z = 1 and z = -1, where the magnitude of the monic quadratic 1 + p1 z^-1 + p2 z^-2
// on the unit circle can be least: for a complex pair r e^(+-j theta), r^2 = p2, |P|^2 is a
// parabola in u = cos w whose vertex u = -p1 (1 + p2) / (4 p2) may lie on the circle; there
// |P| = sin(theta) |1 - r^2|.
struct Vertex {
    bool onCircle;
    double w;          // its angle
    double magnitude;  // |P| there
};

Vertex VertexOf(double p1, double p2) {
    const double disc = 4.0 * p2 - p1 * p1;
    if (!(disc > 0.0 && (1.0 + p2) * std::fabs(p1) <= 4.0 * p2)) return Vertex{false, 0.0, 0.0};
    return Vertex{true, std::acos(-p1 * (1.0 + p2) / (4.0 * p2)),
                  std::sqrt(disc) / (2.0 * std::sqrt(p2)) * std::fabs(1.0 - p2)};
}

// The least magnitude on the unit circle of the monic quadratic 1 + p1 z^-1 + p2 z^-2.
double LeastOnCircle(double p1, double p2) {
    const double least = std::fmin(std::fabs(1.0 + p1 + p2), std::fabs(1.0 - p1 + p2));
    const Vertex v = VertexOf(p1, p2);
    return v.onCircle ? std::fmin(least, v.magnitude) : least;
}

// How much rounding changed a monic quadratic 1 + p1 z^-1 + p2 z^-2 (the design) into
// 1 + q1 z^-1 + q2 z^-2, relative to the design's magnitude, where that change counts most: at
// z = 1, at z = -1, and where the design's magnitude on the unit circle is least. floor: the
// least magnitude the change is measured against.
double RelativeChange(double p1, double p2, double q1, double q2, double floor) {
    const double d1 = q1 - p1, d2 = q2 - p2;  // exact: both sides are close
    double worst = std::fabs(d1 + d2) / std::fmax(std::fabs(1.0 + p1 + p2), floor);  // z = 1
    worst = std::fmax(worst, std::fabs(d2 - d1) / std::fmax(std::fabs(1.0 - p1 + p2), floor));
    const Vertex v = VertexOf(p1, p2);
    if (v.onCircle) {
        const double re = d1 * std::cos(v.w) + d2 * std::cos(2.0 * v.w);
        const double im = d1 * std::sin(v.w) + d2 * std::sin(2.0 * v.w);
        worst = std::fmax(worst, std::hypot(re, im) / std::fmax(v.magnitude, floor));
    }
    return worst;
}
}  // namespace

BiQuadCoefficientsD CookbookDesign(int type, double frequency, double q, double gainDb,
                                   double sampleRate) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * kPi * frequency / sampleRate;
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    const double alpha = sn / (2.0 * q);
    const double beta = std::sqrt(A) / q * sn;

    double b0, b1, b2, a0, a1, a2;
    switch (type) {
        case kBiQuadLowPass:
            b0 = (1.0 - cs) / 2.0;
            b1 = 1.0 - cs;
            b2 = (1.0 - cs) / 2.0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
            break;
        case kBiQuadHighPass:
            b0 = (1.0 + cs) / 2.0;
            b1 = -(1.0 + cs);
            b2 = (1.0 + cs) / 2.0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
            break;
        case kBiQuadBandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
            break;
        case kBiQuadNotch:
            b0 = 1.0;
            b1 = -2.0 * cs;
            b2 = 1.0;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
            break;
        case kBiQuadAllPass:
            b0 = 1.0 - alpha;
            b1 = -2.0 * cs;
            b2 = 1.0 + alpha;
            a0 = 1.0 + alpha;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha;
            break;
        case kBiQuadPeakingEq:
            b0 = 1.0 + alpha * A;
            b1 = -2.0 * cs;
            b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A;
            a1 = -2.0 * cs;
            a2 = 1.0 - alpha / A;
            break;
        case kBiQuadLowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * cs + beta);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs);
            b2 = A * ((A + 1.0) - (A - 1.0) * cs - beta);
            a0 = (A + 1.0) + (A - 1.0) * cs + beta;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cs);
            a2 = (A + 1.0) + (A - 1.0) * cs - beta;
            break;
        default:  // high shelf, and every type number outside 0..6
            b0 = A * ((A + 1.0) + (A - 1.0) * cs + beta);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cs);
            b2 = A * ((A + 1.0) + (A - 1.0) * cs - beta);
            a0 = (A + 1.0) - (A - 1.0) * cs + beta;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cs);
            a2 = (A + 1.0) - (A - 1.0) * cs - beta;
            break;
    }
    return BiQuadCoefficientsD{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

bool FloatKeepsDesign(const BiQuadCoefficientsD& d, const BiQuadCoefficients& r) {
    if (!Stable(r.a1, r.a2)) return false;
    // Float arithmetic rounds each term of the recursion by up to half a unit in the last place;
    // the recursion amplifies that error by up to 1 / |A| on the unit circle.
    const double leastA = LeastOnCircle(d.a1, d.a2);
    const double roundingNoise = 0x1p-24 * (1.0 + std::fabs(d.a1) + std::fabs(d.a2)) / leastA;
    if (!(roundingNoise <= kSectionNoiseTolerance)) return false;
    const double changeA = RelativeChange(d.a1, d.a2, r.a1, r.a2, 0.0);
    if (d.b0 == 0.0 || r.b0 == 0.0) {
        return d.b0 == r.b0 && changeA <= kSectionRoundingTolerance;
    }
    // The numerator's shape, apart from its overall gain (which rounding changes by 6e-8 at
    // most). Where the design's response is below kSectionFloor (near a zero on the circle: a
    // notch, the zeros at z = +-1 of the pass types) the change counts against that level.
    const double floor = kSectionFloor * leastA / std::fabs(d.b0);
    const double changeB =
        RelativeChange(d.b1 / d.b0, d.b2 / d.b0, static_cast<double>(r.b1) / r.b0,
                       static_cast<double>(r.b2) / r.b0, floor);
    return changeA <= kSectionRoundingTolerance && changeB <= kSectionRoundingTolerance;
}

BiQuadSection MakeSection(const BiQuadCoefficientsD& d) {
    BiQuadSection section;
    section.usePrecise = false;
    if (d.b0 == 1.0 && d.b1 == d.a1 && d.b2 == d.a2) {
        section.precise = BiQuadCoefficientsD{1.0, 0.0, 0.0, 0.0, 0.0};
        section.single = BiQuadCoefficients{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        return section;
    }
    section.precise = d;
    section.single = BiQuadCoefficients{static_cast<float>(d.b0), static_cast<float>(d.b1),
                                        static_cast<float>(d.b2), static_cast<float>(d.a1),
                                        static_cast<float>(d.a2)};
    section.usePrecise = Stable(d.a1, d.a2) && !FloatKeepsDesign(d, section.single);
    return section;
}
