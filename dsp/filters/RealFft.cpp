#include "RealFft.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define SUITE_FFT_SSE 1
#endif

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
}  // namespace

CRealFft::CRealFft() : m_swapCount(0) {
    const double pi = 4.0 * std::atan(1.0);
    for (int j = 0; j < kComplex / 2; ++j) {
        UnitRoot(j, kComplex, pi, m_butterflyCos[j], m_butterflySin[j]);
    }
    for (int k = 0; k <= kComplex / 2; ++k) UnitRoot(k, kSize, pi, m_splitCos[k], m_splitSin[k]);
    for (int direction = 0; direction < 2; ++direction) {
        const float sign = direction == 0 ? -1.0f : 1.0f;
        for (int half = 2, stride = kComplex / 4; half < kComplex; half *= 2, stride /= 2) {
            for (int j = 0; j < half; ++j) {
                const float wr = m_butterflyCos[j * stride];
                const float wi = -sign * m_butterflySin[j * stride];
                float* c = m_stageCos[direction] + 2 * (half - 2 + j);
                float* s = m_stageSin[direction] + 2 * (half - 2 + j);
                c[0] = wr;
                c[1] = wr;
                s[0] = -wi;
                s[1] = wi;
            }
        }
    }
    for (int i = 0; i < kComplex; ++i) {
        int reversed = 0;
        for (int bit = 0; bit < kOrder - 1; ++bit) {
            reversed |= ((i >> bit) & 1) << (kOrder - 2 - bit);
        }
        if (i < reversed) {
            m_swaps[m_swapCount++] = static_cast<short>(i);
            m_swaps[m_swapCount++] = static_cast<short>(reversed);
        }
    }
}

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

void CRealFft::Complex(float* data, float sign) const {
    BitReverse(data);
    // Decimation in time: spans of 2, 4, ... kComplex points.
    int half = 1, stride = kComplex / 2;
#ifdef SUITE_FFT_SSE
    // The spans of 4 points and more take two butterflies at a time: the same operations in the
    // same order as the loop below, so the same bits. With q = (qr, qi), t = (wr, wr) * q +
    // (-wi, wi) * (qi, qr) gives (wr qr - wi qi, wr qi + wi qr).
    for (; half < 2; half *= 2, stride /= 2) {
        for (int start = 0; start < kComplex; start += 2 * half) {
            float* p = data + 2 * start;
            float* q = p + 2 * half;
            const float wr = m_butterflyCos[0];
            const float wi = -sign * m_butterflySin[0];
            const float tr = wr * q[0] - wi * q[1];
            const float ti = wr * q[1] + wi * q[0];
            q[0] = p[0] - tr;
            q[1] = p[1] - ti;
            p[0] += tr;
            p[1] += ti;
        }
    }
    const int direction = sign < 0.0f ? 0 : 1;
    for (; half < kComplex; half *= 2) {
        const float* cosines = m_stageCos[direction] + 2 * (half - 2);
        const float* sines = m_stageSin[direction] + 2 * (half - 2);
        for (int start = 0; start < kComplex; start += 2 * half) {
            float* p = data + 2 * start;
            float* q = p + 2 * half;
            for (int j = 0; j < 2 * half; j += 4) {
                const __m128 w = _mm_loadu_ps(cosines + j);
                const __m128 v = _mm_loadu_ps(sines + j);
                const __m128 b = _mm_loadu_ps(q + j);
                const __m128 a = _mm_loadu_ps(p + j);
                const __m128 swapped = _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 3, 0, 1));
                const __m128 t = _mm_add_ps(_mm_mul_ps(w, b), _mm_mul_ps(v, swapped));
                _mm_storeu_ps(q + j, _mm_sub_ps(a, t));
                _mm_storeu_ps(p + j, _mm_add_ps(a, t));
            }
        }
    }
    (void)stride;
#endif
    for (; half < kComplex; half *= 2, stride /= 2) {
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
#ifdef SUITE_FFT_SSE
    // Four bins at a time (k .. k + 3 with M - k - 3 .. M - k), real and imaginary parts gathered
    // into separate vectors; the same operations as the loop below. The last bins, where the two
    // ranges meet, are left to it.
    const __m128 half = _mm_set1_ps(0.5f), minusHalf = _mm_set1_ps(-0.5f), s = _mm_set1_ps(scale);
    for (; k + 3 < kComplex / 2 - 3; k += 4) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k - 3);
        const __m128 a01 = _mm_loadu_ps(a), a23 = _mm_loadu_ps(a + 4);
        const __m128 b32 = _mm_loadu_ps(b), b10 = _mm_loadu_ps(b + 4);  // bins M-k-3, M-k-2 | M-k-1, M-k
        const __m128 ar = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 ai = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 br = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(0, 2, 0, 2));  // M-k, M-k-1, M-k-2, M-k-3
        const __m128 bi = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(1, 3, 1, 3));
        const __m128 er = _mm_mul_ps(half, _mm_add_ps(ar, br));
        const __m128 ei = _mm_mul_ps(half, _mm_sub_ps(ai, bi));
        const __m128 or_ = _mm_mul_ps(half, _mm_add_ps(ai, bi));
        const __m128 oi = _mm_mul_ps(minusHalf, _mm_sub_ps(ar, br));
        const __m128 wr = _mm_loadu_ps(m_splitCos + k), wi = _mm_loadu_ps(m_splitSin + k);
        const __m128 tr = _mm_sub_ps(_mm_mul_ps(wr, or_), _mm_mul_ps(wi, oi));
        const __m128 ti = _mm_add_ps(_mm_mul_ps(wr, oi), _mm_mul_ps(wi, or_));
        const __m128 nar = _mm_mul_ps(_mm_add_ps(er, tr), s), nai = _mm_mul_ps(_mm_add_ps(ei, ti), s);
        const __m128 nbr = _mm_mul_ps(_mm_sub_ps(er, tr), s), nbi = _mm_mul_ps(_mm_sub_ps(ti, ei), s);
        _mm_storeu_ps(a, _mm_unpacklo_ps(nar, nai));
        _mm_storeu_ps(a + 4, _mm_unpackhi_ps(nar, nai));
        // nbr, nbi hold bins M-k .. M-k-3: back to M-k-3 .. M-k.
        const __m128 rr = _mm_shuffle_ps(nbr, nbr, _MM_SHUFFLE(0, 1, 2, 3));
        const __m128 ri = _mm_shuffle_ps(nbi, nbi, _MM_SHUFFLE(0, 1, 2, 3));
        _mm_storeu_ps(b, _mm_unpacklo_ps(rr, ri));
        _mm_storeu_ps(b + 4, _mm_unpackhi_ps(rr, ri));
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
#ifdef SUITE_FFT_SSE
    // Four bins at a time, as in Forward.
    for (; k + 3 < kComplex / 2 - 3; k += 4) {
        float* a = frame + 2 * k;
        float* b = frame + 2 * (kComplex - k - 3);
        const __m128 a01 = _mm_loadu_ps(a), a23 = _mm_loadu_ps(a + 4);
        const __m128 b32 = _mm_loadu_ps(b), b10 = _mm_loadu_ps(b + 4);
        const __m128 ar = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 ai = _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 br = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(0, 2, 0, 2));
        const __m128 bi = _mm_shuffle_ps(b10, b32, _MM_SHUFFLE(1, 3, 1, 3));
        const __m128 er = _mm_add_ps(ar, br), ei = _mm_sub_ps(ai, bi);
        const __m128 dr = _mm_sub_ps(ar, br), di = _mm_add_ps(ai, bi);
        const __m128 wr = _mm_loadu_ps(m_splitCos + k), wi = _mm_loadu_ps(m_splitSin + k);
        const __m128 or_ = _mm_add_ps(_mm_mul_ps(dr, wr), _mm_mul_ps(di, wi));
        const __m128 oi = _mm_sub_ps(_mm_mul_ps(di, wr), _mm_mul_ps(dr, wi));
        const __m128 nar = _mm_sub_ps(er, oi), nai = _mm_add_ps(ei, or_);
        const __m128 nbr = _mm_add_ps(er, oi), nbi = _mm_sub_ps(or_, ei);
        _mm_storeu_ps(a, _mm_unpacklo_ps(nar, nai));
        _mm_storeu_ps(a + 4, _mm_unpackhi_ps(nar, nai));
        const __m128 rr = _mm_shuffle_ps(nbr, nbr, _MM_SHUFFLE(0, 1, 2, 3));
        const __m128 ri = _mm_shuffle_ps(nbi, nbi, _MM_SHUFFLE(0, 1, 2, 3));
        _mm_storeu_ps(b, _mm_unpacklo_ps(rr, ri));
        _mm_storeu_ps(b + 4, _mm_unpackhi_ps(rr, ri));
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
