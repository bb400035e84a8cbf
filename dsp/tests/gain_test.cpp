// The gain stage: factors, parameter texts and the block protocol.
#include "Gain.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FilterIdentity.h"
#include "StereoBuffer.h"

TEST(Gain, IdentityNamesAndDefaults) {
    CGain f;
    ExpectFilterIdentity(f, "Gain", "TDgn", {{"Gain", "dB", 0.5f}});
    EXPECT_TRUE(f.Reset());
}

// -20 dB at 0 to +20 dB at 1.
TEST(Gain, FactorsAndTexts) {
    struct Case {
        float value;
        float factor;
        const char* text;
    };
    // Each value v maps to (40 * v - 20) dB and a factor of 10^(dB / 20). For example, 0.75 gives
    // 10 dB and 10^0.5 ≈ 3.1622777, while 0.25 gives -10 dB and about 0.31622777.
    const Case cases[] = {{0.5f, 1.0f, "0.00"},
                          {1.0f, 10.0f, "20.00"},
                          {0.0f, 0.1f, "-20.00"},
                          {0.75f, 3.1622777f, "10.00"},
                          {0.25f, 0.31622777f, "-10.00"}};
    for (const Case& k : cases) {
        CGain f;
        f.SetParameter(0, k.value);
        char text[64] = "";
        f.GetParameterDisplay(0, text);
        EXPECT_STREQ(text, k.text);
        StereoBuffer in(4, 0.5f, -0.25f), out(4);
        EXPECT_TRUE(f.Process(in.At(), out.At(), 4, false));
        // The tolerance grows with the factor, so every case is held to the same relative error of
        // 1e-6. The input is constant, so frame 2 stands for the whole block.
        EXPECT_NEAR(out[0][2], 0.5f * k.factor, 1e-6f * k.factor) << k.value;
        EXPECT_NEAR(out[1][2], -0.25f * k.factor, 1e-6f * k.factor) << k.value;
    }
}

TEST(Gain, FollowsTheBlockProtocol) {
    CGain f;
    f.SetParameter(0, 0.63f);
    ExpectBlockProtocol(f);
}
