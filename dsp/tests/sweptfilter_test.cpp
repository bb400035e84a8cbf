// CMultiFilter and CSteroidFilter: texts, the static section at magnitude 0, mix, stages and
// feedback checked on measured responses, the LFO's cycle length and channel offset, the random
// shape's changes, and the bounded phase.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include "FilterResponse.h"
#include "MultiFilter.h"
#include "RandomSource.h"
#include "SteroidFilter.h"

namespace {

using iirtest::CookbookResponse;
using iirtest::MeasureGain;

const double kTop = 2398.8005;  // the centre frequency runs up to 10 * kTop Hz
const double kPi = 3.14159265358979323846;

double CentreOf(float v) {
    return std::pow(10.0, 1.0 + v * std::log10(kTop));
}
double QOf(float v) {
    return 4.0 / std::pow(2.0, (0.7 - v) * 10.0);
}
// LFO steps per sample as the filters compute it (float, then stored as double).
double IncrementOf(float rate, int fs) {
    return static_cast<float>(std::pow(10.0f, 3.0f * rate) / 50.0f * 16.0f / fs);
}

// A random source of the tests' own: counts its calls and answers from a fixed list.
int g_calls = 0;
std::vector<int> g_answers = {0};
int FixedSource() {
    const int v = g_answers[g_calls % g_answers.size()];
    ++g_calls;
    return v;
}

class SweptFilter : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = SetRandomSource(&FixedSource);
        g_calls = 0;
        g_answers = {0};
    }
    void TearDown() override { SetRandomSource(m_previous); }

private:
    RandomSourceFn m_previous = nullptr;
};

std::string Text(CFilter& f, void (CFilter::*getter)(int, char*), int index) {
    char text[64] = "untouched";
    (f.*getter)(index, text);
    return text;
}

TEST_F(SweptFilter, IdentityAndTexts) {
    CMultiFilter m;
    CSteroidFilter s;
    char name[64];
    m.GetName(name);
    EXPECT_STREQ(name, "Multi Filter");
    s.GetName(name);
    EXPECT_STREQ(name, "Steroid Filter");
    EXPECT_EQ(m.GetID(), FourCC("TDmf"));
    EXPECT_EQ(s.GetID(), FourCC("TDsf"));
    ASSERT_EQ(m.GetNumParams(), 9);
    ASSERT_EQ(s.GetNumParams(), 11);

    const char* names[11] = {"Filter",    "Frequency", "Q",      "Gain",     "LFO", "Rate",
                             "Magnitude", "Phase",     "Stages", "Feedback", "Mix"};
    const char* labels[11] = {"", "Hz", "", "dB", "", "Hz", "dB", "Degrees", "", "", "Wet / Dry"};
    const float defaults[11] = {0, 0.6f, 0.5f, 0.5f, 0, 0.5f, 0, 0.5f, 0.25f, 0.3f, 1};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Text(s, &CFilter::GetParameterName, i), names[i]);
        EXPECT_EQ(Text(s, &CFilter::GetParameterLabel, i), labels[i]);
        EXPECT_EQ(s.GetParameter(i), defaults[i]);
        const int mi = i < 8 ? i : i == 10 ? 8 : -1;  // the multi filter has no 8 and 9
        if (mi < 0) continue;
        EXPECT_EQ(Text(m, &CFilter::GetParameterName, mi), names[i]);
        EXPECT_EQ(Text(m, &CFilter::GetParameterLabel, mi), labels[i]);
        EXPECT_EQ(m.GetParameter(mi), defaults[i]);
    }
    EXPECT_EQ(Text(m, &CFilter::GetParameterName, 9), "untouched");
    EXPECT_EQ(Text(m, &CFilter::GetParameterLabel, 9), "");
    EXPECT_EQ(Text(s, &CFilter::GetParameterName, 11), "untouched");
    EXPECT_EQ(Text(s, &CFilter::GetParameterLabel, -1), "");

    struct Case {
        CFilter* filter;
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {&m, 0, 0.0f, "Low P"},     {&m, 0, 0.125f, "Low P"}, {&m, 0, 0.875f, "Low Sh"},
        {&m, 0, 1.0f, "High Sh"},   {&m, 0, 1.2f, "???"},     {&m, 1, 0.6f, "1066"},
        {&m, 2, 0.5f, "1.00"},      {&m, 3, 0.25f, "-20.00"}, {&m, 4, 0.0f, "Sine"},
        {&m, 4, 0.25f, "Triangle"}, {&m, 4, 0.5f, "Saw"},     {&m, 4, 0.7f, "Square"},
        {&m, 4, 1.0f, "Random"},    {&m, 4, 1.5f, "???"},     {&m, 5, 0.5f, "0.63"},
        {&m, 5, 1.0f, "20.00"},     {&m, 6, 0.5f, "50.00"},   {&m, 7, 0.5f, "180.00"},
        {&m, 8, 1.0f, "100"},       {&m, 8, 0.5f, "0"},       {&m, 8, 0.0f, "-100"},
        {&s, 7, 0.5f, "90.00"},     {&s, 8, 0.0f, "1"},       {&s, 8, 0.25f, "2"},
        {&s, 8, 1.0f, "8"},         {&s, 9, 0.3f, "0.30"},    {&s, 10, 0.25f, "-50"},
    };
    for (const Case& c : cases) {
        c.filter->SetParameter(c.index, c.value);
        EXPECT_EQ(Text(*c.filter, &CFilter::GetParameterDisplay, c.index), c.text)
            << "index " << c.index << " value " << c.value;
    }
}

// "Magnitude" 0: all 16 entries are the section at the centre frequency; type = int(v * 8), so
// 0.125 is already the high pass and 1 the high shelf.
TEST_F(SweptFilter, MagnitudeZeroIsTheCookbookSectionAtTheCentre) {
    struct Case {
        float type, frequency, q, gain;
        int expectedType;
    };
    const Case cases[] = {
        {0.0f, 0.6f, 0.55f, 0.5f, 0}, {0.125f, 0.6f, 0.55f, 0.5f, 1}, {0.3f, 0.55f, 0.6f, 0.5f, 2},
        {0.4f, 0.6f, 0.6f, 0.5f, 3},  {0.55f, 0.6f, 0.5f, 0.5f, 4},   {0.65f, 0.6f, 0.6f, 0.7f, 5},
        {0.8f, 0.5f, 0.5f, 0.35f, 6}, {1.0f, 0.6f, 0.45f, 0.6f, 7},
    };
    for (const Case& c : cases) {
        CMultiFilter f;
        f.SetParameter(0, c.type);
        f.SetParameter(1, c.frequency);
        f.SetParameter(2, c.q);
        f.SetParameter(3, c.gain);
        f.SetParameter(5, 1.0f);  // the LFO runs, but at magnitude 0 it moves nothing
        const double f0 = CentreOf(c.frequency);
        for (double ratio : {0.3, 1.0, 3.0}) {
            const double hz = f0 * ratio;
            f.Reset();
            const double expected = std::abs(
                CookbookResponse(c.expectedType, f0, QOf(c.q), c.gain * 80.0 - 40.0, 48000, hz));
            for (int channel = 0; channel < 2; ++channel) {
                EXPECT_NEAR(MeasureGain(f, hz, 8192, 8192, channel), expected,
                            2e-3 * expected + 2e-4)
                    << "type " << c.expectedType << " at " << hz << " channel " << channel;
            }
        }
    }
}

// out = y * mix + x * (1 - mix); the phaser's cascade of N sections with feedback f around it
// is H^N / (1 - f z^-1 H^N).
TEST_F(SweptFilter, MixStagesAndFeedback) {
    struct Case {
        bool steroid;
        float type, stages, feedback, mix;
        int sections;
    };
    const Case cases[] = {
        {false, 0.0f, 0, 0, 0.5f, 1},       {false, 0.55f, 0, 0, 0.3f, 1},
        {true, 0.0f, 0.0f, 0, 1, 1},        {true, 0.0f, 0.25f, 0, 1, 2},
        {true, 0.0f, 1.0f, 0, 1, 8},        {true, 0.0f, 0.25f, 0.3f, 1, 2},
        {true, 0.55f, 0.5f, 0.5f, 0.6f, 4}, {true, 0.55f, 0.125f, 1.0f, 1, 1},
    };
    const float centre = 0.6f;
    for (const Case& c : cases) {
        CMultiFilter multi;
        CSteroidFilter steroid;
        CFilter& f = c.steroid ? static_cast<CFilter&>(steroid) : multi;
        f.SetParameter(0, c.type);
        f.SetParameter(1, centre);
        f.SetParameter(c.steroid ? 10 : 8, c.mix);
        if (c.steroid) {
            f.SetParameter(8, c.stages);
            f.SetParameter(9, c.feedback);
        }
        const int type = static_cast<int>(c.type * 8);
        const double fb = c.feedback * 0.95;
        for (double hz : {300.0, 1000.0, 2500.0}) {
            const std::complex<double> h =
                std::pow(CookbookResponse(type, CentreOf(centre), 1.0, 0.0, 48000, hz), c.sections);
            const std::complex<double> delay = std::polar(1.0, -2.0 * kPi * hz / 48000);
            const std::complex<double> wet = h / (1.0 - fb * delay * h);
            const double expected = std::abs(wet * double(c.mix) + (1.0 - c.mix));
            EXPECT_NEAR(MeasureGain(f, hz, 16384, 8192), expected, 2e-3 * expected + 2e-4)
                << (c.steroid ? "steroid" : "multi") << " sections " << c.sections << " at " << hz;
            f.Reset();
        }
    }
}

TEST_F(SweptFilter, MixZeroPassesTheInputUnchanged) {
    const std::vector<float> x = iirtest::Noise(2048, 1.0f);
    CMultiFilter m;
    CSteroidFilter s;
    for (CFilter* f : {static_cast<CFilter*>(&m), static_cast<CFilter*>(&s)}) {
        f->SetParameter(6, 1.0f);
        f->SetParameter(5, 1.0f);
        f->SetParameter(f == &m ? 8 : 10, 0.0f);
        std::vector<float> y0(x.size()), y1(x.size());
        iirtest::Run(*f, x.data(), x.data(), y0.data(), y1.data(), 2048);
        EXPECT_EQ(y0, x);
        EXPECT_EQ(y1, x);
    }
}

// A square LFO switches a low pass between 8 and 1/8 times its centre: a 2 kHz tone falls
// silent once per cycle. At 48000 Hz and "Rate" 0.5 a cycle is 16 / (16 * 0.632 / 48000),
// about 75,895 samples; channel 1 runs "Phase" * 16 steps ahead in the multi filter and
// "Phase" * 8 steps ahead in the phaser.
TEST_F(SweptFilter, SweepCycleAndChannelOffset) {
    struct Case {
        bool steroid;
        float phase;
        double aheadSteps;
    };
    const Case cases[] = {
        {false, 0.5f, 8.0}, {false, 0.25f, 4.0}, {true, 0.5f, 4.0}, {true, 0.25f, 2.0}};
    const double cycle = 16.0 / IncrementOf(0.5f, 48000);
    EXPECT_NEAR(cycle, 75895.0, 1.0);
    for (const Case& c : cases) {
        CMultiFilter multi;
        CSteroidFilter steroid;
        CFilter& f = c.steroid ? static_cast<CFilter&>(steroid) : multi;
        f.SetParameter(1, static_cast<float>(iirtest::FrequencyParam(1000.0, kTop)));
        f.SetParameter(4, 0.7f);  // square
        f.SetParameter(6, 1.0f);
        f.SetParameter(7, c.phase);
        if (c.steroid) {
            f.SetParameter(8, 0.0f);
            f.SetParameter(9, 0.0f);
        }
        std::vector<double> left, right;
        iirtest::TrackAmplitude(f, 2000.0, static_cast<int>(3.2 * cycle), left, right);

        const double fall0 = iirtest::FallsBelow(left, 0.5, 1000);
        const double fall1 = iirtest::FallsBelow(left, 0.5, static_cast<int>(fall0) + 1000);
        const double fall2 = iirtest::FallsBelow(left, 0.5, static_cast<int>(fall1) + 1000);
        ASSERT_GT(fall2, 0.0);
        // Within a few samples: the tone's phase at the crossing differs from cycle to cycle.
        EXPECT_NEAR(fall1 - fall0, cycle, 6.0);
        EXPECT_NEAR(fall2 - fall1, cycle, 6.0);
        // Entry 7 -> 8 (high to low) starts at phase 7, so channel 0 first falls in step 7.
        EXPECT_GT(fall0, 7.0 / 16.0 * cycle);
        EXPECT_LT(fall0, 8.0 / 16.0 * cycle + 200.0);

        const double ahead = c.aheadSteps / 16.0 * cycle;
        const double right1 =
            iirtest::FallsBelow(right, 0.5, static_cast<int>(fall1 - ahead) - 1000);
        EXPECT_NEAR(fall1 - right1, ahead, 6.0) << (c.steroid ? "steroid" : "multi");
    }
}

// The random shape: Reset draws each channel's next entry; the entries change at the first
// whole step after Reset and then every 16 whole steps (once per cycle), each change drawing one
// new entry per channel. The sweep glides from entry to entry of the saw table.
TEST_F(SweptFilter, RandomShapeChangesOncePerCycle) {
    CMultiFilter f;
    EXPECT_EQ(g_calls, 2);  // Reset at construction
    f.SetParameter(4, 1.0f);
    f.SetParameter(5, 1.0f);  // 20 Hz: 150 samples per step
    f.SetParameter(6, 1.0f);
    EXPECT_EQ(g_calls, 2);

    const double inc = IncrementOf(1.0f, 48000);
    std::vector<int> expected;  // frames whose phase crosses 1, 17, 33
    double phase = 0.0;
    for (int n = 0, target = 1; n < 5000; ++n) {
        phase += inc;
        if (phase >= target) {
            expected.push_back(n);
            target += 16;
        }
    }
    ASSERT_EQ(expected.size(), 3u);

    std::vector<int> changes;
    float x = 0.0f, y = 0.0f;
    float* in[2] = {&x, &x};
    float* out[2] = {&y, &y};
    for (int n = 0; n < 5000; ++n) {
        const int before = g_calls;
        f.Process(in, out, 1, false);
        if (g_calls != before) {
            EXPECT_EQ(g_calls - before, 2) << n;
            changes.push_back(n);
        }
    }
    EXPECT_EQ(changes, expected);
}

// With every draw 15 the sweep glides from entry 0 to entry 15 during the first step, then
// stays at entry 15 (saw value 0.875): a static section at fc * 8 ^ 0.875. With every draw 0 it
// stays at entry 0 (value -1): fc / 8.
TEST_F(SweptFilter, RandomShapeUsesTheDrawnEntries) {
    for (int draw : {15, 0}) {
        g_answers = {draw};
        CMultiFilter f;
        f.SetParameter(1, 0.5f);
        f.SetParameter(4, 1.0f);
        f.SetParameter(5, 1.0f);
        f.SetParameter(6, 1.0f);
        const double fc = CentreOf(0.5f) * std::pow(8.0, draw == 15 ? 0.875 : -1.0);
        for (double hz : {fc / 2, fc, fc * 2}) {
            const double expected = std::abs(CookbookResponse(0, fc, 1.0, 0.0, 48000, hz));
            EXPECT_NEAR(MeasureGain(f, hz, 4096, 8192, 1), expected, 2e-3 * expected + 2e-4)
                << "draw " << draw << " at " << hz;
        }
    }
}

// The phase stays within one cycle: after n frames it is n * increment modulo 16, and even an
// absurd rate (far beyond the parameter range) neither overflows it nor leaves the table.
TEST_F(SweptFilter, PhaseStaysWithinOneCycle) {
    CMultiFilter m;
    CSteroidFilter s;
    for (CSweptFilter* f : {static_cast<CSweptFilter*>(&m), static_cast<CSweptFilter*>(&s)}) {
        f->SetParameter(5, 1.0f);
        f->SetParameter(6, 1.0f);
        const int n = 48000 * 3 + 17;
        std::vector<float> x(n, 0.25f), y(n);
        iirtest::Run(*f, x.data(), x.data(), y.data(), y.data(), n);
        const double expected = std::fmod(n * IncrementOf(1.0f, 48000), 16.0);
        EXPECT_NEAR(f->GetLfoPhase(), expected, 1e-6);

        for (float shape : {0.0f, 1.0f}) {
            f->SetParameter(4, shape);
            f->SetParameter(5, 4.0f);  // 2e10 Hz: about 6.7e6 steps per sample
            iirtest::Run(*f, x.data(), x.data(), y.data(), y.data(), 4096);
            EXPECT_GE(f->GetLfoPhase(), 0.0);
            EXPECT_LT(f->GetLfoPhase(), 16.0);
            for (int i = 0; i < 4096; ++i) ASSERT_TRUE(std::isfinite(y[i])) << i;
        }
    }
}

// Inputs are not screened: a non-finite sample reaches the dry part and the section memory, the
// section's results are flushed to 0 while it is there, and the filter then recovers.
TEST_F(SweptFilter, RecoversFromNonFiniteInput) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {inf, nan}) {
        CMultiFilter m;
        CSteroidFilter s;
        for (CFilter* f : {static_cast<CFilter*>(&m), static_cast<CFilter*>(&s)}) {
            std::vector<float> x = iirtest::Noise(4096, 0.5f);
            x[100] = bad;
            std::vector<float> y(x.size());
            iirtest::Run(*f, x.data(), nullptr, y.data(), nullptr, 4096);
            for (int i = 0; i < 4096; ++i) {
                if (i == 100) continue;
                ASSERT_TRUE(std::isfinite(y[i])) << i;
            }
            EXPECT_GT(std::fabs(y[4000]), 0.0f);
        }
    }
}

}  // namespace
