// Single-precision conversions between a control value (the host's signed 32-bit value, -2^31 at
// the low end of the domain and 2^31 - 1 at the high end) and a float in a range. A bridged
// effect's parameters are floats from 0 to 1; the Parameter forms use that range.
#pragma once

#include <cstdint>

// minimum + (maximum - minimum) * t with t = (value + 2^31) / (2^32 - 1) as a float.
float ControlValueToFloat(int32_t value, float minimum, float maximum);
// Clamps x into the range (either order of the ends), t = (x - minimum) / (maximum - minimum) as a
// float, result floor (t * (2^32 - 1) - 2^31 + 0.5). A range with equal ends and a NaN give -2^31.
int32_t FloatToControlValue(float x, float minimum, float maximum);

inline float ControlValueToParameter(int32_t value) {
    return ControlValueToFloat(value, 0.0f, 1.0f);
}
inline int32_t ParameterToControlValue(float x) {
    return FloatToControlValue(x, 0.0f, 1.0f);
}
