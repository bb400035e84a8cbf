#include "RealFft.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// e^(-2 pi i j / n), computed in double and stored as float. The quarter turn is set
// exactly, so that no platform's last-bit cosine of pi / 2 leaks into the results.
void UnitRoot(int j, int n, double pi, float& re, float& im) {
    if (4 * j == n) {
        re = 0.0f;
        im = -1.0f;
        return;
    }
    const double w = 2.0 * pi * j / n;
    re = static_cast<float>(std::cos(w));
    im = static_cast<float>(-std::sin(w));
}

// i with its kOrder - 1 bits in reverse order: where the complex transform's input i belongs.
int Reversed(int i) {
    int reversed = 0;
    for (int bit = 0; bit < CRealFft::kOrder - 1; ++bit) {
        reversed |= ((i >> bit) & 1) << (CRealFft::kOrder - 2 - bit);
    }
    return reversed;
}
}  // namespace

CRealFft::CRealFft() {
    const double pi = 4.0 * std::atan(1.0);
    for (int j = 0; j < kComplex / 2; ++j) {
        UnitRoot(j, kComplex, pi, m_butterflyCos[j], m_butterflySin[j]);
    }
    for (int k = 0; k <= kComplex / 2; ++k) UnitRoot(k, kSize, pi, m_splitCos[k], m_splitSin[k]);
#ifdef SUITE_SSE2
    for (int half = 2, stride = kComplex / 4; half < kComplex; half *= 2, stride /= 2) {
        for (int j = 0; j < half; ++j) {
            const int at = 2 * (half - 2 + j);
            m_stageCos[at] = m_butterflyCos[j * stride];
            m_stageCos[at + 1] = m_butterflyCos[j * stride];
            for (int direction = 0; direction < 2; ++direction) {
                const float sign = direction == 0 ? -1.0f : 1.0f;
                const float wi = -sign * m_butterflySin[j * stride];
                m_stageSin[direction][at] = -wi;
                m_stageSin[direction][at + 1] = wi;
            }
        }
    }
    for (int g = 0; g < kComplex / 4; ++g)
        m_quarterReversed[g] = static_cast<short>(Reversed(g) >> 2);
#else
    m_swapCount = 0;
    for (int i = 0; i < kComplex; ++i) {
        const int reversed = Reversed(i);
        if (i < reversed) {
            m_swaps[m_swapCount++] = static_cast<short>(i);
            m_swaps[m_swapCount++] = static_cast<short>(reversed);
        }
    }
#endif
}

#ifdef SUITE_SSE2
namespace {
// Two butterflies at once: p and q hold two complex values each, w = (wr, wr, ...) and
// v = (-wi, wi, ...) their twiddles. t = w q + v (qi, qr) = (wr qr - wi qi, wr qi + wi qr), then
// q = p - t and p = p + t: per value the operations and order of the scalar butterfly below.
inline void Butterflies(__m128 w, __m128 v, __m128& p, __m128& q) {
    const __m128 swapped = _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1));
    const __m128 t = _mm_add_ps(_mm_mul_ps(w, q), _mm_mul_ps(v, swapped));
    q = _mm_sub_ps(p, t);
    p = _mm_add_ps(p, t);
}

// The complex value at `at` into the low or high half of v.
inline __m128 LoadLow(__m128 v, const float* at) {
    return _mm_loadl_pi(v, reinterpret_cast<const __m64*>(at));
}
inline __m128 LoadHigh(__m128 v, const float* at) {
    return _mm_loadh_pi(v, reinterpret_cast<const __m64*>(at));
}

// The real split's four bin pairs: bins k .. k + 3 at a and M - k - 3 .. M - k at b, interleaved
// (re, im), into separate real and imaginary vectors, the b bins reversed, so that lane i holds
// bin k + i in ar, ai and bin M - k - i in br, bi.
inline void LoadBinPairs(const float* a, const float* b, __m128& ar, __m128& ai, __m128& br,
                         __m128& bi) {
    const __m128 a01 = _mm_loadu_ps(a), a23 = _mm_loadu_ps(a + 4);
    // bins M-k-3, M-k-2 | M-k-1, M-k
    const __m128 b32 = _mm_loadu_ps(b), b10 = _mm_loadu_ps(b + 4);
    ar = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0));
    ai = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 1, 3, 1));
    // M-k, M-k-1, M-k-2, M-k-3
    br = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(0, 2, 0, 2));
    bi = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(1, 3, 1, 3));
}

// LoadBinPairs undone: the parts interleaved again, the b bins back in rising order.
inline void StoreBinPairs(float* a, float* b, __m128 ar, __m128 ai, __m128 br, __m128 bi) {
    _mm_storeu_ps(a, _mm_unpacklo_ps(ar, ai));
    _mm_storeu_ps(a + 4, _mm_unpackhi_ps(ar, ai));
    const __m128 rr = _mm_shuffle_ps(br, br, _MM_SHUFFLE(0, 1, 2, 3));
    const __m128 ri = _mm_shuffle_ps(bi, bi, _MM_SHUFFLE(0, 1, 2, 3));
    _mm_storeu_ps(b, _mm_unpacklo_ps(rr, ri));
    _mm_storeu_ps(b + 4, _mm_unpackhi_ps(rr, ri));
}
}  // namespace

// Decimation in time, radix 2, two stages per pass over the data: the spans of 2 and 4 points
// while the values are read in bit-reversed order into a scratch frame, then the spans of 8 and
// 16, 32 and 64, 128 and 256, the last pass writing back into data. Every butterfly is the
// scalar loop's, so the bits are the same; only the order of independent butterflies changes.
void CRealFft::Complex(float* data, float sign) const {
    static_assert((kOrder - 1) % 2 == 0, "stages go in pairs");
    const int direction = sign < 0.0f ? 0 : 1;
    const float* cosines = m_stageCos;
    const float* sines = m_stageSin[direction];
    float work[kSize];

    // Four values whose bit-reversed positions are 4g .. 4g + 3 sit at r, r + M/2, r + M/4 and
    // r + 3M/4, r the reversal of g in the remaining bits (M = kComplex).
    const float wr = m_butterflyCos[0];
    const float wi = -sign * m_butterflySin[0];
    const __m128 w1 = _mm_set1_ps(wr), v1 = _mm_setr_ps(-wi, wi, -wi, wi);
    const __m128 w2 = _mm_loadu_ps(cosines), v2 = _mm_loadu_ps(sines);
    for (int g = 0; g < kComplex / 4; ++g) {
        const float* x = data + 2 * m_quarterReversed[g];
        // Span 2: (0, 1) and (2, 3).
        __m128 p = LoadHigh(LoadLow(_mm_setzero_ps(), x), x + kComplex / 2);
        __m128 q = LoadHigh(LoadLow(_mm_setzero_ps(), x + kComplex), x + 3 * kComplex / 2);
        Butterflies(w1, v1, p, q);
        // Span 4: (0, 2) and (1, 3).
        __m128 a = _mm_movelh_ps(p, q);
        __m128 b = _mm_movehl_ps(q, p);
        Butterflies(w2, v2, a, b);
        _mm_storeu_ps(work + 8 * g, a);
        _mm_storeu_ps(work + 8 * g + 4, b);
    }

    for (int h = 4; h < kComplex; h *= 4) {
        // Spans 2h (twiddles j) and 4h (twiddles j and j + h) over quarters a, b, c, d of 4h
        // values.
        const float* c1 = cosines + 2 * (h - 2);
        const float* s1 = sines + 2 * (h - 2);
        const float* c2 = cosines + 2 * (2 * h - 2);
        const float* s2 = sines + 2 * (2 * h - 2);
        float* out = 4 * h == kComplex ? data : work;
        for (int start = 0; start < kComplex; start += 4 * h) {
            for (int j = 0; j < h; j += 2) {
                const float* in = work + 2 * (start + j);
                __m128 a = _mm_loadu_ps(in);
                __m128 b = _mm_loadu_ps(in + 2 * h);
                __m128 c = _mm_loadu_ps(in + 4 * h);
                __m128 d = _mm_loadu_ps(in + 6 * h);
                const __m128 w = _mm_loadu_ps(c1 + 2 * j), v = _mm_loadu_ps(s1 + 2 * j);
                Butterflies(w, v, a, b);
                Butterflies(w, v, c, d);
                Butterflies(_mm_loadu_ps(c2 + 2 * j), _mm_loadu_ps(s2 + 2 * j), a, c);
                Butterflies(_mm_loadu_ps(c2 + 2 * (j + h)), _mm_loadu_ps(s2 + 2 * (j + h)), b, d);
                float* o = out + 2 * (start + j);
                _mm_storeu_ps(o, a);
                _mm_storeu_ps(o + 2 * h, b);
                _mm_storeu_ps(o + 4 * h, c);
                _mm_storeu_ps(o + 6 * h, d);
            }
        }
    }
}
#else
// Each complex value moves as one 8-byte word.
void CRealFft::BitReverse(float* data) const {
    for (int s = 0; s < m_swapCount; s += 2) {
        float* a = data + 2 * m_swaps[s];
        float* b = data + 2 * m_swaps[s + 1];
        uint64_t x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        std::memcpy(a, &y, sizeof y);
        std::memcpy(b, &x, sizeof x);
    }
}

// Decimation in time: spans of 2, 4, ... kComplex points.
void CRealFft::Complex(float* data, float sign) const {
    BitReverse(data);
    for (int half = 1, stride = kComplex / 2; half < kComplex; half *= 2, stride /= 2) {
        for (int start = 0; start < kComplex; start += 2 * half) {
            for (int j = 0; j < half; ++j) {
                const float wr = m_butterflyCos[j * stride];
                const float wi = -sign * m_butterflySin[j * stride];
                float* p = data + 2 * (start + j);
                float* q = p + 2 * half;
                const float tr = wr * q[0] - wi * q[1];
                const float ti = wr * q[1] + wi * q[0];
                q[0] = p[0] - tr;
                q[1] = p[1] - ti;
                p[0] += tr;
                p[1] += ti;
            }
        }
    }
}
#endif

// The samples x[2n], x[2n + 1] are the real and imaginary parts of z[n]; Z = DFT(z). With
// E[k] = (Z[k] + conj Z[M - k]) / 2 and O[k] = (Z[k] - conj Z[M - k]) / 2i (the spectra of the
// even and odd samples, M = kComplex) the real spectrum is X[k] = E[k] + W^k O[k] and
// X[M - k] = conj(E[k] - W^k O[k]), W = e^(-2 pi i / kSize).
void CRealFft::Forward(float* frame) const {
    Complex(frame, -1.0f);
    const float scale = 1.0f / kSize;
    const float z0r = frame[0];
    const float z0i = frame[1];
    frame[0] = (z0r + z0i) * scale;
    frame[1] = (z0r - z0i) * scale;
    int k = 1;
#ifdef SUITE_SSE2
    // Four bins at a time (k .. k + 3 with M - k - 3 .. M - k), real and imaginary parts gathered
    // into separate vectors; the same operations as the loop below. The last bins, where the two
    // ranges meet, are left to it.
    const __m128 half = _mm_set1_ps(0.5f), minusHalf = _mm_set1_ps(-0.5f), s = _mm_set1_ps(scale);
    for (; k + 3 < kComplex / 2 - 3; k += 4) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k - 3);
        __m128 ar, ai, br, bi;
        LoadBinPairs(a, b, ar, ai, br, bi);
        const __m128 er = _mm_mul_ps(half, _mm_add_ps(ar, br));
        const __m128 ei = _mm_mul_ps(half, _mm_sub_ps(ai, bi));
        const __m128 or_ = _mm_mul_ps(half, _mm_add_ps(ai, bi));
        const __m128 oi = _mm_mul_ps(minusHalf, _mm_sub_ps(ar, br));
        const __m128 wr = _mm_loadu_ps(m_splitCos + k), wi = _mm_loadu_ps(m_splitSin + k);
        const __m128 tr = _mm_sub_ps(_mm_mul_ps(wr, or_), _mm_mul_ps(wi, oi));
        const __m128 ti = _mm_add_ps(_mm_mul_ps(wr, oi), _mm_mul_ps(wi, or_));
        const __m128 nar = _mm_mul_ps(_mm_add_ps(er, tr), s),
                     nai = _mm_mul_ps(_mm_add_ps(ei, ti), s);
        const __m128 nbr = _mm_mul_ps(_mm_sub_ps(er, tr), s),
                     nbi = _mm_mul_ps(_mm_sub_ps(ti, ei), s);
        StoreBinPairs(a, b, nar, nai, nbr, nbi);
    }
#endif
    for (; k <= kComplex / 2; ++k) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k);
        const float er = 0.5f * (a[0] + b[0]);
        const float ei = 0.5f * (a[1] - b[1]);
        const float or_ = 0.5f * (a[1] + b[1]);
        const float oi = -0.5f * (a[0] - b[0]);
        const float wr = m_splitCos[k];
        const float wi = m_splitSin[k];
        const float tr = wr * or_ - wi * oi;
        const float ti = wr * oi + wi * or_;
        a[0] = (er + tr) * scale;
        a[1] = (ei + ti) * scale;
        b[0] = (er - tr) * scale;
        b[1] = (ti - ei) * scale;
    }
}

// Undoes Forward: E[k] = (X[k] + conj X[M - k]) / 2, O[k] = (X[k] - conj X[M - k]) / (2 W^k),
// Z[k] = E[k] + i O[k], then the inverse complex transform. Forward's 1 / kSize and the inverse
// complex transform's missing 1 / M leave a factor 2, which the halves below absorb.
void CRealFft::Inverse(float* frame) const {
    const float x0 = frame[0];
    const float xm = frame[1];
    frame[0] = x0 + xm;
    frame[1] = x0 - xm;
    int k = 1;
#ifdef SUITE_SSE2
    // Four bins at a time, as in Forward.
    for (; k + 3 < kComplex / 2 - 3; k += 4) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k - 3);
        __m128 ar, ai, br, bi;
        LoadBinPairs(a, b, ar, ai, br, bi);
        const __m128 er = _mm_add_ps(ar, br), ei = _mm_sub_ps(ai, bi);
        const __m128 dr = _mm_sub_ps(ar, br), di = _mm_add_ps(ai, bi);
        const __m128 wr = _mm_loadu_ps(m_splitCos + k), wi = _mm_loadu_ps(m_splitSin + k);
        const __m128 or_ = _mm_add_ps(_mm_mul_ps(dr, wr), _mm_mul_ps(di, wi));
        const __m128 oi = _mm_sub_ps(_mm_mul_ps(di, wr), _mm_mul_ps(dr, wi));
        const __m128 nar = _mm_sub_ps(er, oi), nai = _mm_add_ps(ei, or_);
        const __m128 nbr = _mm_add_ps(er, oi), nbi = _mm_sub_ps(or_, ei);
        StoreBinPairs(a, b, nar, nai, nbr, nbi);
    }
#endif
    for (; k <= kComplex / 2; ++k) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k);
        const float er = a[0] + b[0];
        const float ei = a[1] - b[1];
        const float dr = a[0] - b[0];
        const float di = a[1] + b[1];
        // O = D / W^k = D * conj(W^k)
        const float wr = m_splitCos[k];
        const float wi = m_splitSin[k];
        const float or_ = dr * wr + di * wi;
        const float oi = di * wr - dr * wi;
        // Z[k] = E + i O; Z[M - k] = conj E + i conj O
        a[0] = er - oi;
        a[1] = ei + or_;
        b[0] = er + oi;
        b[1] = or_ - ei;
    }
    Complex(frame, 1.0f);
}
