// The noise gate: threshold, shared gain, linear ramp lengths, reset, parameter texts and the
// block protocol.
#include "NoiseGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FilterIdentity.h"
#include "StereoBuffer.h"

namespace {
// Feeds one frame at `level` on the right channel, then `frames - 1` frames of a probe level
// below the threshold on both; returns the gain each left frame was scaled by.
std::vector<float> GainAfterOneCrossing(CNoiseGate& g, int frames, float level) {
    const float probe = 0.001f;
    StereoBuffer in(frames, probe, probe), out(frames);
    in[0][0] = 0.0f;
    in[1][0] = level;
    ProcessInBlocks(g, in, out, 512);
    std::vector<float> gain(frames);
    for (int i = 1; i < frames; ++i) gain[i] = out[0][i] / probe;
    return gain;
}
}  // namespace

TEST(NoiseGate, IdentityNamesAndDefaults) {
    CNoiseGate g;
    ExpectFilterIdentity(
        g, "Noise Gate", "TDng",
        {{"Threshold", "dB", 0.8f}, {"Attack", "ms", 0.02f}, {"Release", "ms", 0.04f}});
    const char* displays[3] = {"-20", "2.00", "40"};
    for (int i = 0; i < 3; ++i) {
        char text[64] = "";
        g.GetParameterDisplay(i, text);
        EXPECT_STREQ(text, displays[i]) << i;
    }
}

// "Threshold" 0.8 is -20 dB, an amplitude of 0.1; reaching it, equality included, opens.
TEST(NoiseGate, ThresholdOpensOnEitherSignAndEquality) {
    struct Case {
        float level;
        bool opens;
    };
    const Case cases[] = {{0.1f, true},     {-0.1f, true},     {0.5f, true}, {-1.0f, true},
                          {0.0999f, false}, {-0.0999f, false}, {0.0f, false}};
    for (const Case& k : cases) {
        CNoiseGate g;
        const std::vector<float> gain = GainAfterOneCrossing(g, 200, k.level);
        EXPECT_EQ(gain[100] > 0.0f, k.opens) << k.level;
    }
}

TEST(NoiseGate, SilenceAndQuietSignalsStayMuted) {
    CNoiseGate g;
    StereoBuffer silence(2000), out(2000, 1.0f, 1.0f);
    ProcessInBlocks(g, silence, out, 512);
    EXPECT_EQ(out[0], silence[0]);
    EXPECT_EQ(out[1], silence[1]);
    StereoBuffer quiet = NoiseSignal(2000, 0.099f);
    ProcessInBlocks(g, quiet, out, 512);
    EXPECT_EQ(out[0], silence[0]);
    EXPECT_EQ(out[1], silence[1]);
}

// One crossing opens the gate over (attack + 0.001) s and closes it over 10 * (release + 0.001) s,
// both ramps linear; the gain of a frame is the one left by the frame before.
TEST(NoiseGate, RampLengths) {
    struct Case {
        float attack, release;
        int rate;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 48000}, {0.02f, 0.04f, 48000}, {0.1f, 0.01f, 44100}, {0.5f, 0.2f, 96000}};
    for (const Case& k : cases) {
        CNoiseGate g;
        g.SetSampleRate(k.rate);
        g.SetParameter(CNoiseGate::kAttack, k.attack);
        g.SetParameter(CNoiseGate::kRelease, k.release);
        const double openLength = k.rate * (k.attack + 0.001);
        const double closeLength = k.rate * 10.0 * (k.release + 0.001);
        const int frames = static_cast<int>(openLength + closeLength) + 100;
        const std::vector<float> gain = GainAfterOneCrossing(g, frames, 0.2f);
        int opened = 0;
        while (opened < frames && gain[opened] < 1.0f) ++opened;
        int closed = opened;
        while (closed < frames && gain[closed] > 0.0f) ++closed;
        // The gain is a float sum of equal steps, so long ramps drift by a few parts in 10^4.
        EXPECT_NEAR(opened, std::ceil(openLength), 1.0 + 1e-3 * openLength) << k.attack;
        EXPECT_NEAR(closed - opened, std::ceil(closeLength), 1.0 + 1e-3 * closeLength) << k.release;
        for (int i = 1; i < opened; i += 7)
            ASSERT_NEAR(gain[i], i / openLength, 1e-3) << k.attack << " at " << i;
        for (int i = opened; i < closed; i += 97)
            ASSERT_NEAR(gain[i], 1.0 - (i - opened) / closeLength, 1e-3)
                << k.release << " at " << i;
        for (int i = closed; i < frames; ++i) ASSERT_EQ(gain[i], 0.0f);
    }
}

TEST(NoiseGate, CrossingsHoldTheGateOpenForBothChannels) {
    CNoiseGate g;
    g.SetParameter(CNoiseGate::kAttack, 0.0f);      // 48 samples
    StereoBuffer in(4000, 0.01f, 0.3f), out(4000);  // only the right channel crosses
    ProcessInBlocks(g, in, out, 512);
    EXPECT_EQ(out[0][0], 0.0f);
    EXPECT_NEAR(out[0][24], 0.005f, 1e-4f);
    for (int i = 60; i < 4000; ++i) ASSERT_EQ(out[0][i], 0.01f) << i;
}

TEST(NoiseGate, ResetClosesAtOnce) {
    CNoiseGate g;
    StereoBuffer loud(3000, 0.5f, 0.5f), out(3000);
    ProcessInBlocks(g, loud, out, 512);
    ASSERT_FLOAT_EQ(out[0][2999], 0.5f);
    EXPECT_TRUE(g.Reset());
    StereoBuffer quiet(100, 0.05f, 0.05f), after(100, 1.0f, 1.0f);
    ProcessInBlocks(g, quiet, after, 512);
    EXPECT_EQ(after[0], std::vector<float>(100, 0.0f));
}

TEST(NoiseGate, FollowsTheBlockProtocol) {
    CNoiseGate g;
    g.SetParameter(CNoiseGate::kThreshold, 0.97f);
    g.SetParameter(CNoiseGate::kAttack, 0.001f);
    g.SetParameter(CNoiseGate::kRelease, 0.001f);
    ExpectBlockProtocol(g);
}
