#include "SuiteMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace suite_math {
namespace {

// ---- Error-free transformations (Knuth, Dekker): exact with round-to-nearest doubles.

struct DoubleDouble {
    double hi, lo;
};

inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Requires |a| >= |b| (or a == 0).
inline DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline void Split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline DoubleDouble TwoProduct(double a, double b) {
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline uint64_t BitsOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double FromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline uint32_t BitsOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline float FloatFromBits(uint32_t bits) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Adding then subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51 to the nearest
// integer (ties to even).
constexpr double kRoundShifter = 0x1.8p52;

// ---- Natural logarithm of a positive float, as two doubles.
//
// x = 2^e * m with m in [0.69921875, 1.3984375), the range cut into 128 intervals by the top
// mantissa bits. For the interval i, r = m * invc_i - 1 is exact (24 + 20 bits) and small, and
// ln x = e ln 2 - ln(invc_i) + ln(1 + r). The two intervals around 1 use invc = 1, so that results
// near 0 keep their relative accuracy.

struct LogEntry {
    double invc;     // 1 / c_i to 20 bits
    double logHi;    // -ln(invc)
    double logLo;
};

const LogEntry kLogTable[128] = {
#include "SuiteMathLog.inc"
};

constexpr uint32_t kLogOffset = 0x3f330000u;  // 0.69921875f
constexpr double kLn2Hi = 0x1.62e42fefa3a00p-1;  // 44 bits: e * kLn2Hi is exact
constexpr double kLn2Lo = -0x1.0ca86c3898d00p-49;

// Requires x positive and finite (subnormals included).
DoubleDouble LogOfFloat(float x) {
    uint32_t bits = BitsOf(x);
    int scale = 0;
    if (bits < 0x00800000u) {  // subnormal: make it normal
        bits = BitsOf(x * 0x1p24f);
        scale = -24;
    }
    const uint32_t t = bits - kLogOffset;
    const int e = static_cast<int32_t>(t) >> 23;
    const int i = static_cast<int>((t >> 16) & 127u);
    const float m = FloatFromBits(bits - (t & 0xff800000u));
    const LogEntry& entry = kLogTable[i];
    const double r = static_cast<double>(m) * entry.invc - 1.0;  // exact

    // ln(1 + r) = r + r^2 (-1/2 + r/3 - r^2/4 + ...); |r| < 2^-7, so the second term, below
    // 2^-15 r, needs only double precision.
    // Estrin's scheme: short dependency chains.
    const double r2 = r * r, r4 = r2 * r2;
    const double tail =
        r2 * (((-1.0 / 2 + r * (1.0 / 3)) + r2 * (-1.0 / 4 + r * (1.0 / 5))) +
              r4 * (((-1.0 / 6 + r * (1.0 / 7)) + r2 * (-1.0 / 8 + r * (1.0 / 9))) + r4 * (-1.0 / 10)));
    const double ed = static_cast<double>(e + scale);

    DoubleDouble sum = TwoSum(ed * kLn2Hi, entry.logHi);
    double lo = sum.lo;
    sum = TwoSum(sum.hi, r);
    lo += sum.lo + ed * kLn2Lo + entry.logLo + tail;
    return FastTwoSum(sum.hi, lo);
}

// ---- e^z of a value given as two doubles, rounded to double.
//
// z = (64 k' + j) ln2 / 64 + r with |r| <= ln2 / 128: e^z = 2^k' * 2^(j/64) * e^r.

const DoubleDouble kExp2Table[64] = {
#include "SuiteMathExp.inc"
};

constexpr double kInvLn2N = 0x1.71547652b82fep+6;       // 64 / ln 2
constexpr double kLn2NHi = 0x1.62e42fefa0000p-7;        // ln 2 / 64 to 38 bits
constexpr double kLn2NLo = 0x1.cf79abc9e3b3ap-46;

// Results meant for float: below e^-104.5 the float is 0, above e^89.5 infinity.
double ExpForFloat(DoubleDouble z) {
    if (!(z.hi < 89.5)) return z.hi != z.hi ? z.hi : std::numeric_limits<double>::infinity();
    if (z.hi < -104.5) return 0.0;
    const double kd = (z.hi * kInvLn2N + kRoundShifter) - kRoundShifter;
    const int64_t k = static_cast<int64_t>(kd);
    const double t = z.hi - kd * kLn2NHi;  // exact
    const DoubleDouble r = TwoSum(t, z.lo - kd * kLn2NLo);
    const double rh = r.hi;
    // e^r - 1 - r = r^2 / 2 + r^3 / 6 + ...; |r| < 2^-7.5.
    // Estrin's scheme: short dependency chains.
    const double r2 = rh * rh, r4 = r2 * r2;
    const double q = r.lo + r2 * (((1.0 / 2 + rh * (1.0 / 6)) + r2 * (1.0 / 24 + rh * (1.0 / 120))) +
                                  r4 * ((1.0 / 720 + rh * (1.0 / 5040)) + r2 * (1.0 / 40320)));
    const int j = static_cast<int>(k & 63);
    const DoubleDouble& T = kExp2Table[j];
    // T (1 + r + q): everything but T.hi is below 2^-7 of the result.
    const double value = T.hi + (T.hi * rh + (T.lo + T.hi * q + T.lo * rh));
    const int64_t power = (k - j) / 64;  // within [-151, 130]
    return value * FromBits(static_cast<uint64_t>(power + 1023) << 52);
}

constexpr double kLn10Hi = 0x1.26bb1bc000000p+1;  // 29 bits: x * kLn10Hi is exact for float x
constexpr double kLn10Lo = -0x1.2aaba9f48ad49p-29;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
constexpr double kInvLn10Hi = 0x1.bcb7b2p-2;  // 24 bits
constexpr double kInvLn10Lo = -0x1.5b235e39ab2a9p-27;

// A double cut into its top 29 bits and the rest: a float times the top part is exact.
inline void SplitFor29(double x, double& top, double& rest) {
    top = FromBits(BitsOf(x) & ~((uint64_t{1} << 24) - 1));
    rest = x - top;
}

}  // namespace

float Exp10ToFloat(float x) {
    if (!(std::fabs(x) < 1000.0f)) return static_cast<float>(std::pow(10.0, static_cast<double>(x)));
    const double xd = x;
    return static_cast<float>(ExpForFloat(TwoSum(xd * kLn10Hi, xd * kLn10Lo)));
}

float Log10ToFloat(float x) {
    if (!(x > 0.0f) || x == std::numeric_limits<float>::infinity())
        return static_cast<float>(std::log10(static_cast<double>(x)));  // 0, negative, NaN, infinity
    const DoubleDouble l = LogOfFloat(x);
    double top, rest;
    SplitFor29(l.hi, top, rest);
    // top * kInvLn10Hi is exact (29 + 24 bits)
    return static_cast<float>(top * kInvLn10Hi + (rest * kInvLn10Hi + l.hi * kInvLn10Lo + l.lo * kInvLn10));
}

float PowToFloat(float x, float y) {
    if (!(x > 0.0f) || x == std::numeric_limits<float>::infinity() || !(std::fabs(y) < 0x1p30f))
        return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
    if (y == 0.0f) return 1.0f;
    const DoubleDouble l = LogOfFloat(x);
    const double yd = y;
    double top, rest;
    SplitFor29(l.hi, top, rest);
    // y * top is exact (24 + 29 bits)
    return static_cast<float>(ExpForFloat(FastTwoSum(yd * top, yd * rest + yd * l.lo)));
}

float HypotToFloat(float x, float y) {
    const double a = static_cast<double>(x) * x;  // exact
    const double b = static_cast<double>(y) * y;
    if (!(a + b < std::numeric_limits<double>::infinity()))  // NaN or infinity among the arguments
        return static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
    const DoubleDouble s = TwoSum(a, b);
    if (s.hi == 0.0) return 0.0f;
    const double h = std::sqrt(s.hi);
    const DoubleDouble hh = TwoProduct(h, h);
    const double residual = ((s.hi - hh.hi) - hh.lo) + s.lo;
    return static_cast<float>(h + residual / (2.0 * h));
}

double Cos(double x) {
    if (!(std::fabs(x) < 0x1p20)) return std::cos(x);
    // x = k pi/2 + r, |r| <= pi/4, with pi/2 in three parts (33, 33 and 53 bits).
    constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
    constexpr double kPio2A = 0x1.921fb54400000p+0, kPio2B = 0x1.0b4611a600000p-34,
                     kPio2C = 0x1.3198a2e037073p-69;
    const double kd = (x * kTwoOverPi + kRoundShifter) - kRoundShifter;
    const DoubleDouble reduced = TwoSum(x - kd * kPio2A, -kd * kPio2B);  // both products exact
    const DoubleDouble r = TwoSum(reduced.hi, reduced.lo - kd * kPio2C);
    const double rh = r.hi, rl = r.lo;
    const DoubleDouble square = TwoProduct(rh, rh);
    const double z = square.hi;
    const int quadrant = static_cast<int>(static_cast<int64_t>(kd) & 3);

    double value;
    if ((quadrant & 1) == 0) {
        // cos r = (1 - r^2/2) + r^4 (1/24 - r^2/720 + ...)
        const double half = 0.5 * z;
        const double w = 1.0 - half;
        const double tail =
            z * z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                     z * (1.0 / 479001600 + z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0)))))));
        value = w + ((((1.0 - w) - half) - 0.5 * square.lo - rh * rl) + tail);
    } else {
        // sin r = r - r^3/6 + r^5 (1/120 - r^2/5040 + ...), r^3/6 in two doubles
        constexpr DoubleDouble kMinusSixth = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
        const DoubleDouble cube = TwoProduct(rh, z);
        const DoubleDouble third = TwoProduct(cube.hi, kMinusSixth.hi);
        const double tail =
            cube.hi * z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                     z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0)))))));
        const DoubleDouble head = FastTwoSum(rh, third.hi);
        value = head.hi + (head.lo + rl + third.lo + cube.hi * kMinusSixth.lo +
                           (cube.lo + rh * square.lo) * kMinusSixth.hi + 0.5 * -rl * z + tail);
    }
    return (quadrant == 1 || quadrant == 2) ? -value : value;
}

}  // namespace suite_math
