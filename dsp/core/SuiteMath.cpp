#include "SuiteMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "SuiteSse.h"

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
    double invc;   // 1 / c_i to 20 bits
    double logHi;  // -ln(invc)
    double logLo;
};

const LogEntry kLogTable[128] = {
#include "SuiteMathLog.inc"
};

constexpr uint32_t kLogOffset = 0x3f330000u;     // 0.69921875f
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
        r2 *
        (((-1.0 / 2 + r * (1.0 / 3)) + r2 * (-1.0 / 4 + r * (1.0 / 5))) +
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

constexpr double kInvLn2N = 0x1.71547652b82fep+6;  // 64 / ln 2
constexpr double kLn2NHi = 0x1.62e42fefa0000p-7;   // ln 2 / 64 to 38 bits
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
    const double q =
        r.lo + r2 * (((1.0 / 2 + rh * (1.0 / 6)) + r2 * (1.0 / 24 + rh * (1.0 / 120))) +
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
    if (!(std::fabs(x) < 1000.0f))
        return static_cast<float>(std::pow(10.0, static_cast<double>(x)));
    const double xd = x;
    return static_cast<float>(ExpForFloat(TwoSum(xd * kLn10Hi, xd * kLn10Lo)));
}

float Log10ToFloat(float x) {
    // 0, negative, NaN, infinity
    if (!(x > 0.0f) || x == std::numeric_limits<float>::infinity())
        return static_cast<float>(std::log10(static_cast<double>(x)));
    const DoubleDouble l = LogOfFloat(x);
    double top, rest;
    SplitFor29(l.hi, top, rest);
    // top * kInvLn10Hi is exact (29 + 24 bits)
    return static_cast<float>(top * kInvLn10Hi +
                              (rest * kInvLn10Hi + l.hi * kInvLn10Lo + l.lo * kInvLn10));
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

#ifdef SUITE_SSE2
namespace {

// Two lanes of the functions above: each line is the same operation, in the same order, as its
// scalar counterpart, so each lane gives the same bits.

// TwoSum with its result split into s and its error.
inline void TwoSum2(__m128d a, __m128d b, __m128d& s, __m128d& err) {
    s = _mm_add_pd(a, b);
    const __m128d bb = _mm_sub_pd(s, a);
    err = _mm_add_pd(_mm_sub_pd(a, _mm_sub_pd(s, bb)), _mm_sub_pd(b, bb));
}

inline void FastTwoSum2(__m128d a, __m128d b, __m128d& s, __m128d& err) {
    s = _mm_add_pd(a, b);
    err = _mm_sub_pd(b, _mm_sub_pd(s, a));
}

inline void Split2(__m128d a, __m128d& hi, __m128d& lo) {
    const __m128d c = _mm_mul_pd(_mm_set1_pd(134217729.0), a);
    hi = _mm_sub_pd(c, _mm_sub_pd(c, a));
    lo = _mm_sub_pd(a, hi);
}

// The error of h * h (TwoProduct(h, h).lo), given p = h * h.
inline __m128d SquareError2(__m128d h, __m128d p) {
    __m128d hh, hl;
    Split2(h, hh, hl);
    return _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_sub_pd(_mm_mul_pd(hh, hh), p), _mm_mul_pd(hh, hl)),
                                 _mm_mul_pd(hl, hh)),
                      _mm_mul_pd(hl, hl));
}

inline __m128d Pair(double lo, double hi) {
    return _mm_set_pd(hi, lo);
}

// LogOfFloat of two lanes; every x positive, finite and normal. m are the reduced mantissas,
// e the exponents as doubles, i the table rows.
inline void LogOfFloat2(__m128d m, __m128d ed, int i0, int i1, __m128d& hi, __m128d& lo) {
    const LogEntry& a = kLogTable[i0];
    const LogEntry& b = kLogTable[i1];
    const __m128d r = _mm_sub_pd(_mm_mul_pd(m, Pair(a.invc, b.invc)), _mm_set1_pd(1.0));
    const __m128d r2 = _mm_mul_pd(r, r), r4 = _mm_mul_pd(r2, r2);
    const auto c = [](double v) { return _mm_set1_pd(v); };
    const __m128d tail = _mm_mul_pd(
        r2,
        _mm_add_pd(
            _mm_add_pd(_mm_add_pd(c(-1.0 / 2), _mm_mul_pd(r, c(1.0 / 3))),
                       _mm_mul_pd(r2, _mm_add_pd(c(-1.0 / 4), _mm_mul_pd(r, c(1.0 / 5))))),
            _mm_mul_pd(r4,
                       _mm_add_pd(_mm_add_pd(_mm_add_pd(c(-1.0 / 6), _mm_mul_pd(r, c(1.0 / 7))),
                                             _mm_mul_pd(r2, _mm_add_pd(c(-1.0 / 8),
                                                                       _mm_mul_pd(r, c(1.0 / 9))))),
                                  _mm_mul_pd(r4, c(-1.0 / 10))))));
    __m128d sum, sumLo, err;
    TwoSum2(_mm_mul_pd(ed, c(kLn2Hi)), Pair(a.logHi, b.logHi), sum, sumLo);
    TwoSum2(sum, r, sum, err);
    const __m128d more = _mm_add_pd(
        _mm_add_pd(_mm_add_pd(err, _mm_mul_pd(ed, c(kLn2Lo))), Pair(a.logLo, b.logLo)), tail);
    FastTwoSum2(sum, _mm_add_pd(sumLo, more), hi, lo);
}

// ExpForFloat of two lanes, as floats in the low half; false (nothing computed) when a lane is
// off the range of the usual path.
inline bool ExpForFloat2(__m128d zh, __m128d zl, __m128& result) {
    const auto c = [](double v) { return _mm_set1_pd(v); };
    const __m128d inRange = _mm_and_pd(_mm_cmplt_pd(zh, c(89.5)), _mm_cmpge_pd(zh, c(-104.5)));
    if (_mm_movemask_pd(inRange) != 3) return false;
    const __m128d shifted = _mm_add_pd(_mm_mul_pd(zh, c(kInvLn2N)), c(kRoundShifter));
    const __m128d kd = _mm_sub_pd(shifted, c(kRoundShifter));
    // The low 32 bits of each shifted lane hold k.
    const __m128i k = _mm_castpd_si128(shifted);
    const __m128d t = _mm_sub_pd(zh, _mm_mul_pd(kd, c(kLn2NHi)));
    __m128d rh, rl;
    TwoSum2(t, _mm_sub_pd(zl, _mm_mul_pd(kd, c(kLn2NLo))), rh, rl);
    const __m128d r2 = _mm_mul_pd(rh, rh), r4 = _mm_mul_pd(r2, r2);
    const __m128d q = _mm_add_pd(
        rl,
        _mm_mul_pd(
            r2,
            _mm_add_pd(
                _mm_add_pd(_mm_add_pd(c(1.0 / 2), _mm_mul_pd(rh, c(1.0 / 6))),
                           _mm_mul_pd(r2, _mm_add_pd(c(1.0 / 24), _mm_mul_pd(rh, c(1.0 / 120))))),
                _mm_mul_pd(r4, _mm_add_pd(_mm_add_pd(c(1.0 / 720), _mm_mul_pd(rh, c(1.0 / 5040))),
                                          _mm_mul_pd(r2, c(1.0 / 40320)))))));
    const int k0 = _mm_cvtsi128_si32(k);
    const int k1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(k, _MM_SHUFFLE(3, 2, 3, 2)));
    const DoubleDouble& T0 = kExp2Table[k0 & 63];
    const DoubleDouble& T1 = kExp2Table[k1 & 63];
    const __m128d th = Pair(T0.hi, T1.hi), tl = Pair(T0.lo, T1.lo);
    const __m128d value = _mm_add_pd(
        th, _mm_add_pd(_mm_mul_pd(th, rh),
                       _mm_add_pd(_mm_add_pd(tl, _mm_mul_pd(th, q)), _mm_mul_pd(tl, rh))));
    // 2^((k - j) / 64) = 2^(k >> 6), built in the exponent field.
    const __m128i power = _mm_add_epi32(_mm_srai_epi32(k, 6), _mm_set1_epi32(1023));
    const __m128i scale = _mm_slli_epi64(_mm_and_si128(power, _mm_set_epi32(0, -1, 0, -1)), 52);
    result = _mm_cvtpd_ps(_mm_mul_pd(value, _mm_castsi128_pd(scale)));
    return true;
}

}  // namespace

void HypotToFloat(const float* x, const float* y, float* out, int count) {
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d xd = _mm_cvtps_pd(
            _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x + i))));
        const __m128d yd = _mm_cvtps_pd(
            _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + i))));
        const __m128d a = _mm_mul_pd(xd, xd), b = _mm_mul_pd(yd, yd);
        __m128d s, sLo;
        TwoSum2(a, b, s, sLo);
        if (_mm_movemask_pd(
                _mm_cmplt_pd(s, _mm_set1_pd(std::numeric_limits<double>::infinity()))) != 3) {
            out[i] = HypotToFloat(x[i], y[i]);
            out[i + 1] = HypotToFloat(x[i + 1], y[i + 1]);
            continue;
        }
        const __m128d h = _mm_sqrt_pd(s);
        const __m128d p = _mm_mul_pd(h, h);
        const __m128d residual = _mm_add_pd(_mm_sub_pd(_mm_sub_pd(s, p), SquareError2(h, p)), sLo);
        const __m128d value = _mm_add_pd(h, _mm_div_pd(residual, _mm_mul_pd(_mm_set1_pd(2.0), h)));
        // A zero sum gives +0.
        const __m128d zero = _mm_cmpeq_pd(s, _mm_setzero_pd());
        const __m128 f = _mm_cvtpd_ps(_mm_andnot_pd(zero, value));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_castps_si128(f));
    }
    for (; i < count; ++i) out[i] = HypotToFloat(x[i], y[i]);
}

void PowToFloat(const float* x, float y, float* out, int count) {
    int i = 0;
    if (std::fabs(y) < 0x1p30f && y != 0.0f) {
        const __m128d yd = _mm_set1_pd(y);
        const __m128i offset = _mm_set1_epi32(static_cast<int>(kLogOffset));
        const __m128d topMask =
            _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(~((uint64_t{1} << 24) - 1))));
        for (; i + 4 <= count; i += 4) {
            const __m128 xs = _mm_loadu_ps(x + i);
            const __m128i bits = _mm_castps_si128(xs);
            // Positive, normal and finite: bits in [0x00800000, 0x7f800000).
            const __m128i normal = _mm_and_si128(_mm_cmpgt_epi32(bits, _mm_set1_epi32(0x007fffff)),
                                                 _mm_cmplt_epi32(bits, _mm_set1_epi32(0x7f800000)));
            bool done = _mm_movemask_epi8(normal) == 0xffff;
            if (done) {
                const __m128i t = _mm_sub_epi32(bits, offset);
                const __m128d e01 = _mm_cvtepi32_pd(_mm_srai_epi32(t, 23));
                const __m128d e23 = _mm_cvtepi32_pd(
                    _mm_shuffle_epi32(_mm_srai_epi32(t, 23), _MM_SHUFFLE(1, 0, 3, 2)));
                alignas(16) int32_t rows[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(rows),
                                _mm_and_si128(_mm_srli_epi32(t, 16), _mm_set1_epi32(127)));
                const __m128 m = _mm_castsi128_ps(_mm_sub_epi32(
                    bits, _mm_and_si128(t, _mm_set1_epi32(static_cast<int>(0xff800000u)))));
                __m128d lh[2], ll[2];
                LogOfFloat2(_mm_cvtps_pd(m), e01, rows[0], rows[1], lh[0], ll[0]);
                LogOfFloat2(_mm_cvtps_pd(_mm_movehl_ps(m, m)), e23, rows[2], rows[3], lh[1], ll[1]);
                __m128 f[2];
                for (int h = 0; h < 2 && done; ++h) {
                    const __m128d top = _mm_and_pd(lh[h], topMask);
                    const __m128d rest = _mm_sub_pd(lh[h], top);
                    __m128d zh, zl;
                    FastTwoSum2(_mm_mul_pd(yd, top),
                                _mm_add_pd(_mm_mul_pd(yd, rest), _mm_mul_pd(yd, ll[h])), zh, zl);
                    done = ExpForFloat2(zh, zl, f[h]);
                }
                if (done) _mm_storeu_ps(out + i, _mm_movelh_ps(f[0], f[1]));
            }
            if (!done) {
                for (int j = i; j < i + 4; ++j) out[j] = PowToFloat(x[j], y);
            }
        }
    }
    for (; i < count; ++i) out[i] = PowToFloat(x[i], y);
}
#else
void HypotToFloat(const float* x, const float* y, float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = HypotToFloat(x[i], y[i]);
}

void PowToFloat(const float* x, float y, float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = PowToFloat(x[i], y);
}
#endif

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
            z * z *
            (1.0 / 24 +
             z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                       z * (1.0 / 479001600 +
                                                            z * (-1.0 / 87178291200.0 +
                                                                 z * (1.0 / 20922789888000.0)))))));
        value = w + ((((1.0 - w) - half) - 0.5 * square.lo - rh * rl) + tail);
    } else {
        // sin r = r - r^3/6 + r^5 (1/120 - r^2/5040 + ...), r^3/6 in two doubles
        constexpr DoubleDouble kMinusSixth = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
        const DoubleDouble cube = TwoProduct(rh, z);
        const DoubleDouble third = TwoProduct(cube.hi, kMinusSixth.hi);
        const double tail =
            cube.hi * z *
            (1.0 / 120 +
             z * (-1.0 / 5040 +
                  z * (1.0 / 362880 +
                       z * (-1.0 / 39916800 +
                            z * (1.0 / 6227020800.0 +
                                 z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0)))))));
        const DoubleDouble head = FastTwoSum(rh, third.hi);
        value = head.hi + (head.lo + rl + third.lo + cube.hi * kMinusSixth.lo +
                           (cube.lo + rh * square.lo) * kMinusSixth.hi + 0.5 * -rl * z + tail);
    }
    return (quadrant == 1 || quadrant == 2) ? -value : value;
}

}  // namespace suite_math
