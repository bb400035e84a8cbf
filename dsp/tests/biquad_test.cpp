// CBiQuadFilter: identity and texts, cookbook magnitudes of the eight types, the Nyquist limit,
// and the screening of non-finite, denormal and runaway samples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BiQuadFilter.h"
#include "FilterResponse.h"

namespace {

using iirtest::CookbookResponse;
using iirtest::MeasureGain;

const double kTop = 2394.0151;  // the applied frequency runs up to 10 * kTop Hz

double FrequencyOf(float v) {
    return std::pow(10.0, 1.0 + v * std::log10(kTop));
}
double QOf(float v) {
    return 4.0 / std::pow(2.0, (0.7 - v) * 10.0);
}
double GainOf(float v) {
    return v * 80.0 - 40.0;
}

std::string Text(void (CBiQuadFilter::*getter)(int, char*), CBiQuadFilter& f, int index) {
    char text[64] = "untouched";
    (f.*getter)(index, text);
    return text;
}

TEST(BiQuadFilter, IdentityAndDefaults) {
    CBiQuadFilter f;
    char name[64];
    f.GetName(name);
    EXPECT_STREQ(name, "BiQuad Filter");
    EXPECT_EQ(f.GetID(), FourCC("TDbq"));
    EXPECT_EQ(f.GetNumParams(), 4);
    const float defaults[4] = {0.0f, 0.6f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.GetParameter(i), defaults[i]) << i;

    const char* names[4] = {"Filter", "Frequency", "Q", "Gain"};
    const char* labels[4] = {"", "Hz", "", "dB"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(&CBiQuadFilter::GetParameterName, f, i), names[i]);
        EXPECT_EQ(Text(&CBiQuadFilter::GetParameterLabel, f, i), labels[i]);
    }
    EXPECT_EQ(Text(&CBiQuadFilter::GetParameterName, f, 4), "untouched");
    EXPECT_EQ(Text(&CBiQuadFilter::GetParameterLabel, f, 4), "");
    EXPECT_EQ(Text(&CBiQuadFilter::GetParameterDisplay, f, 4), "untouched");
}

TEST(BiQuadFilter, DisplayTexts) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.0f, "Low Pass"},     {0, 0.125f, "Low Pass"},  // 0.125 * 8 * 0.999 = 0.999
        {0, 0.1875f, "High Pass"}, {0, 0.3125f, "Band Pass"}, {0, 0.4375f, "Notch"},
        {0, 0.5625f, "All Pass"},  {0, 0.6875f, "EQ"},        {0, 0.875f, "Low Shelf"},
        {0, 1.0f, "High Shelf"},   {0, 1.2f, "???"},          {0, -0.2f, "???"},
        {1, 0.6f, "1066"},         {1, 0.5f, "489"},          {1, 0.25f, "69"},
        {2, 0.5f, "1.00"},         {2, 0.0f, "0.03"},         {2, 1.0f, "32.00"},
        {3, 0.5f, "0.0"},          {3, 0.25f, "-20.0"},       {3, 1.0f, "40.0"},
    };
    CBiQuadFilter f;
    for (const Case& c : cases) {
        f.SetParameter(c.index, c.value);
        EXPECT_EQ(Text(&CBiQuadFilter::GetParameterDisplay, f, c.index), c.text)
            << "index " << c.index << " value " << c.value;
    }
}

// Gain measured on a sine against the cookbook response, for every type (bins by the
// parameter 0 value, including the edges 0.875 -> low shelf and 1 -> high shelf).
TEST(BiQuadFilter, MagnitudeOfEveryTypeMatchesTheCookbook) {
    struct Case {
        float type, frequency, q, gain;
        int expectedType;
    };
    const Case cases[] = {
        {0.0625f, 0.6f, 0.55f, 0.5f, 0}, {0.1875f, 0.6f, 0.55f, 0.5f, 1},
        {0.3125f, 0.6f, 0.8f, 0.5f, 2},  {0.3125f, 0.5f, 0.3f, 0.5f, 2},
        {0.4375f, 0.55f, 0.6f, 0.5f, 3}, {0.5625f, 0.6f, 0.5f, 0.5f, 4},
        {0.6875f, 0.6f, 0.6f, 0.65f, 5}, {0.6875f, 0.45f, 0.7f, 0.3f, 5},
        {0.875f, 0.6f, 0.45f, 0.6f, 6},  {0.8125f, 0.5f, 0.5f, 0.35f, 6},
        {1.0f, 0.6f, 0.45f, 0.6f, 7},    {0.9375f, 0.7f, 0.5f, 0.3f, 7},
        {0.0f, 0.35f, 0.7f, 0.5f, 0},
    };
    const double fs = 48000.0;
    for (const Case& c : cases) {
        CBiQuadFilter f;
        f.SetParameter(0, c.type);
        f.SetParameter(1, c.frequency);
        f.SetParameter(2, c.q);
        f.SetParameter(3, c.gain);
        const double f0 = FrequencyOf(c.frequency);
        for (double ratio : {0.3, 0.8, 1.0, 1.25, 3.0}) {
            const double hz = f0 * ratio;
            f.Reset();
            const double expected =
                std::abs(CookbookResponse(c.expectedType, f0, QOf(c.q), GainOf(c.gain), fs, hz));
            EXPECT_NEAR(MeasureGain(f, hz, 8192, 8192), expected, 2e-3 * expected + 2e-4)
                << "type " << c.expectedType << " f0 " << f0 << " at " << hz;
        }
    }
}

TEST(BiQuadFilter, BandPassHasUnityGainAtItsCentreWhateverQ) {
    for (float q : {0.2f, 0.5f, 0.9f}) {
        CBiQuadFilter f;
        f.SetParameter(0, 0.3125f);
        f.SetParameter(2, q);
        EXPECT_NEAR(MeasureGain(f, FrequencyOf(0.6f), 16384, 8192), 1.0, 2e-3) << q;
    }
}

// P1 = 1 asks for 23940 Hz; at 44100 Hz the frequency is limited to 44100 / 2.01. Changing the
// sample rate recomputes the coefficients at once.
TEST(BiQuadFilter, FrequencyIsLimitedBelowNyquist) {
    CBiQuadFilter f;
    f.SetParameter(1, 1.0f);
    f.SetSampleRate(44100);
    const double limit = 44100.0 / 2.01;
    EXPECT_NEAR(limit, 21940.3, 0.01);
    for (double hz : {12000.0, 18000.0, 21000.0}) {
        f.Reset();
        const double expected = std::abs(CookbookResponse(0, limit, 1.0, 0.0, 44100.0, hz));
        EXPECT_NEAR(MeasureGain(f, hz, 4096, 8192), expected, 2e-3 * expected) << hz;
    }
}

// EQ at 0 dB: numerator equals denominator, the signal passes unchanged (to float rounding).
TEST(BiQuadFilter, FlatEqualiserPassesTheSignal) {
    CBiQuadFilter f;
    f.SetParameter(0, 0.6875f);
    const std::vector<float> x = iirtest::Noise(4096, 1.0f);
    std::vector<float> y(x.size());
    iirtest::Run(f, x.data(), nullptr, y.data(), nullptr, static_cast<int>(x.size()));
    for (size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(y[i], x[i], 1e-5f) << i;
}

// Non-finite inputs are read as 0 (the section goes on as if it had been fed 0); denormal
// results become 0.
TEST(BiQuadFilter, ReadsNonFiniteInputsAsZeroAndFlushesDenormals) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {inf, -inf, nan}) {
        float in[8] = {0.5f, -0.25f, 0.75f, bad, 0.3f, -0.6f, 0.1f, 0.2f};
        float zeroed[8] = {0.5f, -0.25f, 0.75f, 0.0f, 0.3f, -0.6f, 0.1f, 0.2f};
        float out[8], ref[8];
        CBiQuadFilter f, g;  // low pass at about 1065 Hz
        iirtest::Run(f, in, nullptr, out, nullptr, 8);
        iirtest::Run(g, zeroed, nullptr, ref, nullptr, 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], ref[i]) << bad << " at " << i;
    }

    CBiQuadFilter flat;  // EQ at 0 dB: b0 = 1, the output is the input
    flat.SetParameter(0, 0.6875f);
    float tiny[2] = {1e-40f, 0.0f}, out[2];
    iirtest::Run(flat, tiny, nullptr, out, nullptr, 2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
}

// A sustained input that drives the result beyond 50 gives 0 for that sample and restarts the
// section from a cleared memory: the low pass (DC gain 1, overshoot about 16 % at Q 1) fed a
// constant 60 rises, runs away, and repeats the same rise.
TEST(BiQuadFilter, RunawayRestartsFromClearedMemory) {
    const int n = 2000;
    std::vector<float> in(n, 60.0f), out(n);
    CBiQuadFilter f;
    iirtest::Run(f, in.data(), nullptr, out.data(), nullptr, n);

    int k = 1;
    while (k < n && out[k] != 0.0f) ++k;
    ASSERT_LT(2 * k + 1, n);
    EXPECT_GT(out[k - 1], 40.0f);  // rising towards the overshoot when it ran away
    for (int i = 0; i < k; ++i) {
        ASSERT_LE(out[i], 50.0f) << i;
        ASSERT_EQ(out[k + 1 + i], out[i]) << i;
    }
    EXPECT_EQ(out[2 * k + 1], 0.0f);
}

}  // namespace
