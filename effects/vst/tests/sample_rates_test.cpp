// The effects whose sections sit at a few hertz to tens of hertz, set up as a host does (suspend,
// sample rate, block size, resume, program, knobs) at the high sample rates mastering work uses:
// the one-section effects give the levels their section's design gives; every effect sounds as
// it does at 48 kHz, never runs away, and falls silent after the input stops as it does at
// 48 kHz.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "Effect.h"
#include "FilterResponse.h"
#include "SelectedEffect.h"

namespace {

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

const float kHighRates[] = {176400.0f, 192000.0f, 352800.0f, 384000.0f};

using Knobs = std::vector<std::pair<int, float>>;

const EffectTable* Find(const char* name) {
    for (const EffectTable* table : AvailableEffects()) {
        if (std::strcmp(table->displayName + std::strlen("Tidemar "), name) == 0) return table;
    }
    return nullptr;
}

// The host callback, once the effect of the table is the one CEffect builds.
audioMasterCallback Selecting(const EffectTable& table) {
    SelectEffect(table);
    return Host;
}

// An effect set up as a host does, at a sample rate, then a program and the knobs.
struct HostedEffect {
    HostedEffect(const EffectTable& table, float rate, int program, const Knobs& knobs)
        : effect(Selecting(table)) {
        effect.suspend();
        effect.setSampleRate(rate);
        effect.setBlockSize(512);
        effect.resume();
        effect.setProgram(program);
        for (const auto& knob : knobs) effect.setParameter(knob.first, knob.second);
    }
    iirtest::BlockProcessor Processor() {
        return [this](float** in, float** out, int frames) {
            effect.processReplacing(in, out, frames);
        };
    }
    CEffect effect;
};

// The cookbook's parameters as the biquad applies them.
double FrequencyOf(float v) {
    return std::pow(10.0, 1.0 + v * std::log10(2394.0151));
}
double QOf(float v) {
    return 4.0 / std::pow(2.0, (0.7 - v) * 10.0);
}
double GainDbOf(float v) {
    return v * 80.0 - 40.0;
}
// A knob's value as its link passes it on.
float Linked(float v, float min, float max) {
    return min + v * (max - min);
}

// The effects of one section, at the bottom of the frequency knob; the section's parameters
// follow from the knobs through the effect's links (see the Tonvale table).
struct SectionEffect {
    const char* effect;
    Knobs knobs;
    std::function<double(double fs, double hz)> expected;
};

std::vector<SectionEffect> SectionEffects() {
    const float lowShelfGain = Linked(0.98f, 0.125f, 0.875f);
    const float highShelfGain = Linked(0.07f, 0.125f, 0.875f);
    return {
        {"Adjust Lows",
         {{0, 0.0f}, {1, 0.98f}},  // a low shelf of +28.8 dB
         [=](double fs, double hz) {
             return std::abs(iirtest::CookbookResponse(6, FrequencyOf(0.0f), QOf(0.5f),
                                                       GainDbOf(lowShelfGain), fs, hz));
         }},
        {"Adjust Highs",
         {{0, 0.0f}, {1, 0.07f}},  // a high shelf of -25.8 dB
         [=](double fs, double hz) {
             return std::abs(iirtest::CookbookResponse(7, FrequencyOf(0.0f), QOf(0.5f),
                                                       GainDbOf(highShelfGain), fs, hz));
         }},
        {"Remove Highs",
         {{0, 0.0f}, {1, 0.577f}},  // a low pass of Q 1.7
         [](double fs, double hz) {
             return std::abs(
                 iirtest::CookbookResponse(0, FrequencyOf(0.0f), QOf(0.577f), 0.0, fs, hz));
         }},
        {"Remove Lows",
         {{0, 0.0f}, {1, 0.577f}},  // a high pass of Q 1.7
         [](double fs, double hz) {
             return std::abs(
                 iirtest::CookbookResponse(1, FrequencyOf(0.0f), QOf(0.577f), 0.0, fs, hz));
         }},
        {"Parametric EQ",
         {{0, 0.0f}, {1, 0.5f}, {2, 0.0f}},  // one tone remover section
         [](double fs, double hz) {
             const double width = 0.5 * 1.4142135;
             return std::abs(iirtest::PeakingBandwidthResponse(FrequencyOf(0.0f), width * width,
                                                               GainDbOf(0.0f) * 0.94, fs, hz));
         }},
    };
}

TEST(SampleRates, OneSectionEffectsGiveTheirDesignsLevels) {
    for (const SectionEffect& c : SectionEffects()) {
        const EffectTable* table = Find(c.effect);
        if (!table) continue;  // not in this build
        for (float rate : {48000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f}) {
            for (double hz : {5.0, 20.0}) {
                HostedEffect hosted(*table, rate, 0, c.knobs);
                const double measured =
                    iirtest::MeasureGain(hosted.Processor(), rate, hz, static_cast<int>(rate),
                                         static_cast<int>(2 * rate / hz));
                const double expected = c.expected(rate, hz);
                EXPECT_NEAR(20.0 * std::log10(measured / expected), 0.0, 1.0)
                    << c.effect << " at " << rate << " Hz, tone " << hz << " Hz";
            }
        }
    }
}

// The Hum Remover at "Strength" 0 cuts 0 dB: it passes audio unchanged, at any rate.
TEST(SampleRates, HumRemoverAtStrengthZeroPassesAudioUnchanged) {
    const EffectTable* table = Find("Hum Remover");
    if (!table) GTEST_SKIP() << "not in this build";
    const std::vector<float> noise = iirtest::Noise(4 * 512, 0.25f);
    for (float rate : {48000.0f, 384000.0f}) {
        HostedEffect hosted(*table, rate, 0, {{1, 0.0f}});
        std::vector<float> left(noise.size()), right(noise.size());
        for (size_t start = 0; start < noise.size(); start += 512) {
            float* in[2] = {const_cast<float*>(noise.data()) + start,
                            const_cast<float*>(noise.data()) + start};
            float* out[2] = {left.data() + start, right.data() + start};
            hosted.effect.processReplacing(in, out, 512);
        }
        EXPECT_EQ(left, noise) << rate;
        EXPECT_EQ(right, noise) << rate;
    }
}

struct Setting {
    const char* effect;  // display name without "Tidemar "
    int program;
    Knobs knobs;
};

// The bottom of each frequency knob (knob 0 unless said), and the settings seen to fail.
const Setting kSettings[] = {
    {"Filter Sweep", 0, {{1, 0.02f}}},  // "Low Rising", Center Frequency
    {"Filter Sweep", 1, {{1, 0.0f}}},   // "Wet"
    {"Adjust Lows", 0, {{0, 0.011f}, {1, 0.98f}}},
    {"Adjust Lows", 0, {{0, 0.085f}, {1, 1.0f}}},
    {"Adjust Highs", 0, {{0, 0.0f}, {1, 0.07f}}},
    {"Adjust Highs", 0, {{0, 0.02f}, {1, 0.3f}}},
    {"Dual Compressor", 1, {{0, 0.0f}}},  // "Heavy Compression": a 10 Hz crossover
    {"Dual Expander", 0, {{0, 0.0f}}},
    {"Tone Compressor", 0, {{0, 0.0f}}},
    {"Remove Highs", 0, {{0, 0.0f}}},
    {"Remove Lows", 0, {{0, 0.0f}}},
    {"Parametric EQ", 0, {{0, 0.0f}}},
    {"Tone Eliminator", 0, {{0, 0.0f}}},
    {"Hum Remover", 0, {{0, 0.0f}}},
};

struct Render {
    double level;  // RMS of the tone's last quarter, in dB
    float peak;    // over the whole run
    float tail;    // over the last 100 ms of silence
};

// A 1 kHz sine of amplitude 0.5 for 0.25 s, then 1 s of silence, in blocks of 512.
Render RenderAt(const EffectTable& table, const Setting& setting, float rate) {
    HostedEffect hosted(table, rate, setting.program, setting.knobs);
    CEffect& effect = hosted.effect;

    const int tone = static_cast<int>(rate / 4), total = 5 * tone;
    // The sine by rotation, set right every 4096 frames (the library's sine per frame costs
    // much more where the tests run emulated).
    const double w = 2.0 * 3.14159265358979 * 1000.0 / rate;
    std::vector<float> sine(tone);
    std::complex<double> phasor(1.0, 0.0);
    const std::complex<double> step = std::polar(1.0, w);
    for (int n = 0; n < tone; ++n) {
        if (n % 4096 == 0) phasor = std::polar(1.0, w * n);
        sine[n] = static_cast<float>(0.5 * phasor.imag());
        phasor *= step;
    }
    std::vector<float> inL(512), inR(512), outL(512), outR(512);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    Render r{0.0, 0.0f, 0.0f};
    double sum = 0.0;
    int counted = 0;
    for (int start = 0; start < total; start += 512) {
        for (int i = 0; i < 512; ++i) {
            const int n = start + i;
            const float x = n < tone ? sine[n] : 0.0f;
            inL[i] = x;
            inR[i] = x;
        }
        effect.processReplacing(inputs, outputs, 512);
        for (int i = 0; i < 512; ++i) {
            const int n = start + i;
            const float y = std::fmax(std::fabs(outL[i]), std::fabs(outR[i]));
            r.peak = std::fmax(r.peak, y);
            if (n >= tone * 3 / 4 && n < tone) {
                sum += outL[i] * static_cast<double>(outL[i]);
                ++counted;
            }
            if (n >= total - static_cast<int>(rate / 10)) r.tail = std::fmax(r.tail, y);
        }
    }
    r.level = 10.0 * std::log10(sum / counted + 1e-30);
    return r;
}

TEST(SampleRates, HighRatesSoundAsFortyEightKilohertzDoes) {
    for (const Setting& setting : kSettings) {
        const EffectTable* table = Find(setting.effect);
        if (!table) continue;  // not in this build
        const Render reference = RenderAt(*table, setting, 48000.0f);
        for (float rate : kHighRates) {
            SCOPED_TRACE(testing::Message() << setting.effect << " program " << setting.program
                                            << " at " << rate << " Hz");
            const Render r = RenderAt(*table, setting, rate);
            EXPECT_LT(r.peak,
                      2.0f * reference.peak + 0.01f);  // no bursts towards the runaway limit
            EXPECT_NEAR(r.level, reference.level, 1.0);
            EXPECT_LE(r.tail, std::fmax(4.0f * reference.tail, 1e-6f));
        }
    }
}

}  // namespace
