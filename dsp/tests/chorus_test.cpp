// The layered chorus: parameters, the modulated delay read off a ramp, random re-draws from a
// fixed random source, layer gains, layers activated while running, bounds.
#include "Chorus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "AllocationCounter.h"
#include "RandomSource.h"
#include "StereoPair.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

// A fixed random source: a table of values handed out in turn.
const int kDraws[] = {137, 2512, 999, 250, 1730, 400, 64, 871};
int g_next = 0;
int TableSource() {
    return kDraws[g_next++ % 8];
}
int HalfSource() {
    return 500;
}

class SourceGuard {
public:
    explicit SourceGuard(RandomSourceFn source) : m_previous(SetRandomSource(source)) {
        g_next = 0;
    }
    ~SourceGuard() { SetRandomSource(m_previous); }

private:
    RandomSourceFn m_previous;
};

// x[n] = n on both channels: through a delay of t samples the output is n - t, so the delay of
// every sample can be read off the output.
Stereo Ramp(int frames) {
    Stereo s(frames);
    for (int i = 0; i < frames; ++i) s.left[i] = s.right[i] = static_cast<float>(i);
    return s;
}

struct Settings {
    float layers = 0.0f, delay = 0.2f, feedback = 0.5f, rate = 1.0f, depth = 0.5f;
    float rateRand = 0.0f, depthRand = 0.0f, phase = 0.5f, mix = 1.0f;
};

void Apply(CChorus& c, const Settings& s) {
    const float values[9] = {s.layers,   s.delay,     s.feedback, s.rate, s.depth,
                             s.rateRand, s.depthRand, s.phase,    s.mix};
    for (int i = 0; i < 9; ++i) c.SetParameter(i, values[i]);
}

Stereo ProcessBlock(CChorus& c, Stereo in) {
    Stereo out(static_cast<int>(in.left.size()));
    c.Process(in.Channels(), out.Channels(), static_cast<int>(in.left.size()), false);
    return out;
}

}  // namespace

TEST(Chorus, ParametersAndTexts) {
    SourceGuard guard(&HalfSource);
    CChorus c;
    char text[64];
    c.GetName(text);
    EXPECT_STREQ(text, "Chorus");
    EXPECT_EQ(c.GetID(), FourCC("TDch"));
    ASSERT_EQ(c.GetNumParams(), 9);
    EXPECT_EQ(c.GetActiveLayers(), 2);
    const float defaults[9] = {0.415f, 0.455f, 0.585f, 0.48f, 0.925f, 0.82f, 0.79f, 0.5f, 0.795f};
    const char* names[9] = {"Layers",    "Delay",      "Feedback",    "LFO Rate", "LFO Depth",
                            "Rate Rand", "Depth Rand", "Phase Delay", "Mix"};
    const char* labels[9] = {"", "ms", "", "hz", "ms", "", "", "degrees", ""};
    const char* shown[9] = {"2", "45.5", "17.0", "0.28", "9.25", "82.00", "79.00", "180.0", "59"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(c.GetParameter(i), defaults[i]);
        c.GetParameterName(i, text);
        EXPECT_STREQ(text, names[i]);
        c.GetParameterLabel(i, text);
        EXPECT_STREQ(text, labels[i]);
        c.GetParameterDisplay(i, text);
        EXPECT_STREQ(text, shown[i]) << i;
    }
    std::strcpy(text, "untouched");
    c.GetParameterName(9, text);
    c.GetParameterDisplay(9, text);
    EXPECT_STREQ(text, "untouched");
    c.GetParameterLabel(9, text);
    EXPECT_STREQ(text, "");
}

// Without random spread the LFO is a plain cosine: channel 0's read point is
// base + depth * cos((n + 1) w) at frame n (counted from Reset), channel 1 half a cycle behind,
// and since the line is read before the push the delay is that read point minus 1 (reads closer
// than 2 held at 2). Base = max(delay * rate / 10, depth), depth = P * rate / 100,
// w = 2 pi * 10^(3 P) / 100 / rate.
TEST(Chorus, PlainCosineDelayWithoutSpread) {
    SourceGuard guard(&TableSource);
    struct Case {
        float delay, rate, depth;
    } cases[] = {
        {0.2f, 1.0f, 0.5f},   // 960 +- 240 samples at 10 Hz
        {0.05f, 0.8f, 0.3f},  // 240 +- 144 samples at about 2.5 Hz
        {0.0f, 1.0f, 0.25f},  // base raised to the depth: 120 +- 120, held at 2
    };
    const int frames = 20000;
    for (const Case& k : cases) {
        Settings s;
        s.delay = k.delay;
        s.rate = k.rate;
        s.depth = k.depth;
        CChorus c;
        Apply(c, s);
        c.Reset();
        c.Start();
        const Stereo out = ProcessBlock(c, Ramp(frames));
        const double depth = k.depth * static_cast<double>(kRate) / 100.0;
        const double base = std::max(k.delay * static_cast<double>(kRate) / 10.0, depth);
        const double w = 2.0 * kPi * std::pow(10.0, 3.0 * k.rate) / 100.0 / kRate;
        for (int n = 2000; n < frames; ++n) {
            const double d0 = std::max(base + depth * std::cos((n + 1) * w), 2.0);
            const double d1 = std::max(base + depth * std::cos((n + 1) * w - kPi), 2.0);
            ASSERT_NEAR(out.left[n], n - (d0 - 1.0), 0.01) << "delay " << k.delay << " n " << n;
            ASSERT_NEAR(out.right[n], n - (d1 - 1.0), 0.01) << "delay " << k.delay << " n " << n;
        }
    }
}

// Without spread the LFO is depth * cos(phase), the phase advancing w = 2 pi * rate / sampleRate
// per tick (set-up ticks once). Here w = 2 pi / 100 and channel 1 runs a quarter cycle behind.
// Set-up keeps the running phases unless asked to reset with a channel count other than the last:
// then channel 0 restarts at 0 and channel 1 at -pi / 2.
TEST(ChorusLfo, ResetFlagRestartsThePhasesWhenTheCountChanges) {
    SourceGuard guard(&HalfSource);
    constexpr double kDepth = 10.0, w = 2.0 * kPi / 100.0, offset = kPi / 2.0;
    struct Step {
        int count;
        bool reset;
        int ticksAfter;
        double phase0, phase1;  // expected right after the set-up
    };
    const Step steps[] = {
        {1, false, 29, w, 0.0},                  // first set-up: channel 1 placed at -offset, idle
        {2, false, 10, 31 * w, -offset + w},     // count changed, no reset: phases kept
        {2, true, 0, 42 * w, -offset + 12 * w},  // reset, same count: phases kept
        {1, false, 0, 43 * w, 0.0},              // count changed, no reset: channel 1 idle
        {2, true, 0, w, -offset + w},            // reset, count changed: both restart
        {1, true, 0, w, 0.0},                    // reset, count changed: channel 0 restarts
    };
    CRandomLfo lfo;
    int at = 0;
    for (const Step& step : steps) {
        lfo.Setup(step.count, kDepth, 0.0, 480.0, 0.0, 0.25, 48000.0, step.reset);
        EXPECT_NEAR(lfo.Output(0), kDepth * std::cos(step.phase0), 1e-4) << "step " << at;
        if (step.count == 2)
            EXPECT_NEAR(lfo.Output(1), kDepth * std::cos(step.phase1), 1e-4) << "step " << at;
        for (int i = 0; i < step.ticksAfter; ++i) lfo.Tick();
        ++at;
    }
}

// With spread, channel 0 draws r = (value mod 1000) / 1000 from the source: at set-up a depth
// D (1 - depthRand r) and a rate w (1 - rateRand r); a quarter-cycle later a new depth; at the
// end of each cycle a new rate, and so on. Channel 1 keeps the set-up depth and rate until its
// own cycle ends.
TEST(Chorus, RandomDrawsOncePerCycleFromTheSource) {
    SourceGuard guard(&TableSource);
    Settings s;
    s.rateRand = 0.5f;
    s.depthRand = 0.8f;
    CChorus c;
    Apply(c, s);
    g_next = 0;
    c.Update();  // draws table values 0 (depth) and 1 (rate)
    c.Reset();
    c.Start();
    const int frames = 24000;
    const Stereo out = ProcessBlock(c, Ramp(frames));

    auto r = [](int k) { return (kDraws[k] % 1000) / 1000.0; };
    const double depth = 0.5 * kRate / 100.0, base = 0.2 * kRate / 10.0;
    const double w = 2.0 * kPi * 10.0 / kRate;
    const double depths[3] = {depth * (1 - 0.8 * r(0)), depth * (1 - 0.8 * r(2)),
                              depth * (1 - 0.8 * r(4))};
    const double w0 = w * (1 - 0.5 * r(1)), w1 = w * (1 - 0.5 * r(3));
    // Tick n sees the phase n * w0 before advancing: the depth changes at the first tick past a
    // quarter-cycle, the rate at the first tick at or past a full cycle.
    const int quarter = static_cast<int>(std::floor(kPi / 2 / w0)) + 1;
    const int wrap = static_cast<int>(std::ceil(2 * kPi / w0));
    const double phaseAtWrap = wrap * w0 - 2 * kPi;
    const int quarter2 = wrap + static_cast<int>(std::floor((kPi / 2 - phaseAtWrap) / w1)) + 1;
    ASSERT_LT(quarter2 + 2000, frames);
    for (int n = 2000; n < quarter2 + 2000; ++n) {
        const double phase = n < wrap ? (n + 1) * w0 : phaseAtWrap + (n - wrap + 1) * w1;
        const double dep = n < quarter ? depths[0] : n < quarter2 ? depths[1] : depths[2];
        ASSERT_NEAR(out.left[n], n + 1 - (base + dep * std::cos(phase)), 0.01) << n;
        if (n < wrap) {
            // Channel 1, half a cycle behind, is still in its first cycle.
            const double d1 = base + depths[0] * std::cos((n + 1) * w0 - kPi);
            ASSERT_NEAR(out.right[n], n + 1 - d1, 0.01) << n;
        }
    }
}

TEST(Chorus, LayerGainAndMix) {
    SourceGuard guard(&HalfSource);
    const int frames = 6000;
    Settings s;
    s.feedback = 0.7f;
    CChorus one, four;
    Apply(one, s);
    s.layers = 1.0f;
    Apply(four, s);
    ASSERT_EQ(four.GetActiveLayers(), 4);
    for (CChorus* c : {&one, &four}) {
        c->Reset();  // identical layers: same draws, phases restarted together
        c->Start();
    }
    const Stereo in = Ramp(frames);
    const Stereo a = ProcessBlock(one, in), b = ProcessBlock(four, in);
    for (int n = 0; n < frames; ++n) {
        ASSERT_NEAR(b.left[n], 2.0f * a.left[n], 1e-3f * (1.0f + std::fabs(a.left[n])));  // 4 x 0.5
        ASSERT_NEAR(b.right[n], 2.0f * a.right[n], 1e-3f * (1.0f + std::fabs(a.right[n])));
    }

    CChorus dry;
    s.mix = 0.0f;
    Apply(dry, s);
    dry.Start();
    const Stereo out = ProcessBlock(dry, in);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
}

TEST(Chorus, AccumulateAndInPlaceAgreeWithReplace) {
    SourceGuard guard(&HalfSource);
    const int frames = 5000;
    CChorus reference, accumulating, inPlace;
    for (CChorus* c : {&reference, &accumulating, &inPlace}) c->Start();
    Stereo in = Ramp(frames);
    const Stereo a = ProcessBlock(reference, in);
    Stereo b(frames, 3.0f);
    Stereo src = in;
    accumulating.Process(src.Channels(), b.Channels(), frames, true);
    Stereo c = in;
    inPlace.Process(c.Channels(), c.Channels(), frames, false);
    for (int n = 0; n < frames; ++n) {
        ASSERT_EQ(b.left[n], 3.0f + a.left[n]);
        ASSERT_EQ(b.right[n], 3.0f + a.right[n]);
        ASSERT_EQ(c.left[n], a.left[n]);
        ASSERT_EQ(c.right[n], a.right[n]);
    }
}

TEST(Chorus, LayersAddedWhileRunningGetMemoryOffTheAudioThread) {
    SourceGuard guard(&HalfSource);
    const int frames = 6000;
    Settings s;
    s.layers = 0.3f;  // 2 layers
    CChorus grown, reference;
    Apply(grown, s);
    grown.Start();
    EXPECT_FALSE(grown.GetLayer(2).HasMemory());
    s.layers = 1.0f;
    Apply(grown, s);  // 4 layers now, while started
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(grown.GetLayer(i).HasMemory()) << i;
    Apply(reference, s);
    reference.Start();
    grown.Reset();
    reference.Reset();
    const Stereo in = Ramp(frames);
    Stereo src = in, a(frames);
    alloc_counter::Begin();
    grown.Process(src.Channels(), a.Channels(), frames, false);
    const size_t allocations = alloc_counter::End();
    if (alloc_counter::Supported()) {
        EXPECT_EQ(allocations, 0u);
    }
    const Stereo b = ProcessBlock(reference, in);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);

    grown.Stop();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(grown.GetLayer(i).HasMemory()) << i;
}

TEST(Chorus, OutOfRangeValuesStayBounded) {
    SourceGuard guard(&HalfSource);
    CChorus c;
    const struct {
        float value;
        int layers;
    } cases[] = {{5.0f, 4}, {-3.0f, 1}, {NAN, 1}, {1.0f, 4}, {0.0f, 1}};
    for (const auto& k : cases) {
        c.SetParameter(CChorus::kLayers, k.value);
        EXPECT_EQ(c.GetActiveLayers(), k.layers) << k.value;
    }
    c.SetParameter(CChorus::kDelay, 1e30f);
    c.SetParameter(CChorus::kLfoDepth, -5.0f);
    c.Start();
    Stereo in = Ramp(512);
    Stereo out = ProcessBlock(c, in);
    c.SetSampleRate(0);
    out = ProcessBlock(c, in);
    for (float y : out.left) EXPECT_TRUE(std::isfinite(y));
}

TEST(Chorus, RecoversFromNonFiniteInput) {
    SourceGuard guard(&HalfSource);
    CChorus c;
    Settings s;
    s.layers = 1.0f;
    s.feedback = 1.0f;  // strongest recirculation
    Apply(c, s);
    c.Start();
    Stereo bad(512, 0.25f);
    bad.left[10] = NAN;
    bad.right[20] = INFINITY;
    bad.left[30] = -INFINITY;
    ProcessBlock(c, bad);
    // Well over the one-second lines: nothing non-finite may still circulate.
    for (int block = 0; block < 200; ++block) {
        Stereo in(512);
        for (int i = 0; i < 512; ++i)
            in.left[i] = in.right[i] = std::sin(0.01f * (block * 512 + i));
        const Stereo out = ProcessBlock(c, in);
        for (int i = 0; i < 512; ++i) {
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
                << "block " << block << " frame " << i;
        }
    }
}
