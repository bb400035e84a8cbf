// The hard clipper: drive, limit and level, parameter texts and the block protocol.
#include "Clip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FilterIdentity.h"
#include "StereoBuffer.h"

TEST(Clip, IdentityNamesAndDefaults) {
    CClip f;
    // Every parameter defaults to 0, so a fresh clipper has Level 0 and, as the last case of
    // DrivesLimitsAndScales shows, outputs silence until Level is raised.
    ExpectFilterIdentity(f, "Clip", "TDcl", {{"Clip", "dB", 0.0f}, {"Level", "dB", 0.0f}});
    EXPECT_TRUE(f.Reset());
}

TEST(Clip, DisplayTexts) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    // Clip shows 60 * value (0.5 gives "30.00") and Level shows 20 * log10(value) (0.5 gives
    // "-6.02"). Anything at or below 3e-8, where 20 * log10 is about -150.5, shows the floor
    // "-150".
    const Case cases[] = {{0, 0.5f, "30.00"}, {0, 1.0f, "60.00"}, {1, 1.0f, "0.00"},
                          {1, 0.5f, "-6.02"}, {1, 0.0f, "-150"},  {1, 3e-8f, "-150"}};
    for (const Case& k : cases) {
        CClip f;
        f.SetParameter(k.index, k.value);
        char text[64] = "";
        f.GetParameterDisplay(k.index, text);
        EXPECT_STREQ(text, k.text) << k.index << " at " << k.value;
    }
}

// y = clamp(x * 10^(3 * clip), -1, 1) * level^2.
TEST(Clip, DrivesLimitsAndScales) {
    struct Case {
        float clip, level, in, out;
    };
    // Clip 1 drives by 10^3: 0.0005 becomes 0.5, while 0.002 becomes 2 and clamps to 1. Clip 0.5
    // drives by 10^1.5, so 0.01 gives 0.31622777. Level 0.5 scales by 0.25, so 0.8 at clip 0 gives
    // 0.2.
    const Case cases[] = {
        {1, 1, 0.002f, 1},      {1, 1, -0.0011f, -1},  {1, 1, 0.0005f, 0.5f},
        {1, 0.5f, 0.3f, 0.25f}, {0, 1, 0.7f, 0.7f},    {0, 1, 1.5f, 1},
        {0, 1, -3, -1},         {0, 0.5f, 0.8f, 0.2f}, {0.5f, 1, 0.01f, 0.31622777f},
        {0, 0, 0.5f, 0},  // the defaults: silence until configured
    };
    for (const Case& k : cases) {
        CClip f;
        f.SetParameter(CClip::kClip, k.clip);
        f.SetParameter(CClip::kLevel, k.level);
        // The right channel carries the negated input, so the same case also checks the negative
        // clamp.
        StereoBuffer in(4, k.in, -k.in), out(4);
        EXPECT_TRUE(f.Process(in.At(), out.At(), 4, false));
        EXPECT_NEAR(out[0][3], k.out, 1e-6f) << k.clip << " " << k.level << " " << k.in;
        EXPECT_NEAR(out[1][3], -k.out, 1e-6f);
    }
}

TEST(Clip, FollowsTheBlockProtocol) {
    CClip f;
    f.SetParameter(CClip::kClip, 0.1f);
    f.SetParameter(CClip::kLevel, 0.8f);
    // Nonzero drive and Level, because at the default Level of 0 the output would be silent.
    ExpectBlockProtocol(f);
}
