/*
 * Maps control values to floats and back linearly: -2^31 maps to the range's minimum and 2^31 - 1
 * to its maximum.
 */
#include "ControlValueMapping.h"

#include <cmath>

namespace {
constexpr double kSpan = 4294967295.0;    // 2^32 - 1
constexpr double kOffset = 2147483648.0;  // 2^31
}  // namespace

float ControlValueToFloat(int32_t value, float minimum, float maximum) {
    const float t = static_cast<float>((static_cast<double>(value) + kOffset) / kSpan);
    return minimum + (maximum - minimum) * t;
}

int32_t FloatToControlValue(float x, float minimum, float maximum) {
    // Equal ends would make the division below divide by zero.
    if (minimum == maximum || std::isnan(x)) return INT32_MIN;
    const float low = minimum < maximum ? minimum : maximum;
    const float high = minimum < maximum ? maximum : minimum;
    if (x < low) x = low;
    if (x > high) x = high;
    const float t = static_cast<float>((static_cast<double>(x) - minimum) /
                                       (static_cast<double>(maximum) - minimum));
    // Adding 0.5 before the floor rounds to the nearest value. For example, x = 1 gives t = 1, and
    // floor(4294967295 - 2147483648 + 0.5) = 2147483647.
    const double v = std::floor(static_cast<double>(t) * kSpan - kOffset + 0.5);
    // t lies in 0..1, so v lies in -2^31 .. 2^31 - 1.
    return static_cast<int32_t>(v);
}
