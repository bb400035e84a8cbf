// The fade stage: squared level, parameter texts and the block protocol.
#include "Fade.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FilterIdentity.h"
#include "StereoBuffer.h"

// A fresh fade reports its name, four-character ID and one parameter named "Fade", in dB,
// defaulting to 1; Reset succeeds before any audio.
TEST(Fade, IdentityNamesAndDefaults) {
    CFade f;
    ExpectFilterIdentity(f, "Fade", "TDfd", {{"Fade", "dB", 1.0f}});
    EXPECT_TRUE(f.Reset());
}

// The gain is v squared; the text shows 20 * log10(v), half the attenuation applied.
TEST(Fade, LevelsAndTexts) {
    struct Case {
        float value;
        float factor;
        const char* text;
    };
    // Each row traces the squared gain: 0.5 gives 0.5 * 0.5 = 0.25 while the text shows 20 *
    // log10(0.5) ≈ -6.02; zero shows "-150" in place of minus infinity.
    const Case cases[] = {{1.0f, 1.0f, "0.00"},
                          {0.5f, 0.25f, "-6.02"},
                          {0.0f, 0.0f, "-150"},
                          {0.1f, 0.01f, "-20.00"},
                          {0.7906f, 0.62504836f, "-2.04"}};
    for (const Case& k : cases) {
        CFade f;
        f.SetParameter(0, k.value);
        char text[64] = "";
        f.GetParameterDisplay(0, text);
        EXPECT_STREQ(text, k.text);
        // Distinct left and right levels check both channels separately.
        StereoBuffer in(4, 0.5f, -0.25f), out(4);
        EXPECT_TRUE(f.Process(in.At(), out.At(), 4, false));
        EXPECT_NEAR(out[0][1], 0.5f * k.factor, 1e-7f) << k.value;
        EXPECT_NEAR(out[1][1], -0.25f * k.factor, 1e-7f) << k.value;
    }
}

TEST(Fade, FollowsTheBlockProtocol) {
    CFade f;
    // A level other than the default 1 makes the protocol run with a gain that changes the signal.
    f.SetParameter(0, 0.7f);
    ExpectBlockProtocol(f);
}
