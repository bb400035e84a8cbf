/*
 * Maps a control value to its position t = (v + 2^31) / (2^32 − 1) in a range and back. Reals
 * round to nearest and discrete steps truncate, and ToInt32 clamps every result into the 32-bit
 * range.
 */
#include "ControlValueMath.h"

#include <cmath>

namespace {

constexpr double kSpan = 4294967295.0;    // 2^32 - 1
constexpr double kOffset = 2147483648.0;  // 2^31

double Position(int32_t value) {
    return (double(value) + kOffset) / kSpan;
}

// A double already rounded or truncated, brought into the 32-bit range; not-a-number (a range
// whose ends are equal) gives the low end.
int32_t ToInt32(double x) {
    if (std::isnan(x) || x <= -kOffset) return kControlValueMin;
    if (x >= kOffset - 1.0) return kControlValueMax;
    return int32_t(x);
}

}  // namespace

double ControlValueToReal(int32_t value, double minimum, double maximum) {
    return minimum + (maximum - minimum) * Position(value);
}

int32_t RealToControlValue(double x, double minimum, double maximum) {
    double low = minimum < maximum ? minimum : maximum;
    double high = minimum < maximum ? maximum : minimum;
    if (x < low) x = low;
    if (x > high) x = high;
    double t = (x - minimum) / (maximum - minimum);
    // For example, 0.5 over 0..1 gives floor(2147483647.5 − 2147483648 + 0.5) = 0. Equal ends give
    // 0/0, a NaN that answers the minimum.
    return ToInt32(std::floor(t * kSpan - kOffset + 0.5));
}

int32_t ControlValueToDiscrete(int32_t value, int32_t minimum, int32_t maximum) {
    double range = double(maximum) - double(minimum);
    return ToInt32(std::floor(double(minimum) + range * Position(value) + 0.5));
}

int32_t DiscreteToControlValue(int32_t x, int32_t minimum, int32_t maximum) {
    if (x > maximum)
        x = maximum;
    else if (x < minimum)
        x = minimum;
    double t = (double(x) - double(minimum)) / (double(maximum) - double(minimum));
    // For example, 1 over 0..2 gives trunc(−0.5) = 0, where rounding to nearest would give 1.
    return ToInt32(std::trunc(t * kSpan - kOffset));
}
