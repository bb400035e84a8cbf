/*
 * Checks the mapping between 32-bit control values and floats: controls to normalized parameters
 * and to a given float range, and floats back to controls with clamping, reversed ends, a
 * zero-width range and NaN. It also checks that every hundredth of the unit range comes back
 * exactly after a round trip.
 */
#include "ControlValueMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Expected values worked out by hand: t = (v + 2^31) / (2^32 - 1) rounded to float, and
// floor (t * (2^32 - 1) - 2^31 + 0.5) with t the float nearest the input.
struct ToParameterCase {
    int32_t value;
    float expected;
};

// EXPECT_FLOAT_EQ allows a few ulps for the interior cases, so the two ends are checked again
// exactly below.
TEST(ControlValueMapping, ControlValueToParameter) {
    const ToParameterCase cases[] = {
        {INT32_MIN, 0.0f},
        {INT32_MAX, 1.0f},
        {0, 0.5f},                     // 2^31 / (2^32 - 1) = 0.500000000116
        {-1073741824, 0.25f},          // 2^30 / (2^32 - 1)
        {123456789, 0.52874451875f},   // 2270940437 / 4294967295 = 0.5287445188...
        {-2000000000, 0.0343387127f},  // 147483648 / 4294967295 = 0.0343387127...
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ControlValueToParameter(c.value), c.expected) << c.value;
    // The extremes must land exactly on 1 and 0, not merely within four ulps of them.
    EXPECT_EQ(ControlValueToParameter(INT32_MAX), 1.0f);
    EXPECT_EQ(ControlValueToParameter(INT32_MIN), 0.0f);
}

TEST(ControlValueMapping, ControlValueToFloatSpansTheRange) {
    EXPECT_EQ(ControlValueToFloat(INT32_MIN, -12.0f, 12.0f), -12.0f);
    EXPECT_EQ(ControlValueToFloat(INT32_MAX, -12.0f, 12.0f), 12.0f);
    EXPECT_EQ(ControlValueToFloat(0, -12.0f, 12.0f), 0.0f);
    // -2^30 gives t = 0.25, and a quarter of the way through 0..8 is 2.
    EXPECT_EQ(ControlValueToFloat(-1073741824, 0.0f, 8.0f), 2.0f);
}

struct ToControlCase {
    float x, minimum, maximum;
    int32_t expected;
};

TEST(ControlValueMapping, FloatToControlValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero-width range and a NaN input both give INT32_MIN, the bottom of the control range.
    const ToControlCase cases[] = {
        {0.0f, 0.0f, 1.0f, INT32_MIN},
        {1.0f, 0.0f, 1.0f, INT32_MAX},
        {0.5f, 0.0f, 1.0f, 0},              // 2147483647.5 - 2147483648 + 0.5
        {0.25f, 0.0f, 1.0f, -1073741824},   // floor (-1073741823.75)
        {0.75f, 0.0f, 1.0f, 1073741823},    // floor (1073741823.75)
        {0.1f, 0.0f, 1.0f, -1717986912},    // t = 0.100000001490116
        {0.3f, 0.0f, 1.0f, -858993408},     // t = 0.300000011920929
        {1.5f, 0.0f, 1.0f, INT32_MAX},      // clamped
        {-0.1f, 0.0f, 1.0f, INT32_MIN},     // clamped
        {0.25f, 1.0f, 0.0f, 1073741823},    // reversed ends: t = 0.75
        {6.0f, -12.0f, 12.0f, 1073741823},  // t = 0.75
        {3.0f, 3.0f, 3.0f, INT32_MIN},      // no range
        {nan, 0.0f, 1.0f, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToControlValue(c.x, c.minimum, c.maximum), c.expected)
            << c.x << " in " << c.minimum << ".." << c.maximum;
    EXPECT_EQ(ParameterToControlValue(0.5f), 0);
}

TEST(ControlValueMapping, ParametersSurviveTheRoundTrip) {
    // Covers 101 values, 0, 0.01, …, 1. EXPECT_EQ compares bit for bit, so the float must survive
    // both mappings unchanged.
    for (int i = 0; i <= 100; ++i) {
        const float x = static_cast<float>(i) / 100.0f;
        EXPECT_EQ(ControlValueToParameter(ParameterToControlValue(x)), x) << x;
    }
}

}  // namespace
