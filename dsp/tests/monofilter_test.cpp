// The mono fold with constant-power pan: gains, parameter texts and the block protocol.
#include "MonoFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FilterIdentity.h"
#include "StereoBuffer.h"

TEST(MonoFilter, IdentityNamesAndDefaults) {
    CMonoFilter f;
    ExpectFilterIdentity(f, "Mono", "TDmn", {{"Pan", "", 0.5f}}, "");  // no label at any index
    EXPECT_FALSE(f.Reset());                                           // no memory to clear
}

// left = sqrt(1 - v), right = sqrt(v); the text is int(v * 180.9) - 90 degrees.
TEST(MonoFilter, PanGainsAndTexts) {
    struct Case {
        float pan;
        double left, right;
        const char* text;
    };
    // For pan 0.25 the gains are sqrt(0.75) ≈ 0.866 left and sqrt(0.25) = 0.5 right. The text is
    // int(0.25 * 180.9) - 90 = int(45.225) - 90 = -45. At pan 1.0, int(180.9) - 90 gives 90.
    const Case cases[] = {{0.5f, std::sqrt(0.5), std::sqrt(0.5), "0"},
                          {0.0f, 1.0, 0.0, "-90"},
                          {1.0f, 0.0, 1.0, "90"},
                          {0.25f, std::sqrt(0.75), 0.5, "-45"}};
    for (const Case& k : cases) {
        CMonoFilter f;
        f.SetParameter(0, k.pan);
        char text[64] = "";
        f.GetParameterDisplay(0, text);
        EXPECT_STREQ(text, k.text);
        StereoBuffer in(4, 0.3f, -0.1f), out(4);
        EXPECT_TRUE(f.Process(in.At(), out.At(), 4, false));
        // The two inputs are summed, not averaged: 0.3 + -0.1 = 0.2. Each side is then that sum
        // times its own gain.
        EXPECT_NEAR(out[0][2], 0.2 * k.left, 1e-7) << k.pan;
        EXPECT_NEAR(out[1][2], 0.2 * k.right, 1e-7) << k.pan;
    }
}

TEST(MonoFilter, HardPanGivesExactSilenceOnTheOtherSide) {
    CMonoFilter f;
    f.SetParameter(0, 0.0f);
    // The muted side must be exactly zero, not a rounding residue of a square root.
    EXPECT_EQ(f.GetRightGain(), 0.0f);
    f.SetParameter(0, 1.0f);
    EXPECT_EQ(f.GetLeftGain(), 0.0f);
}

TEST(MonoFilter, WritesNothingUnlessBothChannelsArePresent) {
    CMonoFilter f;
    // The outputs start at 5.0. The first call lacks input channel 1 and the second lacks output
    // channel 1, and both calls must leave every output sample unchanged.
    StereoBuffer in(8, 1.0f, 1.0f), out(8, 5.0f, 5.0f);
    float* inputs[2] = {in[0].data(), nullptr};
    EXPECT_TRUE(f.Process(inputs, out.At(), 8, false));
    float* outputs[2] = {out[0].data(), nullptr};
    EXPECT_TRUE(f.Process(in.At(), outputs, 8, false));
    EXPECT_EQ(out[0], std::vector<float>(8, 5.0f));
    EXPECT_EQ(out[1], std::vector<float>(8, 5.0f));
}

TEST(MonoFilter, FollowsTheBlockProtocol) {
    CMonoFilter f;
    f.SetParameter(0, 0.3f);
    ExpectBlockProtocol(f);
}
