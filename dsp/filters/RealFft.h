// In-place real FFT of 512 samples: a 256-point complex radix-2 transform of the even/odd sample
// pairs followed by the real split. Twiddles and the bit-reversal tables are computed once, in the
// constructor; the transforms themselves allocate nothing (with SSE2 they use a 2 KB scratch
// frame on the stack).
//
// Packed spectrum layout (the frame after Forward):
//   element 0: real part of bin 0 (DC), element 1: real part of bin 256 (Nyquist),
//   elements 2k, 2k + 1: real and imaginary part of bin k, k = 1 .. 255,
// with X[k] = (1 / 512) * sum over n of x[n] * e^(-2 pi i k n / 512). Inverse undoes Forward
// exactly (up to rounding), so Inverse(Forward(x)) returns x.
#pragma once

#include "SuiteSse.h"

class CRealFft {
public:
    static constexpr int kOrder = 9;
    static constexpr int kSize = 1 << kOrder;   // real samples
    static constexpr int kComplex = kSize / 2;  // complex points of the inner transform

    CRealFft();

    void Forward(float* frame) const;
    void Inverse(float* frame) const;

private:
    // Complex transform of kComplex interleaved (re, im) values; sign -1 forward, +1 inverse.
    // Unscaled.
    void Complex(float* data, float sign) const;
#ifndef SUITE_SSE2
    void BitReverse(float* data) const;
#endif

    // e^(-2 pi i j / kComplex), j = 0 .. kComplex / 2 - 1: the butterflies' twiddles.
    float m_butterflyCos[kComplex / 2];
    float m_butterflySin[kComplex / 2];
    // e^(-2 pi i k / kSize), k = 0 .. kComplex / 2: the real split's twiddles.
    float m_splitCos[kComplex / 2 + 1];
    float m_splitSin[kComplex / 2 + 1];
#ifdef SUITE_SSE2
    // The butterflies' twiddles laid out per span for four floats at a time: for span `half`
    // (2, 4, ... kComplex / 2) and j < half, at 2 * (half - 2 + j): (wr, wr) in m_stageCos and
    // (-wi, wi) in m_stageSin, wi = -sign * sin. The sines depend on the direction: one table each.
    float m_stageCos[2 * kComplex];
    float m_stageSin[2][2 * kComplex];
    // g reversed in kOrder - 3 bits, g < kComplex / 4: where the vector transform finds the four
    // values that bit reversal puts at 4g .. 4g + 3.
    short m_quarterReversed[kComplex / 4];
#else
    // Index pairs (i, bit-reversed i) with i < reversed, flattened.
    short m_swaps[kComplex];
    int m_swapCount;
#endif
};
