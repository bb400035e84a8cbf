// The cross-channel delay: cross-feed lengths, mix, parameter texts, bounded line sizes and the
// block protocol (in place included).
#include "DelayFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AllocationCounter.h"
#include "FilterIdentity.h"
#include "StereoBuffer.h"

TEST(DelayFilter, IdentityNamesAndDefaults) {
    // Delay labels are "ms", while Mix has an empty label.
    CDelayFilter f;
    // Labels of indices that are not delays are empty.
    ExpectFilterIdentity(
        f, "Delay", "TDdl",
        {{"Delay Left", "ms", 0.1f}, {"Delay Right", "ms", 0.2f}, {"Mix", "", 0.5f}}, "");
}

TEST(DelayFilter, DisplayTexts) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    // A delay shows as 100 * value, or "Off" at 0 even though that setting still delays by one
    // sample. Mix shows (2 * value - 1) * 100, so 0.8 gives "60" and 0 gives "-100".
    const Case cases[] = {{0, 0.0f, "Off"}, {0, 0.5f, "50"},  {1, 1.0f, "100"},  {1, 0.0f, "Off"},
                          {2, 0.5f, "0"},   {2, 1.0f, "100"}, {2, 0.0f, "-100"}, {2, 0.8f, "60"}};
    for (const Case& k : cases) {
        CDelayFilter f;
        f.SetParameter(k.index, k.value);
        char text[64] = "";
        f.GetParameterDisplay(k.index, text);
        EXPECT_STREQ(text, k.text) << k.index << " at " << k.value;
    }
}

// With "Mix" 1 each output is the other channel's input delayed by int(v * rate / 10) samples
// (at least one).
TEST(DelayFilter, CrossFeedLength) {
    struct Case {
        float left, right;
        int rate;
    };
    // Lags from int(v * rate / 10): 0.5 at 48000 gives 2400, and 0.485 at 44100 gives 2138.85,
    // truncated to 2138. 0.0 gives 0, raised to the minimum of 1, and 0.001 at 22050 gives 2.
    const Case cases[] = {{0.5f, 0.1f, 48000},
                          {0.1f, 0.485f, 44100},
                          {0.0f, 1.0f, 96000},
                          {0.197f, 0.204f, 48000},
                          {0.001f, 0.0f, 22050}};
    for (const Case& k : cases) {
        CDelayFilter f;
        f.SetSampleRate(k.rate);
        f.SetParameter(CDelayFilter::kDelayLeft, k.left);
        f.SetParameter(CDelayFilter::kDelayRight, k.right);
        f.SetParameter(CDelayFilter::kMix, 1.0f);
        f.Start();
        // Computed in double with floor, so the expected lag truncates the same way the filter's
        // sample count does.
        const int lag[2] = {
            std::max(1, static_cast<int>(std::floor(static_cast<double>(k.left) * k.rate / 10))),
            std::max(1, static_cast<int>(std::floor(static_cast<double>(k.right) * k.rate / 10)))};
        const int frames = 12000;
        // The output is prefilled with 9 so that any frame the filter fails to write fails the
        // check. 12000 frames cover the longest lag, 9600 at 96000 Hz, plus the impulse offset.
        StereoBuffer in(frames), out(frames, 9.0f, 9.0f);
        in[0][3] = 0.25f;  // feeds the right output
        in[1][5] = -0.5f;  // feeds the left output
        ProcessInBlocks(f, in, out, 512);
        for (int i = 0; i < frames; ++i) {
            // Exact equality holds because Mix 1 leaves no dry part: each output is only the other
            // channel's delayed impulse.
            ASSERT_EQ(out[0][i], i == 5 + lag[0] ? -0.5f : 0.0f) << k.left << " at " << i;
            ASSERT_EQ(out[1][i], i == 3 + lag[1] ? 0.25f : 0.0f) << k.right << " at " << i;
        }
    }
}

TEST(DelayFilter, MixBlendsDryAndDelayed) {
    struct Case {
        float mix;
        float dryPart, wetPart;
    };
    // At Mix 0.25 the weights are 0.75 dry and 0.25 delayed, so out[0][2] = 0.75 * 3 + 0.25 * 20 =
    // 7.25.
    const Case cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.25f, 0.75f, 0.25f}};
    for (const Case& k : cases) {
        CDelayFilter f;
        f.SetParameter(CDelayFilter::kDelayLeft, 0.0f);  // one sample
        f.SetParameter(CDelayFilter::kDelayRight, 0.0f);
        f.SetParameter(CDelayFilter::kMix, k.mix);
        f.Start();
        StereoBuffer in(3), out(3);
        in[0] = {1.0f, 2.0f, 3.0f};
        in[1] = {10.0f, 20.0f, 30.0f};
        f.Process(in.At(), out.At(), 3, false);
        // Frame 0 is skipped because its delayed part would come from before the first input
        // sample.
        for (int i = 1; i < 3; ++i) {
            EXPECT_FLOAT_EQ(out[0][i], k.dryPart * in[0][i] + k.wetPart * in[1][i - 1]) << k.mix;
            EXPECT_FLOAT_EQ(out[1][i], k.dryPart * in[1][i] + k.wetPart * in[0][i - 1]) << k.mix;
        }
    }
}

// Without Start the delayed part is zero, and Mix 1 removes the dry part. Both outputs overwriting
// the 5.0 prefill with 0 shows that Process still writes.
TEST(DelayFilter, DelayedPartSilentUntilStarted) {
    CDelayFilter f;
    f.SetParameter(CDelayFilter::kMix, 1.0f);
    StereoBuffer in(64, 1.0f, 1.0f), out(64, 5.0f, 5.0f);
    f.Process(in.At(), out.At(), 64, false);
    EXPECT_EQ(out[0][63], 0.0f);
    EXPECT_EQ(out[1][63], 0.0f);
}

TEST(DelayFilter, MonoCallWritesNothing) {
    CDelayFilter f;
    f.Start();
    StereoBuffer in(16, 1.0f, 1.0f), out(16, 5.0f, 5.0f);
    // With a null right input, Process still returns true but leaves both outputs at their 5.0
    // prefill.
    float* inputs[2] = {in[0].data(), nullptr};
    EXPECT_TRUE(f.Process(inputs, out.At(), 16, false));
    EXPECT_EQ(out[0][15], 5.0f);
    EXPECT_EQ(out[1][15], 5.0f);
}

TEST(DelayFilter, LineSizesStayBounded) {
    CDelayFilter f;
    // Line size is the lag plus one: 1.0 at 44100 gives 4410 + 1 = 4411. Huge delays clamp to
    // kMaxSize, while negative delays, NaN delays and negative rates all give 1.
    f.SetParameter(CDelayFilter::kDelayLeft, 1e12f);
    EXPECT_EQ(f.Line(0).GetSize(), CDelayLine::kMaxSize);
    f.SetParameter(CDelayFilter::kDelayLeft, -2.0f);
    EXPECT_EQ(f.Line(0).GetSize(), 1u);
    f.SetParameter(CDelayFilter::kDelayRight, NAN);
    EXPECT_EQ(f.Line(1).GetSize(), 1u);
    f.SetParameter(CDelayFilter::kDelayRight, 1.0f);
    f.SetSampleRate(-44100);
    EXPECT_EQ(f.Line(1).GetSize(), 1u);
    f.SetSampleRate(44100);
    EXPECT_EQ(f.Line(1).GetSize(), 4411u);
}

TEST(DelayFilter, FollowsTheBlockProtocol) {
    CDelayFilter f;
    // At the default rate, 0.004 gives 19.2 samples, truncated to 19, while 0 gives the minimum of
    // one sample.
    f.SetParameter(CDelayFilter::kDelayLeft, 0.004f);  // 19 samples
    f.SetParameter(CDelayFilter::kDelayRight, 0.0f);   // 1 sample
    f.SetParameter(CDelayFilter::kMix, 0.6f);
    ExpectBlockProtocol(f);
}

TEST(DelayFilter, ProcessDoesNotAllocate) {
    if (!alloc_counter::Supported()) GTEST_SKIP() << "allocation counting unavailable";
    CDelayFilter f;
    f.Start();
    StereoBuffer in = NoiseSignal(512, 0.5f), out(512);
    // Allocations are counted only around Process, after Start has run.
    alloc_counter::Begin();
    f.Process(in.At(), out.At(), 512, false);
    EXPECT_EQ(alloc_counter::End(), 0u);
}
