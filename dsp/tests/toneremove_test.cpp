// CToneRemove: texts, placement of the harmonic sections (count, limit, gains) checked on the
// measured response, the unity section at zero width, and the screening of its section step.
#include "ToneRemove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FilterResponse.h"

namespace {

using iirtest::MeasureGain;

const double kTop = 2394.0151;

std::string Text(void (CToneRemove::*getter)(int, char*), CToneRemove& f, int index) {
    char text[64] = "untouched";
    (f.*getter)(index, text);
    return text;
}

TEST(ToneRemove, IdentityAndTexts) {
    CToneRemove f;
    char name[64];
    f.GetName(name);
    EXPECT_STREQ(name, "Tone Remover");
    EXPECT_EQ(f.GetID(), FourCC("TDtr"));
    EXPECT_EQ(f.GetNumParams(), 4);
    const float defaults[4] = {0.1f, 0.1f, 0.5f, 0.5f};
    const char* names[4] = {"Frequency", "Width", "Cut", "Harmonics"};
    const char* labels[4] = {"Hz", "", "dB", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.GetParameter(i), defaults[i]);
        EXPECT_EQ(Text(&CToneRemove::GetParameterName, f, i), names[i]);
        EXPECT_EQ(Text(&CToneRemove::GetParameterLabel, f, i), labels[i]);
    }
    EXPECT_EQ(Text(&CToneRemove::GetParameterName, f, 4), "untouched");
    EXPECT_EQ(Text(&CToneRemove::GetParameterLabel, f, 4), "");
    EXPECT_EQ(f.GetSectionCount(), 10);  // defaults: 10 harmonics of about 21.8 Hz

    struct Case {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.1f, "21.8"},  {0, 0.5f, "489.9"}, {1, 0.1f, "0.020"},
        {1, 1.0f, "2.000"}, {2, 0.0f, "-40.0"}, {2, 0.5f, "0.0"},
        {3, 0.0f, "1"},     {3, 0.5f, "10"},    {3, 1.0f, "20"},
    };
    for (const Case& c : cases) {
        f.SetParameter(c.index, c.value);
        EXPECT_EQ(Text(&CToneRemove::GetParameterDisplay, f, c.index), c.text)
            << "index " << c.index << " value " << c.value;
    }
}

// Sections at f0, 2 f0, ... below the limit fs / 2 - fs * BW / 12, section i with gain
// G * 0.94 ^ (i + 1); a fundamental at or above the limit gives one section at the limit.
TEST(ToneRemove, PlacesHarmonicSectionsBelowTheLimit) {
    struct Case {
        int rate;
        double f0;
        float width;  // BW = (v * 1.4142135) ^ 2 octaves
        float harmonics;
        int count;         // sections placed
        double firstAt;    // where section 0 sits
        double probes[4];  // measuring frequencies
    };
    const Case cases[] = {
        {48000, 60.0, 0.1f, 1.0f, 20, 60.0, {600.0, 630.0, 1200.0, 1260.0}},
        {44100, 5000.0, 0.1f, 1.0f, 4, 5000.0, {10000.0, 15000.0, 20000.0, 21976.5}},
        {44100, 23000.0, 0.1f, 1.0f, 1, 21976.5, {21976.5, 21000.0, 11000.0, 5000.0}},
        {48000, 300.0, 0.4f, 0.25f, 5, 300.0, {300.0, 1200.0, 1500.0, 1800.0}},
    };
    const float cut = 0.0f;  // -40 dB
    for (const Case& c : cases) {
        CToneRemove f;
        f.SetSampleRate(c.rate);
        const float p0 = static_cast<float>(iirtest::FrequencyParam(c.f0, kTop));
        f.SetParameter(0, p0);
        f.SetParameter(1, c.width);
        f.SetParameter(2, cut);
        f.SetParameter(3, c.harmonics);
        ASSERT_EQ(f.GetSectionCount(), c.count) << c.f0;

        const double f0 = std::pow(10.0, 1.0 + p0 * std::log10(kTop));
        const double w = c.width * 1.4142135;
        const double bw = w * w;
        for (double hz : c.probes) {
            std::complex<double> h = 1.0;
            double g = -40.0;
            for (int i = 0; i < c.count; ++i) {
                g *= 0.94;
                const double at = i == 0 ? c.firstAt : f0 * (i + 1);
                h *= iirtest::PeakingBandwidthResponse(at, bw, g, c.rate, hz);
            }
            const double expected = std::abs(h);
            f.Reset();
            EXPECT_NEAR(MeasureGain(f, hz, 48000, 16384), expected, 2e-3 * expected + 1e-4)
                << "f0 " << c.f0 << " at " << hz;
        }
    }
}

TEST(ToneRemove, OutOfRangeHarmonicsStayWithinTheSections) {
    CToneRemove f;
    f.SetParameter(1, 0.3f);
    for (float v : {3.0f, 100.0f, -1.0f, -0.01f}) {
        f.SetParameter(3, v);
        EXPECT_EQ(f.GetSectionCount(), v > 1.0f ? 20 : 1) << v;
        const std::vector<float> x = iirtest::Noise(1024, 0.5f);
        std::vector<float> y(x.size());
        iirtest::Run(f, x.data(), x.data(), y.data(), nullptr, 1024);
        for (float s : y) ASSERT_TRUE(std::isfinite(s));
    }
}

// At 0 dB every section is flat (gain 1 at and between the harmonics).
TEST(ToneRemove, ZeroDecibelsIsTransparent) {
    CToneRemove f;
    f.SetParameter(0, static_cast<float>(iirtest::FrequencyParam(60.0, kTop)));
    f.SetParameter(3, 1.0f);
    for (double hz : {60.0, 90.0, 600.0, 1200.0, 5000.0}) {
        f.Reset();
        EXPECT_NEAR(MeasureGain(f, hz, 48000, 16384), 1.0, 1e-3) << hz;
    }
}

// At zero width the sections' poles would sit on the unit circle (as they would for a width so
// small that the stored pole radius rounds to 1): every section is exactly unity instead, so the
// output is the input and nothing rings on after the input stops.
TEST(ToneRemove, ZeroWidthSectionsAreUnity) {
    const int n = 48000;
    std::vector<float> x = iirtest::Noise(n, 0.9f);
    x.resize(2 * n, 0.0f);  // a second of noise, then a second of silence
    struct Case {
        float width, cut;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1e-4f, 0.0f}, {1e-4f, 1.0f}};
    for (const Case& c : cases) {
        CToneRemove f;
        f.SetParameter(0, static_cast<float>(iirtest::FrequencyParam(60.0, kTop)));
        f.SetParameter(1, c.width);
        f.SetParameter(2, c.cut);
        f.SetParameter(3, 1.0f);
        std::vector<float> y(x.size());
        iirtest::Run(f, x.data(), nullptr, y.data(), nullptr, static_cast<int>(x.size()));
        for (size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(y[i], x[i]) << "width " << c.width << " cut " << c.cut << " at " << i;
        }
    }
}

// The tone remover's section step: the input is not screened, the runaway limit is 100 and a
// runaway clears x1 and y1 only.
TEST(ToneRemove, SectionStepScreensItsOutputOnly) {
    CToneRemove flat;  // one flat section at about 21.8 Hz (b0 = 1, b = a)
    flat.SetParameter(3, 0.0f);
    ASSERT_EQ(flat.GetSectionCount(), 1);

    // 80 passes (the biquad's limit is 50); 1000 runs away, and so does the next result
    // (b1 * 1000), after which the memory is clear: a unit impulse then gives a fresh response.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float in[16] = {80.0f, 0, 0, 0, 1000.0f, 0, 0, 0, nan, 0, 0, 0, 0, 1.0f, 0, 0};
    float out[16];
    iirtest::Run(flat, in, nullptr, out, nullptr, 16);
    EXPECT_EQ(out[0], 80.0f);
    for (int i = 4; i < 13; ++i) EXPECT_EQ(out[i], 0.0f) << i;  // NaN at 8 spoils 8, 9 and 10

    CToneRemove fresh;
    fresh.SetParameter(3, 0.0f);
    float impulse[3] = {1.0f, 0, 0}, ref[3];
    iirtest::Run(fresh, impulse, nullptr, ref, nullptr, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[13 + i], ref[i]) << i;
}

}  // namespace
