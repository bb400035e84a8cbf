// Every filter built on the cookbook sections at the bottom of its frequency range, at every
// sample rate a host may set: the level of a tone stays where the analogue prototype puts it,
// and the output dies away after the input stops. At 176.4 to 384 kHz a section of a few tens
// of hertz has its poles so close to z = 1 that float coefficients cannot hold them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BiQuadFilter.h"
#include "FilterResponse.h"
#include "MultiFilter.h"
#include "SteroidFilter.h"
#include "ToneRemove.h"

namespace {

const int kRates[] = {8000, 48000, 176400, 192000, 352800, 384000};
const int kHighRates[] = {176400, 192000, 352800, 384000};

double QOf(float v) {
    return 4.0 / std::pow(2.0, (0.7 - v) * 10.0);
}
double GainDbOf(float v) {
    return v * 80.0 - 40.0;
}

// One filter set up at the bottom of its frequency knob (10 Hz), with the response its design
// gives in exact arithmetic.
struct Case {
    std::string name;
    std::function<CFilter*()> make;
    std::function<double(double fs, double f)> expected;
    double decaySeconds;  // time constant of the slowest pole of the design
};

// Eight time constants settle a tone to 0.03 %, or near enough to read its level within 0.1 dB.
double SettleSeconds(const Case& c) {
    return std::fmin(std::fmax(8.0 * c.decaySeconds, 0.25), 1.5);
}
// Twelve time constants of silence, within bounds.
double SilenceSeconds(const Case& c) {
    return std::fmin(std::fmax(12.0 * c.decaySeconds, 0.25), 3.0);
}

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr double kW0 = kTwoPi * 10.0;  // the section frequency, in radians per second

// The time constant, in seconds, of the slowest pole of an analogue prototype
// s^2 + damping s + stiffness whose frequencies are in units of 10 Hz.
double SlowestDecay(double damping, double stiffness) {
    const double d = damping * damping - 4.0 * stiffness;
    const double rate = d >= 0.0 ? 2.0 * stiffness / (damping + std::sqrt(d))  // real poles
                                 : damping / 2.0;                              // a complex pair
    return 1.0 / (rate * kW0);
}

// The same for a cookbook section at 10 Hz: the denominators of its prototypes.
double CookbookDecay(int type, double q, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    switch (type) {
        case kBiQuadPeakingEq:
            return SlowestDecay(1.0 / (a * q), 1.0);
        case kBiQuadLowShelf:
            return SlowestDecay(1.0 / (std::sqrt(a) * q), 1.0 / a);
        case kBiQuadHighShelf:
            return SlowestDecay(std::sqrt(a) / q, a);
        default:
            return SlowestDecay(1.0 / q, 1.0);
    }
}

// A biquad of a type (0..7) at 10 Hz.
Case BiQuad(int type, float q, float gain) {
    const float typeParam = (type + 0.5f) / 8.0f;
    return Case{
        "biquad type " + std::to_string(type) + " Q " + std::to_string(QOf(q)) + " gain " +
            std::to_string(GainDbOf(gain)),
        [=] {
            auto* f = new CBiQuadFilter();
            f->SetParameter(CBiQuadFilter::kFilter, typeParam);
            f->SetParameter(CBiQuadFilter::kFrequency, 0.0f);
            f->SetParameter(CBiQuadFilter::kQ, q);
            f->SetParameter(CBiQuadFilter::kGain, gain);
            return f;
        },
        [=](double fs, double f) {
            return std::abs(iirtest::CookbookResponse(type, 10.0, QOf(q), GainDbOf(gain), fs, f));
        },
        CookbookDecay(type, QOf(q), GainDbOf(gain))};
}

// The swept filters with a magnitude of 0: a static section at 10 Hz, fully wet.
template <class Filter>
Case Swept(const char* name, int type, float gain) {
    const float typeParam = (type + 0.5f) / 8.0f;
    return Case{
        std::string(name) + " type " + std::to_string(type) + " gain " +
            std::to_string(GainDbOf(gain)),
        [=] {
            auto* f = new Filter();
            f->SetParameter(CSweptFilter::kFilter, typeParam);
            f->SetParameter(CSweptFilter::kFrequency, 0.0f);
            f->SetParameter(CSweptFilter::kGain, gain);
            f->SetParameter(CSweptFilter::kMagnitude, 0.0f);
            if constexpr (std::is_same_v<Filter, CSteroidFilter>) {
                f->SetParameter(CSteroidFilter::kStages, 0.0f);    // one stage
                f->SetParameter(CSteroidFilter::kFeedback, 0.0f);  // no feedback
            }
            return f;
        },
        [=](double fs, double f) {
            return std::abs(iirtest::CookbookResponse(type, 10.0, 1.0, GainDbOf(gain), fs, f));
        },
        CookbookDecay(type, 1.0, GainDbOf(gain))};
}

// One tone remover section at 10 Hz, half an octave wide.
Case ToneRemover(float cut) {
    return Case{
        "tone remover cut " + std::to_string(GainDbOf(cut)),
        [=] {
            auto* f = new CToneRemove();
            f->SetParameter(CToneRemove::kFrequency, 0.0f);
            f->SetParameter(CToneRemove::kWidth, 0.5f);  // 0.5 octave
            f->SetParameter(CToneRemove::kCut, cut);
            f->SetParameter(CToneRemove::kHarmonics, 0.0f);  // the fundamental only
            return f;
        },
        [=](double fs, double f) {
            const double w = 0.5 * 1.4142135;
            return std::abs(
                iirtest::PeakingBandwidthResponse(10.0, w * w, GainDbOf(cut) * 0.94, fs, f));
        },
        // A peaking section whose 1 / Q is 2 sinh(ln(2) / 2 BW).
        SlowestDecay(
            2.0 * std::sinh(0.34657359 * 0.5) / std::pow(10.0, GainDbOf(cut) * 0.94 / 40.0), 1.0)};
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int type = 0; type < 8; ++type) cases.push_back(BiQuad(type, 0.577f, 0.8225f));
    cases.push_back(BiQuad(kBiQuadLowShelf, 0.5f, 0.18f));   // -25.6 dB
    cases.push_back(BiQuad(kBiQuadHighShelf, 0.5f, 0.18f));  // -25.6 dB
    cases.push_back(BiQuad(kBiQuadPeakingEq, 0.8f, 0.1f));   // Q 6.9, -32 dB
    cases.push_back(Swept<CMultiFilter>("multi filter", kBiQuadLowPass, 0.5f));
    cases.push_back(Swept<CMultiFilter>("multi filter", kBiQuadLowShelf, 0.8225f));
    cases.push_back(Swept<CSteroidFilter>("steroid filter", kBiQuadHighPass, 0.5f));
    cases.push_back(Swept<CSteroidFilter>("steroid filter", kBiQuadHighShelf, 0.1f));
    cases.push_back(ToneRemover(0.0f));   // -40 dB
    cases.push_back(ToneRemover(0.85f));  // +28 dB
    return cases;
}

struct Deleter {
    void operator()(CFilter* f) const { f->Delete(); }
};
using FilterPtr = std::unique_ptr<CFilter, Deleter>;

FilterPtr MakeAt(const Case& c, int rate) {
    FilterPtr filter(c.make());
    filter->SetSampleRate(rate);
    filter->SetParameter(0, filter->GetParameter(0));  // recompute for the rate
    filter->Reset();
    return filter;
}

// The level of tones at and around the section's frequency is within 1 dB of the design's
// (or, far down a slope or in a notch, within 0.001 of it).
TEST(SampleRates, ToneLevelsFollowTheDesignAtEveryRate) {
    const double tones[] = {7.0, 20.0};
    for (const Case& c : Cases()) {
        for (int rate : kRates) {
            for (double hz : tones) {
                FilterPtr filter = MakeAt(c, rate);
                const int settle = static_cast<int>(SettleSeconds(c) * rate);
                const int period = static_cast<int>(rate / hz);
                const double measured = iirtest::MeasureGain(*filter, hz, settle, 2 * period);
                const double expected = c.expected(rate, hz);
                if (expected > 0.01) {
                    EXPECT_NEAR(20.0 * std::log10(measured / expected), 0.0, 1.0)
                        << c.name << " at " << rate << " Hz, tone " << hz << " Hz";
                } else {
                    EXPECT_NEAR(measured, expected, 1e-3)
                        << c.name << " at " << rate << " Hz, tone " << hz << " Hz";
                }
            }
        }
    }
}

// After a tone, silence: in its last tenth the output is no louder than the design's decay allows
// (its slowest pole's envelope from a level of 20), and below -120 dB where that is lower. A pole
// rounded onto or outside the unit circle holds a level, rings on or runs away instead.
TEST(SampleRates, OutputDiesAwayAfterTheInputStops) {
    for (const Case& c : Cases()) {
        for (int rate : kHighRates) {
            FilterPtr filter = MakeAt(c, rate);
            const int tone = rate / 4, silence = static_cast<int>(SilenceSeconds(c) * rate);
            std::vector<float> x(tone + silence, 0.0f), y0(x.size()), y1(x.size());
            for (int i = 0; i < tone; ++i) {
                x[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 25.0 * i / rate));
            }
            iirtest::Run(*filter, x.data(), x.data(), y0.data(), y1.data(),
                         static_cast<int>(x.size()));
            float peak = 0.0f, tail = 0.0f;
            for (size_t i = 0; i < x.size(); ++i) {
                peak = std::fmax(peak, std::fabs(y0[i]));
                if (i >= static_cast<size_t>(tone + silence * 9 / 10)) {
                    tail = std::fmax(tail, std::fabs(y0[i]));
                }
            }
            EXPECT_LT(peak, 40.0f) << c.name << " at " << rate << " Hz";  // no runaway
            const double allowed =
                std::fmax(20.0 * std::exp(-0.9 * SilenceSeconds(c) / c.decaySeconds), 1e-6);
            EXPECT_LT(tail, allowed) << c.name << " at " << rate << " Hz";
        }
    }
}

// A section whose design is exactly the identity (a peaking or shelving section at 0 dB, a
// tone remover that cuts 0 dB) passes its input unchanged, at any frequency and rate.
TEST(SampleRates, ZeroDecibelSectionsPassTheInputUnchanged) {
    const std::vector<float> x = iirtest::Noise(20000, 0.25f);
    const auto check = [&](CFilter& f, const std::string& name) {
        for (int rate : {48000, 384000}) {
            f.SetSampleRate(rate);
            f.SetParameter(0, f.GetParameter(0));
            f.Reset();
            std::vector<float> y0(x.size()), y1(x.size());
            iirtest::Run(f, x.data(), x.data(), y0.data(), y1.data(), static_cast<int>(x.size()));
            for (size_t i = 0; i < x.size(); ++i) {
                ASSERT_EQ(y0[i], x[i]) << name << " at " << rate << " Hz, frame " << i;
            }
        }
    };
    for (int type : {kBiQuadPeakingEq, kBiQuadLowShelf, kBiQuadHighShelf}) {
        for (float frequency : {0.0f, 0.3f, 1.0f}) {
            CBiQuadFilter f;
            f.SetParameter(CBiQuadFilter::kFilter, (type + 0.5f) / 8.0f);
            f.SetParameter(CBiQuadFilter::kFrequency, frequency);
            f.SetParameter(CBiQuadFilter::kQ, 1.0f);
            f.SetParameter(CBiQuadFilter::kGain, 0.5f);
            check(f, "biquad type " + std::to_string(type));
        }
    }
    // Narrow and wide: the strength 0 of a hum remover is its narrowest width at 0 dB.
    for (float width : {0.022f, 0.1f, 0.6f}) {
        CToneRemove f;
        f.SetParameter(CToneRemove::kFrequency, 0.2f);
        f.SetParameter(CToneRemove::kWidth, width);
        f.SetParameter(CToneRemove::kCut, 0.5f);
        f.SetParameter(CToneRemove::kHarmonics, 1.0f);
        check(f, "tone remover width " + std::to_string(width));
    }
}

}  // namespace
