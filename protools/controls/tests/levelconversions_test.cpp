/*
 * Checks the decibel conversions, 20 * log10 of the factor with a floor of -144 dB for zero and
 * tiny factors, and their inverse.
 */
#include "LevelConversions.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LevelConversions, LinearToDB) {
    struct Case {
        double factor, level;
    };
    const Case cases[] = {
        {1.0, 0.0},
        {10.0, 20.0},
        {0.0, -144.0},
        {1e-9, -144.0},
        {0.5, 20.0 * std::log10(0.5)},
        {2.0, 20.0 * std::log10(2.0)},
        {1e-7, -140.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(LinearToDB(c.factor), c.level, 1e-12) << c.factor;
}

TEST(LevelConversions, DBToLinear) {
    EXPECT_NEAR(DBToLinear(-6.0), 0.501187233627, 1e-12);
    EXPECT_EQ(DBToLinear(0.0), 1.0);
    EXPECT_NEAR(DBToLinear(20.0), 10.0, 1e-12);
    EXPECT_NEAR(DBToLinear(-144.0), 6.309573444801929e-08, 1e-20);
    // -144 dB converts back to about 6.3e-8, so a factor of zero does not survive the round trip.
    EXPECT_NE(DBToLinear(LinearToDB(0.0)), 0.0);
}
