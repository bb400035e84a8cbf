// The maths the audio path calls per sample or per bin, computed by the suite itself so that every
// platform and toolchain gives the same bits, at the speed of a good C library.
//
// Each function gives what the filters computed with the C library in double and then rounded
// to float: the exact result rounded to double, then to float. Internally the results are
// carried with about 2^-59 relative error or better before that last rounding, so they agree with
// the correctly rounded value except, in principle, for arguments within that distance of a
// rounding boundary (none were found on large random sets and on whole float ranges).
// Only IEEE double arithmetic is used (no fused multiply-add, no x87, no library calls on the
// usual paths), so the results do not depend on the compiler's or the runtime's maths.
#pragma once

namespace suite_math {

// float(10^x).
float Exp10ToFloat(float x);
// float(log10(x)); x <= 0 gives -infinity or NaN as log10 does.
float Log10ToFloat(float x);
// float(x^y) for x >= 0 (NaN for x < 0 with non-integer y, as pow); used with finite y.
float PowToFloat(float x, float y);
// float(hypot(x, y)).
float HypotToFloat(float x, float y);
// The same over arrays, bit for bit: out[i] = HypotToFloat(x[i], y[i]) and
// out[i] = PowToFloat(x[i], y). With SSE2, two lanes of doubles carry the same operations; a
// group holding an argument off the usual path (zero, subnormal, infinite, NaN, negative, a
// result out of float range) takes the single-value functions.
void HypotToFloat(const float* x, const float* y, float* out, int count);
void PowToFloat(const float* x, float y, float* out, int count);
// cos(x) in double, for |x| below 2^20 (larger arguments go to the C library).
double Cos(double x);

}  // namespace suite_math
