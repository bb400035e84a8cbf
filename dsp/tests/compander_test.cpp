// The compander: static gain curve on constant-level signals, transparency of the defaults,
// look-ahead delay, parameter texts and the block protocol.
#include "Compander.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "AllocationCounter.h"
#include "FilterIdentity.h"
#include "StereoBuffer.h"

namespace {
double ToDb(double level) {
    return 20.0 * std::log10(level);
}

// A square wave of the given peak level in dBFS on both channels.
StereoBuffer Square(int frames, double dBFS) {
    const float a = static_cast<float>(std::pow(10.0, dBFS / 20.0));
    StereoBuffer b(frames);
    for (int i = 0; i < frames; ++i) b[0][i] = b[1][i] = (i / 50) % 2 ? -a : a;
    return b;
}

// Peak output level in dBFS of channel c over the last `tail` frames.
double TailPeakDb(const StereoBuffer& out, int c, int tail) {
    float peak = 0.0f;
    for (int i = out.Frames() - tail; i < out.Frames(); ++i)
        peak = std::max(peak, std::fabs(out[c][i]));
    return ToDb(peak);
}
}  // namespace

TEST(Compander, IdentityNamesAndDefaults) {
    CCompander c;
    ExpectFilterIdentity(c, "Compander", "TDcp",
                         {{"Pre Gain", "dB", 0.5f},
                          {"Compress", "Ratio", 0.0f},
                          {"Threshold", "dB", 0.8f},
                          {"Expand", "Ratio", 0.0f},
                          {"Threshold", "dB", 0.4f},
                          {"Attack", "ms", 0.02f},
                          {"Release", "ms", 0.04f},
                          {"Smoothing", nullptr, 0.5f},
                          {"Post Gain", "dB", 0.5f},
                          {"Delay", "ms", 0.0f}});
}

TEST(Compander, DisplayTexts) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.5f, "0.0"},        {0, 1.0f, "24.0"},       {8, 0.0f, "-24.0"},  {1, 0.0f, "1.00:1"},
        {1, 1.0f, "10000.00:1"}, {3, 1.0f, "1:10000.00"}, {3, 0.5f, "1:2.00"}, {2, 0.8f, "-20"},
        {4, 0.4f, "-60"},        {5, 0.02f, "0.20"},      {6, 0.04f, "4.00"},  {7, 0.5f, "0.50"},
        {9, 1.0f, "20.0"},
    };
    for (const Case& k : cases) {
        CCompander c;
        c.SetParameter(k.index, k.value);
        char text[64] = "";
        c.GetParameterDisplay(k.index, text);
        EXPECT_STREQ(text, k.text) << k.index << " at " << k.value;
    }
}

TEST(Compander, CompressionThresholdNeverBelowExpansionThreshold) {
    CCompander c;
    c.SetParameter(CCompander::kCompressThreshold, 0.3f);  // below the expansion threshold 0.4
    EXPECT_FLOAT_EQ(c.GetParameter(CCompander::kCompressThreshold), 0.4f);
    c.SetParameter(CCompander::kCompressThreshold, 0.9f);
    EXPECT_FLOAT_EQ(c.GetParameter(CCompander::kCompressThreshold), 0.9f);
}

// Output level of a constant-level square wave once the envelope has settled. Expected values
// worked out by hand from the curve: above the compression threshold T the level L maps to
// T + (L - T) * slope, below the expansion threshold E to E + (L - E) * ratio, then the make-up
// gain -(1 - slope) * T * 0.8 and the pre and post gains apply.
TEST(Compander, StaticCurveOnConstantLevels) {
    struct Case {
        const char* what;
        float pre, compress, threshold, expand, expandThreshold, post;
        double inDb, outDb;
    };
    const Case cases[] = {
        {"defaults are transparent", 0.5f, 0, 0.8f, 0, 0.4f, 0.5f, -20, -20},
        {"defaults, quiet", 0.5f, 0, 0.8f, 0, 0.4f, 0.5f, -45, -45},
        // T = -20: -20 stays, make-up +16.
        {"infinite ratio at the threshold", 0.5f, 1, 0.8f, 0, 0.4f, 0.5f, -20, -4},
        {"infinite ratio above", 0.5f, 1, 0.8f, 0, 0.4f, 0.5f, -6, -4},
        {"infinite ratio below", 0.5f, 1, 0.8f, 0, 0.4f, 0.5f, -30, -14},
        // slope 0.5, T = -30: -10 -> -20, make-up +12.
        {"2:1 above", 0.5f, 0.5f, 0.7f, 0, 0.4f, 0.5f, -10, -8},
        // ratio 1 / 0.5005 = 1.998002, E = -40: -50 -> -40 - 10 * 1.998002.
        {"expansion below", 0.5f, 0, 0.8f, 0.5f, 0.6f, 0.5f, -50, -59.98002},
        // pre +12: -26 -> -14 -> -20, make-up +16, post -12.
        {"pre and post gain", 0.75f, 1, 0.8f, 0, 0.4f, 0.25f, -26, -16},
    };
    for (const Case& k : cases) {
        CCompander c;
        const float values[10] = {k.pre, k.compress, k.threshold, k.expand, k.expandThreshold,
                                  0.02f, 0.04f,      0.5f,        k.post,   0.0f};
        for (int i = 0; i < 10; ++i) c.SetParameter(i, values[i]);
        c.Start();
        StereoBuffer in = Square(48000, k.inDb), out(48000);
        ProcessInBlocks(c, in, out, 512);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(TailPeakDb(out, ch, 4800), k.outDb, 0.01) << k.what;
    }
}

TEST(Compander, DefaultsPassEverySampleUnchanged) {
    CCompander c;
    c.Start();
    StereoBuffer in = NoiseSignal(4096, 0.9f), out(4096);
    ProcessInBlocks(c, in, out, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < in.Frames(); ++i)
            ASSERT_NEAR(out[ch][i], in[ch][i], 2e-6f * std::fabs(in[ch][i]) + 1e-9f) << i;
}

TEST(Compander, LookAheadDelaysTheSignalPath) {
    // Line size int(v * rate * 0.02) + 1; the look-ahead is two less, or none.
    struct Case {
        float delay;
        int rate;
        int lag;
    };
    const Case cases[] = {{0.0f, 48000, 0},
                          {0.5f, 48000, 479},
                          {1.0f, 48000, 959},
                          {1.0f, 44100, 881},
                          {0.001f, 48000, 0}};
    for (const Case& k : cases) {
        CCompander c;
        c.SetSampleRate(k.rate);
        c.SetParameter(CCompander::kDelay, k.delay);
        c.Start();
        StereoBuffer in(2048), out(2048);
        in[0][0] = in[1][0] = 0.5f;
        ProcessInBlocks(c, in, out, 512);
        for (int i = 0; i < 2048; ++i) {
            if (i == k.lag)
                ASSERT_NEAR(out[0][i], 0.5f, 1e-5f) << k.delay;
            else
                ASSERT_EQ(out[0][i], 0.0f) << k.delay << " at " << i;
        }
    }
}

TEST(Compander, SilentUntilStartedAndAfterStop) {
    CCompander c;
    StereoBuffer in(256, 0.5f, 0.5f), out(256, 1.0f, 1.0f);
    c.Process(in.At(), out.At(), 256, false);
    EXPECT_TRUE(std::all_of(out[0].begin(), out[0].end(), [](float x) { return x == 0.0f; }));
    c.Start();
    c.Process(in.At(), out.At(), 256, false);
    EXPECT_NE(out[0][255], 0.0f);
    c.Stop();
    c.Process(in.At(), out.At(), 256, false);
    EXPECT_EQ(out[0][255], 0.0f);
}

TEST(Compander, ResetRestartsFromSilence) {
    CCompander fresh, used;
    fresh.SetParameter(CCompander::kCompress, 0.7f);
    used.SetParameter(CCompander::kCompress, 0.7f);
    used.SetParameter(CCompander::kDelay, 0.3f);
    fresh.SetParameter(CCompander::kDelay, 0.3f);
    fresh.Start();
    used.Start();
    StereoBuffer loud = NoiseSignal(3000, 1.0f, 7), scratch(3000);
    ProcessInBlocks(used, loud, scratch, 512);
    EXPECT_TRUE(used.Reset());
    StereoBuffer in = NoiseSignal(3000, 0.3f), a(3000), b(3000);
    ProcessInBlocks(fresh, in, a, 512);
    ProcessInBlocks(used, in, b, 512);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
}

TEST(Compander, DelayLineSizesStayBounded) {
    CCompander c;
    c.SetParameter(CCompander::kDelay, 1e12f);
    EXPECT_EQ(c.Line(0).GetSize(), CDelayLine::kMaxSize);
    c.SetParameter(CCompander::kDelay, -3.0f);
    EXPECT_EQ(c.Line(0).GetSize(), 1u);
    c.SetParameter(CCompander::kDelay, NAN);
    EXPECT_EQ(c.Line(1).GetSize(), 1u);
    c.SetParameter(CCompander::kDelay, 1.0f);
    c.SetSampleRate(-48000);
    EXPECT_EQ(c.Line(0).GetSize(), 1u);
    c.SetSampleRate(48000);
    EXPECT_EQ(c.Line(0).GetSize(), 961u);
}

TEST(Compander, DeepExpansionPutsOutNoDenormals) {
    // Below an expansion threshold of -10 dB a quiet signal (level at the -60 dB floor) leaves
    // the curve at (ratio * -50 - 10) dB: for ratios of about 14 to 18 that lands the gain, and
    // the output, among the float denormals (1e-38 .. 1e-45).
    for (float expand : {0.925f, 0.93f, 0.935f, 0.94f, 0.945f}) {
        CCompander c;
        c.SetParameter(CCompander::kCompressThreshold, 0.95f);
        c.SetParameter(CCompander::kExpandThreshold, 0.9f);
        c.SetParameter(CCompander::kExpand, expand);
        c.Start();
        StereoBuffer in = NoiseSignal(9600, 0.001f, 3), out(9600);
        ProcessInBlocks(c, in, out, 512);
        for (int ch = 0; ch < 2; ++ch) {
            for (float y : out[ch])
                ASSERT_TRUE(y == 0.0f || std::fabs(y) >= FLT_MIN) << expand << ": " << y;
        }
    }
}

TEST(Compander, FollowsTheBlockProtocol) {
    CCompander c;
    c.SetParameter(CCompander::kCompress, 0.8f);
    c.SetParameter(CCompander::kDelay, 0.2f);
    ExpectBlockProtocol(c);
}

TEST(Compander, ProcessDoesNotAllocate) {
    if (!alloc_counter::Supported()) GTEST_SKIP() << "allocation counting unavailable";
    CCompander c;
    c.SetParameter(CCompander::kDelay, 1.0f);
    c.Start();
    StereoBuffer in = NoiseSignal(512, 0.5f), out(512);
    alloc_counter::Begin();
    c.Process(in.At(), out.At(), 512, false);
    EXPECT_EQ(alloc_counter::End(), 0u);
}
