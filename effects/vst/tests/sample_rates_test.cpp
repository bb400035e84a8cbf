// The effects whose sections sit at a few hertz to tens of hertz, set up as a host does (suspend,
// sample rate, block size, resume, program, knobs) at the high sample rates mastering work uses:
// the same settings sound as they do at 48 kHz, never run away, and fall silent after the input
// stops as they do at 48 kHz.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "Effect.h"
#include "SelectedEffect.h"

namespace {

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct Setting {
    const char* effect;  // display name without "Tidemar "
    int program;
    std::vector<std::pair<int, float>> knobs;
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

// A 1 kHz sine of amplitude 0.5 for 0.5 s, then 1.5 s of silence, in blocks of 512.
Render RenderAt(const EffectTable& table, const Setting& setting, float rate) {
    SelectEffect(table);
    CEffect effect(Host);
    effect.suspend();
    effect.setSampleRate(rate);
    effect.setBlockSize(512);
    effect.resume();
    effect.setProgram(setting.program);
    for (const auto& knob : setting.knobs) effect.setParameter(knob.first, knob.second);

    const int tone = static_cast<int>(rate / 2), total = 4 * tone;
    std::vector<float> inL(512), inR(512), outL(512), outR(512);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    Render r{0.0, 0.0f, 0.0f};
    double sum = 0.0;
    int counted = 0;
    for (int start = 0; start < total; start += 512) {
        for (int i = 0; i < 512; ++i) {
            const int n = start + i;
            const float x =
                n < tone
                    ? static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 1000.0 * n / rate))
                    : 0.0f;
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

const EffectTable* Find(const char* name) {
    for (const EffectTable* table : AvailableEffects()) {
        if (std::strcmp(table->displayName + std::strlen("Tidemar "), name) == 0) return table;
    }
    return nullptr;
}

TEST(SampleRates, HighRatesSoundAsFortyEightKilohertzDoes) {
    for (const Setting& setting : kSettings) {
        const EffectTable* table = Find(setting.effect);
        if (!table) continue;  // not in this build
        const Render reference = RenderAt(*table, setting, 48000.0f);
        for (float rate : {176400.0f, 192000.0f, 352800.0f, 384000.0f}) {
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
