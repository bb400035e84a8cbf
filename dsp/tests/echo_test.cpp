// The two-tap ping-pong echo and its tempo-following variant: parameters, echo positions and
// amplitudes, damping, taps enabled while running, bounded line sizes.
#include "Echo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "StereoPair.h"

namespace {

// Processes a left impulse through a started echo; returns both outputs.
Stereo LeftImpulse(CEcho& e, int frames) {
    Stereo in(frames), out(frames);
    in.left[0] = 1.0f;
    e.Process(in.Channels(), out.Channels(), frames, false);
    return out;
}

// Expected ping-pong train of one undamped tap (damping 0, mix 1) for a left impulse: a delay of
// D samples gives lines of int(D) + 1 samples; the right channel hears the left input after
// size - 2 samples, the left channel hears the right line's echo size - 1 samples later, and so
// on, each repeat scaled by the feedback.
void AddTrain(Stereo& expected, double delay, double feedback) {
    const int size = static_cast<int>(std::floor(delay)) + 1;
    int n = 0;
    double amplitude = 1.0;
    for (int k = 0;; ++k) {
        const bool right = k % 2 == 0;
        n += right ? size - 2 : size - 1;
        if (n >= static_cast<int>(expected.left.size())) break;
        (right ? expected.right : expected.left)[n] += static_cast<float>(amplitude);
        amplitude *= feedback;
    }
}

void ExpectSame(const Stereo& out, const Stereo& expected, const char* what) {
    for (size_t n = 0; n < out.left.size(); ++n) {
        ASSERT_NEAR(out.left[n], expected.left[n], 1e-6) << what << " left n " << n;
        ASSERT_NEAR(out.right[n], expected.right[n], 1e-6) << what << " right n " << n;
    }
}

}  // namespace

TEST(Echo, ParametersAndTexts) {
    CEcho e;
    char text[64];
    e.GetName(text);
    EXPECT_STREQ(text, "Echo");
    EXPECT_EQ(e.GetID(), FourCC("TDec"));
    ASSERT_EQ(e.GetNumParams(), 5);
    const float defaults[5] = {0.1f, 0.0f, 0.4f, 0.5f, 0.5f};
    const char* names[5] = {"Delay A", "Delay B", "Feedback", "Damping", "Mix"};
    const char* labels[5] = {"ms", "ms", "", "", ""};
    const char* shown[5] = {"100", "Off", "-20.0", "50.0", "0"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(e.GetParameter(i), defaults[i]);
        e.GetParameterName(i, text);
        EXPECT_STREQ(text, names[i]);
        e.GetParameterLabel(i, text);
        EXPECT_STREQ(text, labels[i]);
        e.GetParameterDisplay(i, text);
        EXPECT_STREQ(text, shown[i]);
    }
    std::strcpy(text, "untouched");
    e.GetParameterDisplay(5, text);
    e.GetParameterName(5, text);
    EXPECT_STREQ(text, "untouched");
    e.GetParameterLabel(5, text);
    EXPECT_STREQ(text, "");
    // Tap A 100 ms enabled at construction, tap B off.
    EXPECT_TRUE(e.GetTap(0).IsEnabled());
    EXPECT_EQ(e.GetTap(0).GetLineSize(), 4801u);
    EXPECT_FALSE(e.GetTap(1).IsEnabled());
}

TEST(Echo, ImpulseTrainAlternatesBetweenChannels) {
    struct Case {
        float delayA, delayB, feedback;
        int rate;
    } cases[] = {
        {0.1f, 0.0f, 0.75f, 48000},                                  // repeats keep their sign
        {0.1f, 0.0f, 0.25f, 48000},                                  // repeats alternate in sign
        {0.25f, 0.0f, 0.9f, 44100},   {0.0005f, 0.0f, 0.6f, 48000},  // 24 samples
        {0.02f, 0.0f, 0.5f, 48000},    // feedback 0: the first echo only
        {0.0f, 0.05f, 0.7f, 48000},    // tap A off, tap B alone
        {0.01f, 0.013f, 0.7f, 48000},  // both taps
    };
    for (const Case& c : cases) {
        CEcho e;
        e.SetSampleRate(c.rate);
        e.SetParameter(CEcho::kDelayA, c.delayA);
        e.SetParameter(CEcho::kDelayB, c.delayB);
        e.SetParameter(CEcho::kFeedback, c.feedback);
        e.SetParameter(CEcho::kDamping, 0.0f);
        e.SetParameter(CEcho::kMix, 1.0f);
        e.Start();
        const int frames = 3 * c.rate / 2;
        const Stereo out = LeftImpulse(e, frames);
        Stereo expected(frames);
        const double feedback = (c.feedback - 0.5) * 1.99;
        for (float delay : {c.delayA, c.delayB}) {
            // The delay in samples is a float product, as the filter computes it.
            if (delay > 0.0f) AddTrain(expected, delay * static_cast<float>(c.rate), feedback);
        }
        ExpectSame(out, expected, "train");
    }
}

TEST(Echo, DampingLowPassesEachEcho) {
    // Damping 1: coefficient (1 - 0.99)^2 = 0.0001; the first echo is a one-pole response.
    CEcho e;
    e.SetParameter(CEcho::kDamping, 1.0f);
    e.SetParameter(CEcho::kFeedback, 0.5f);
    e.SetParameter(CEcho::kMix, 1.0f);
    e.Start();
    const Stereo out = LeftImpulse(e, 6000);
    const int first = 4799;  // 100 ms at 48 kHz: lines of 4801 samples
    for (int n = 0; n < first; ++n) ASSERT_EQ(out.right[n], 0.0f);
    for (int k = 0; k < 100; ++k) {
        ASSERT_NEAR(out.right[first + k], 1e-4 * std::pow(1.0 - 1e-4, k), 1e-9) << k;
    }
}

TEST(Echo, MixZeroPassesInputAndAccumulateAdds) {
    const int frames = 20000;
    const Stereo in = Noise(frames, 1);
    CEcho dryEcho;
    dryEcho.SetParameter(CEcho::kMix, 0.0f);
    dryEcho.Start();
    Stereo a = in, out(frames);
    dryEcho.Process(a.Channels(), out.Channels(), frames, false);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);

    CEcho reference, accumulating, inPlace;
    for (CEcho* e : {&reference, &accumulating, &inPlace}) {
        e->SetParameter(CEcho::kDelayB, 0.03f);
        e->Start();
    }
    Stereo r = in, outR(frames);
    reference.Process(r.Channels(), outR.Channels(), frames, false);
    Stereo b = in, outB(frames, -0.5f);
    accumulating.Process(b.Channels(), outB.Channels(), frames, true);
    Stereo c = in;
    inPlace.Process(c.Channels(), c.Channels(), frames, false);
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(outB.left[i], -0.5f + outR.left[i]);
        ASSERT_EQ(outB.right[i], -0.5f + outR.right[i]);
        ASSERT_EQ(c.left[i], outR.left[i]);
        ASSERT_EQ(c.right[i], outR.right[i]);
    }
}

TEST(Echo, NullChannelIsSkipped) {
    CEcho e;
    e.Start();
    std::vector<float> right(100, 1.0f), out(100, 9.0f);
    float* ins[2] = {nullptr, right.data()};
    float* outs[2] = {out.data(), nullptr};
    EXPECT_TRUE(e.Process(ins, outs, 100, false));
    EXPECT_EQ(out, std::vector<float>(100, 9.0f));
}

TEST(Echo, TapEnabledAfterStartGetsMemoryOffTheAudioThread) {
    CEcho e;
    e.SetParameter(CEcho::kDelayA, 0.0f);
    e.SetParameter(CEcho::kFeedback, 0.5f);
    e.SetParameter(CEcho::kDamping, 0.0f);
    e.SetParameter(CEcho::kMix, 1.0f);
    e.Start();                              // neither tap has ever been enabled: no memory yet
    e.SetParameter(CEcho::kDelayB, 0.01f);  // 480 samples
    ASSERT_TRUE(e.GetTap(1).IsEnabled());
    Stereo in(1000), out(1000), expected(1000);
    in.left[0] = 1.0f;
    alloc_counter::Begin();
    e.Process(in.Channels(), out.Channels(), 1000, false);
    const size_t allocations = alloc_counter::End();
    if (alloc_counter::Supported()) {
        EXPECT_EQ(allocations, 0u);
    }
    expected.right[479] = 1.0f;
    ExpectSame(out, expected, "late tap");
}

TEST(Echo, LineSizesStayBoundedWhateverArrives) {
    CEcho e;
    e.SetParameter(CEcho::kDelayA, 1e30f);
    EXPECT_TRUE(e.GetTap(0).IsEnabled());
    EXPECT_EQ(e.GetTap(0).GetLineSize(), CDelayLine::kMaxSize);
    for (float bad : {-1.0f, NAN, 0.0f}) {
        e.SetParameter(CEcho::kDelayA, bad);
        EXPECT_FALSE(e.GetTap(0).IsEnabled()) << bad;
    }
    e.SetParameter(CEcho::kDelayA, 0.1f);
    e.SetSampleRate(0);
    EXPECT_FALSE(e.GetTap(0).IsEnabled());
    e.SetSampleRate(1);                    // 0.1 sample: below the smallest delay as well
    e.SetParameter(CEcho::kDelayA, 1.0f);  // one sample: lines of 2
    EXPECT_EQ(e.GetTap(0).GetLineSize(), 2u);
    e.Start();
    Stereo in = Noise(64, 2), out(64);
    EXPECT_TRUE(e.Process(in.Channels(), out.Channels(), 64, false));
}

TEST(DJEcho, MillisecondModeWithoutTempo) {
    CDJEcho e;
    char text[64];
    e.GetName(text);
    EXPECT_STREQ(text, "DJEcho");
    EXPECT_EQ(e.GetID(), FourCC("Tdec"));
    e.GetParameterLabel(0, text);
    EXPECT_STREQ(text, "ms");
    e.GetParameterDisplay(0, text);
    EXPECT_STREQ(text, "200");
    e.GetParameterDisplay(1, text);
    EXPECT_STREQ(text, "Off");
    // Up to two seconds: 0.1 is 200 ms.
    EXPECT_EQ(e.GetTap(0).GetLineSize(), 9601u);
    e.SetParameter(CEcho::kFeedback, 0.5f);
    e.SetParameter(CEcho::kDamping, 0.0f);
    e.SetParameter(CEcho::kMix, 1.0f);
    e.Start();
    const Stereo out = LeftImpulse(e, 12000);
    Stereo expected(12000);
    expected.right[9599] = 1.0f;
    ExpectSame(out, expected, "dj ms");
}

TEST(DJEcho, BeatModeFollowsTheTempo) {
    double tempo = 120.0;
    CDJEcho e;
    e.SetTempoSource(&tempo);
    e.SetParameter(CEcho::kDelayA, 0.25f);  // one beat
    e.SetParameter(CEcho::kFeedback, 0.5f);
    e.SetParameter(CEcho::kDamping, 0.0f);
    e.SetParameter(CEcho::kMix, 1.0f);
    char text[64];
    e.GetParameterLabel(0, text);
    EXPECT_STREQ(text, "beats");
    e.GetParameterDisplay(0, text);
    EXPECT_STREQ(text, "1.0");                     // v * 4 + 0.05 in float is 1.04999995
    EXPECT_EQ(e.GetTap(0).GetLineSize(), 24001u);  // half a second at 120 beats per minute
    e.Start();
    tempo = 240.0;  // noticed by the next block
    const Stereo out = LeftImpulse(e, 13000);
    EXPECT_EQ(e.GetTap(0).GetLineSize(), 12001u);
    Stereo expected(13000);
    expected.right[11999] = 1.0f;
    ExpectSame(out, expected, "dj beats");
}
