/*
 * Checks the conversions between real or integer values in a range and the full 32-bit control
 * value range against the definition, which is worked out in long double and int64_t so that any
 * result past the 32-bit ends would show. Values at or beyond the ends clamp, reversed ranges
 * follow the same formula, discrete conversion truncates instead of rounding, and equal ends give
 * the low end instead of failing.
 */
#include "ControlValueMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The control value of x in minimum..maximum, worked out in long double from the definition.
int64_t ExpectedRealToControl(long double x, long double minimum, long double maximum) {
    long double t = (x - minimum) / (maximum - minimum);
    // The int64_t result lets a value outside int32_t reach the comparison instead of wrapping.
    return (int64_t)std::floor(t * 4294967295.0L - 2147483648.0L + 0.5L);
}

}  // namespace

TEST(ControlValueMath, RealEndsMapToTheEndsOfTheValueRange) {
    struct Case {
        double x, minimum, maximum;
        int32_t value;
    };
    // In the reversed range 10..-10, x = 20 gives t = (20 - 10) / (-10 - 10) = -0.5, which clamps
    // to the low end, and x = -20 gives t = 1.5, which clamps to the high end.
    const Case cases[] = {
        {0.0, 0.0, 1.0, INT32_MIN},
        {1.0, 0.0, 1.0, INT32_MAX},
        {-3.0, 0.0, 1.0, INT32_MIN},
        {7.0, 0.0, 1.0, INT32_MAX},
        {0.5, 0.0, 1.0, 0},
        {-10.0, -10.0, 10.0, INT32_MIN},
        {10.0, -10.0, 10.0, INT32_MAX},
        {20.0, 10.0, -10.0, INT32_MIN},
        {-20.0, 10.0, -10.0, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealToControlValue(c.x, c.minimum, c.maximum), c.value)
            << c.x << " in " << c.minimum << ".." << c.maximum;
}

TEST(ControlValueMath, RealToControlValueMatchesTheDefinition) {
    for (double x : {0.01, 0.1, 0.25, 0.3333, 0.75, 0.999})
        EXPECT_EQ(RealToControlValue(x, 0.0, 1.0), ExpectedRealToControl(x, 0.0, 1.0)) << x;
    for (double x : {20.0, 440.0, 1000.0, 19999.0})
        EXPECT_EQ(RealToControlValue(x, 20.0, 20000.0), ExpectedRealToControl(x, 20.0, 20000.0))
            << x;
}

TEST(ControlValueMath, ControlValueToReal) {
    EXPECT_EQ(ControlValueToReal(INT32_MIN, 0.0, 1.0), 0.0);
    EXPECT_EQ(ControlValueToReal(INT32_MAX, 0.0, 1.0), 1.0);
    // The inverse scales (value + 2^31) / (2^32 - 1) into the range, so control value 0 lands just
    // above the midpoint.
    EXPECT_DOUBLE_EQ(ControlValueToReal(0, 0.0, 1.0), 2147483648.0 / 4294967295.0);
    EXPECT_DOUBLE_EQ(ControlValueToReal(INT32_MAX, -12.0, 12.0), 12.0);
    for (double x : {0.0, 0.123, 0.5, 0.77, 1.0})
        EXPECT_NEAR(ControlValueToReal(RealToControlValue(x, -5.0, 5.0), -5.0, 5.0), x, 1e-8);
}

TEST(ControlValueMath, DiscreteEnds) {
    EXPECT_EQ(DiscreteToControlValue(0, 0, 1), INT32_MIN);
    EXPECT_EQ(DiscreteToControlValue(1, 0, 1), INT32_MAX);
    EXPECT_EQ(ControlValueToDiscrete(INT32_MIN, 0, 1), 0);
    EXPECT_EQ(ControlValueToDiscrete(INT32_MAX, 0, 1), 1);
    // Control value 0 is just above the middle of 0..10 and gives 5.
    EXPECT_EQ(ControlValueToDiscrete(0, 0, 10), 5);
    EXPECT_EQ(DiscreteToControlValue(-4, 0, 10), INT32_MIN);
    EXPECT_EQ(DiscreteToControlValue(99, 0, 10), INT32_MAX);
}

TEST(ControlValueMath, DiscreteTruncatesWithoutRounding) {
    // 0..2, step 1: t = 0.5, 0.5 * (2^32 - 1) - 2^31 = -0.5, truncated toward zero to 0.
    EXPECT_EQ(DiscreteToControlValue(1, 0, 2), 0);
    // 0..3, step 1: 1/3 * (2^32 - 1) - 2^31 = -715827883 exactly.
    EXPECT_EQ(DiscreteToControlValue(1, 0, 3), -715827883);
}

TEST(ControlValueMath, DiscreteRoundTripsEveryStep) {
    const int32_t ranges[][2] = {{0, 1}, {0, 10}, {-5, 5}, {1, 100}, {-1000, 1000}, {3, 4}};
    for (const auto& range : ranges)
        for (int32_t x = range[0] - 2; x <= range[1] + 2; ++x) {
            // Every integer within two of the range, clamped to the range's ends, must come back
            // unchanged after a round trip.
            int32_t clamped = x < range[0] ? range[0] : (x > range[1] ? range[1] : x);
            EXPECT_EQ(ControlValueToDiscrete(DiscreteToControlValue(x, range[0], range[1]),
                                             range[0], range[1]),
                      clamped)
                << x << " in " << range[0] << ".." << range[1];
        }
}

TEST(ControlValueMath, EqualEndsGiveTheLowEndWithoutFailing) {
    EXPECT_EQ(RealToControlValue(0.5, 1.0, 1.0), INT32_MIN);
    // Equal ends leave no width to divide by: both forward conversions answer the low end, and
    // both inverses answer that single value.
    EXPECT_EQ(DiscreteToControlValue(3, 3, 3), INT32_MIN);
    EXPECT_EQ(ControlValueToDiscrete(12345, 3, 3), 3);
    EXPECT_EQ(ControlValueToReal(12345, 2.0, 2.0), 2.0);
}
