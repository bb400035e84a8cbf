// Conversions between the 32-bit control value the host and the views see and a control's own
// domain. The value v spans the whole 32-bit range: its position in the domain is
// t = (v + 2^31) / (2^32 - 1), so -2^31 is the low end and 2^31 - 1 the high end. All arithmetic is
// in double. Over a range whose ends are equal the conversions to a control value answer -2^31.
#pragma once

#include <cstdint>

constexpr int32_t kControlValueMin = INT32_MIN;
constexpr int32_t kControlValueMax = INT32_MAX;

double ControlValueToReal(int32_t value, double minimum, double maximum);
// Clamps x into the range (either order of the ends), rounds to the nearest value.
int32_t RealToControlValue(double x, double minimum, double maximum);
// The nearest integer step of the range.
int32_t ControlValueToDiscrete(int32_t value, int32_t minimum, int32_t maximum);
// Clamps x into minimum..maximum; truncates toward zero (no rounding term).
int32_t DiscreteToControlValue(int32_t x, int32_t minimum, int32_t maximum);
