// The catalogue with the real filters: the factory's classes, every effect starting in its first
// preset, and knob value texts worked out by hand from the filters' display formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "EffectBuilder.h"
#include "FilterFactory.h"
#include "FilterWrap.h"
#include "ReverbModel.h"

namespace {

// Frames from the reverb's input to the first output of its longest path: the longest comb of
// the right side, then that side's four all-passes in series. Whatever a reverb memory holds
// sounds at the output within this many frames.
constexpr int ReverbLongestPath() {
    int reach = CReverbModel::kCombSizes[CReverbModel::kCombs - 1];
    for (int size : CReverbModel::kAllpassSizes) reach += size;
    return reach + (1 + CReverbModel::kAllpasses) * CReverbModel::kStereoSpread;
}
static_assert(ReverbLongestPath() == 3295, "1617 + 556 + 441 + 341 + 225 + 5 * 23");

// The parameter names each filter class gives, in parameter order.
struct KindNames {
    FilterKind kind;
    std::vector<std::string> names;
};

const KindNames kKindNames[] = {
    {FilterKind::BiQuad, {"Filter", "Frequency", "Q", "Gain"}},
    {FilterKind::Compander,
     {"Pre Gain", "Compress", "Threshold", "Expand", "Threshold", "Attack", "Release", "Smoothing",
      "Post Gain", "Delay"}},
    {FilterKind::NoiseReduction, {"Noise Reduction"}},
    {FilterKind::Reverb, {"Mode", "Room size", "Damping", "Width", "Wet level", "Dry level"}},
    {FilterKind::Clip, {"Clip", "Level"}},
    {FilterKind::Fade, {"Fade"}},
    {FilterKind::Gain, {"Gain"}},
    {FilterKind::ToneRemove, {"Frequency", "Width", "Cut", "Harmonics"}},
    {FilterKind::DelayFilter, {"Delay Left", "Delay Right", "Mix"}},
    {FilterKind::MultiFilter,
     {"Filter", "Frequency", "Q", "Gain", "LFO", "Rate", "Magnitude", "Phase", "Mix"}},
    {FilterKind::SteroidFilter,
     {"Filter", "Frequency", "Q", "Gain", "LFO", "Rate", "Magnitude", "Phase", "Stages", "Feedback",
      "Mix"}},
    {FilterKind::Echo, {"Delay A", "Delay B", "Feedback", "Damping", "Mix"}},
    {FilterKind::Chorus,
     {"Layers", "Delay", "Feedback", "LFO Rate", "LFO Depth", "Rate Rand", "Depth Rand",
      "Phase Delay", "Mix"}},
    {FilterKind::NoiseGate, {"Threshold", "Attack", "Release"}},
    {FilterKind::MonoFilter, {"Pan"}},
};

class FactoryKind : public testing::TestWithParam<KindNames> {};

TEST_P(FactoryKind, CreatesTheClassWithItsParameters) {
    const KindNames& kind = GetParam();
    CFilter* filter = CreateCatalogueFilter(kind.kind);
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->GetNumParams(), GetFilterKindInfo(kind.kind).paramCount);
    ASSERT_EQ(kind.names.size(), static_cast<size_t>(filter->GetNumParams()));
    for (int p = 0; p < filter->GetNumParams(); ++p) {
        char text[256] = {0};
        filter->GetParameterName(p, text);
        EXPECT_EQ(kind.names[p], text) << p;
    }
    filter->Delete();
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FactoryKind, testing::ValuesIn(kKindNames),
                         [](const testing::TestParamInfo<KindNames>& info) {
                             return std::string(GetFilterKindInfo(info.param.kind).className + 1);
                         });

std::string EffectName(const testing::TestParamInfo<int>& info) {
    std::string name;
    for (const char* c = GetEffectTable(info.param)->displayName + 8; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

class RealEffect : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        BuildEffect(chain, table, false);
        chain.SetProgram(0);  // as the effect object does right after construction
    }
    const EffectTable& table = *GetEffectTable(GetParam());
    CFilterWrap chain;
};

TEST_P(RealEffect, StartsInItsFirstPreset) {
    ASSERT_EQ(chain.GetFilterCount(), table.chain.count);
    ASSERT_EQ(chain.GetLinkCount(), table.links.count);
    for (int k = 0; k < table.knobs.count; ++k)
        EXPECT_EQ(chain.GetParameter(k), table.presets[0].values[k]) << table.knobs[k].name;
}

TEST_P(RealEffect, CompanderDelayStaysZero) {
    for (int e = 0; e < table.chain.count; ++e) {
        if (table.chain[e].kind != FilterKind::Compander) continue;
        EXPECT_EQ(chain.GetFilterSlot(e)->filter->GetParameter(9), 0.0f) << "entry " << e;
    }
}

TEST_P(RealEffect, ProcessesABlock) {
    chain.SetBlockSize(64);
    chain.Reset();
    std::vector<float> left(64, 0.25f), right(64, -0.25f), outLeft(64), outRight(64);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    EXPECT_TRUE(chain.Process(in, out, 64, false));
}

// A host that passes one channel (the second pointers null) gets what the effect makes of that
// channel alone: silence in gives silence out, whatever the chain's working buffers held before.
TEST_P(RealEffect, SilenceOnTheOnlyChannelStaysSilent) {
    constexpr int kFrames = 256;
    chain.SetBlockSize(kFrames);
    std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        left[i] = (i % 7 < 3) ? 0.9f : -0.7f;
        right[i] = (i % 5 < 2) ? -0.8f : 0.6f;
    }
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    for (int block = 0; block < 16; ++block)  // loud stereo first, past the longest delays
        chain.Process(in, out, kFrames, false);
    chain.Reset();  // clears every filter's memory

    std::fill(left.begin(), left.end(), 0.0f);
    float* monoIn[2] = {left.data(), nullptr};
    float* monoOut[2] = {outLeft.data(), nullptr};
    for (int block = 0; block < 3; ++block) {
        std::fill(outLeft.begin(), outLeft.end(), 5.0f);
        ASSERT_TRUE(chain.Process(monoIn, monoOut, kFrames, false));
        for (int i = 0; i < kFrames; ++i)
            ASSERT_EQ(outLeft[i], 0.0f) << "block " << block << ", frame " << i;
    }
}

// The channels a host may leave out (null pointers), with separate buffers and in place.
struct ChannelPattern {
    bool in[2], out[2];
    bool inPlace;  // the outputs are the input buffers
};

std::vector<ChannelPattern> PatternsWithAMissingChannel() {
    std::vector<ChannelPattern> patterns;
    for (int ins = 0; ins < 4; ++ins) {
        for (int outs = 0; outs < 4; ++outs) {
            if (ins == 3 && outs == 3) continue;
            patterns.push_back(
                {{(ins & 1) != 0, (ins & 2) != 0}, {(outs & 1) != 0, (outs & 2) != 0}, false});
        }
        if (ins == 1 || ins == 2)
            patterns.push_back(
                {{(ins & 1) != 0, (ins & 2) != 0}, {(ins & 1) != 0, (ins & 2) != 0}, true});
    }
    return patterns;
}

std::string Describe(const ChannelPattern& p) {
    std::string text = "inputs ";
    for (bool on : p.in) text += on ? "X" : "-";
    text += p.inPlace ? " in place" : ", outputs ";
    if (!p.inPlace)
        for (bool on : p.out) text += on ? "X" : "-";
    return text;
}

// Silence in gives exact silence in every output the host gave, whichever channels it left out,
// on a fresh chain (whose working buffers hold what the heap held) and after loud stereo blocks
// (whose working buffers hold loud audio); when accumulating, the outputs keep what they held.
TEST_P(RealEffect, SilenceStaysSilentWhateverChannelIsMissing) {
    constexpr int kFrames = 256;
    // After loud blocks, past the reverb's longest path, where anything its memories kept through
    // Reset would sound.
    constexpr int kSilentBlocksAfterLoud = ReverbLongestPath() / kFrames + 2;
    std::vector<float> loud[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
    for (int i = 0; i < kFrames; ++i) {
        loud[0][i] = (i % 7 < 3) ? 0.9f : -0.7f;
        loud[1][i] = (i % 5 < 2) ? -0.8f : 0.6f;
    }
    for (const ChannelPattern& pattern : PatternsWithAMissingChannel()) {
        SCOPED_TRACE(Describe(pattern));
        CFilterWrap fresh;
        BuildEffect(fresh, table, false);
        fresh.SetProgram(0);
        fresh.SetBlockSize(kFrames);
        for (const char* stage : {"fresh chain", "after loud blocks"}) {
            SCOPED_TRACE(stage);
            for (bool accumulate : {false, true}) {
                if (accumulate && pattern.inPlace) continue;
                if (stage[0] == 'a') {
                    std::vector<float> out[2] = {std::vector<float>(kFrames),
                                                 std::vector<float>(kFrames)};
                    float* in[2] = {loud[0].data(), loud[1].data()};
                    float* outs[2] = {out[0].data(), out[1].data()};
                    for (int block = 0; block < 16; ++block)
                        fresh.Process(in, outs, kFrames, false);
                    // Clears the filters' memories, not the chain's working buffers.
                    fresh.Reset();
                }
                const float held = 5.0f;
                std::vector<float> silent[2] = {std::vector<float>(kFrames),
                                                std::vector<float>(kFrames)};
                std::vector<float> out[2] = {std::vector<float>(kFrames, held),
                                             std::vector<float>(kFrames, held)};
                float* in[2];
                float* outs[2];
                for (int c = 0; c < 2; ++c) {
                    in[c] = pattern.in[c] ? silent[c].data() : nullptr;
                    outs[c] = pattern.inPlace ? in[c] : pattern.out[c] ? out[c].data() : nullptr;
                }
                const float expected = accumulate ? held : 0.0f;
                const int silentBlocks = stage[0] == 'a' ? kSilentBlocksAfterLoud : 3;
                for (int block = 0; block < silentBlocks; ++block) {
                    ASSERT_TRUE(fresh.Process(in, outs, kFrames, accumulate));
                    for (int c = 0; c < 2; ++c) {
                        if (!outs[c]) continue;
                        for (int i = 0; i < kFrames; ++i)
                            ASSERT_EQ(outs[c][i], expected)
                                << (accumulate ? "accumulating, " : "") << "block " << block
                                << ", channel " << c << ", frame " << i;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, RealEffect, testing::Range(0, 34), EffectName);

// The effects with a reverb, in every program: after loud stereo noise, Reset leaves nothing of
// it, and silence then gives exactly silent outputs for longer than every delay path of these
// programs. The longest, Reverb's "Cavern", reaches the output after its echo's two taps of
// 0.299 s and then the reverb's own longest path.
TEST(ReverbEffects, ResetLeavesNothingOfEarlierAudio) {
    constexpr int kRate = 48000;  // the chain's own rate
    constexpr int kBlock = 512;
    constexpr int kLoudBlocks = kRate / 4 / kBlock;
    constexpr int kLongestReach = 2 * int(0.299f * kRate) + ReverbLongestPath();
    constexpr int kSilentBlocks = kLongestReach / kBlock + 2;
    for (const EffectTable* table : {&kEffectReverb, &kEffectSlapBack, &kEffectAudioPolish}) {
        for (int program = 0; program < table->presets.count; ++program) {
            SCOPED_TRACE(std::string(table->displayName) + ", " + table->presets[program].name);
            CFilterWrap chain;
            BuildEffect(chain, *table, false);
            chain.SetProgram(program);
            chain.SetBlockSize(kBlock);
            chain.Reset();

            std::vector<float> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock);
            float* in[2] = {left.data(), right.data()};
            float* out[2] = {outLeft.data(), outRight.data()};
            uint32_t seed = 1;
            auto noise = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                return static_cast<float>(static_cast<int32_t>(seed) >> 8) * (0.9f / 8388608.0f);
            };
            float loudPeak = 0.0f;
            for (int block = 0; block < kLoudBlocks; ++block) {
                for (int i = 0; i < kBlock; ++i) {
                    left[i] = noise();
                    right[i] = noise();
                }
                ASSERT_TRUE(chain.Process(in, out, kBlock, false));
                for (int i = 0; i < kBlock; ++i)
                    loudPeak = std::max({loudPeak, std::abs(outLeft[i]), std::abs(outRight[i])});
            }
            EXPECT_GT(loudPeak, 0.1f);
            ASSERT_TRUE(chain.Reset());

            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            int firstSound = -1;
            float peak = 0.0f;
            for (int block = 0; block < kSilentBlocks; ++block) {
                ASSERT_TRUE(chain.Process(in, out, kBlock, false));
                for (int i = 0; i < kBlock; ++i) {
                    const float level = std::max(std::abs(outLeft[i]), std::abs(outRight[i]));
                    if (level != 0.0f && firstSound < 0) firstSound = block * kBlock + i;
                    peak = std::max(peak, level);
                }
            }
            EXPECT_EQ(firstSound, -1) << "peak " << peak;
        }
    }
}

TEST(RealCompactor, PreGainKeepsItsInitialValue) {
    CFilterWrap chain;
    BuildEffect(chain, kEffectCompactor, false);
    for (int p = 0; p < 3; ++p) {
        chain.SetProgram(p);
        EXPECT_EQ(chain.GetFilterSlot(0)->filter->GetParameter(0), 0.505f);
    }
}

// Value texts after preset 0 at 44100 Hz. Each expected text is worked out from the preset
// value, the link's range and the filter parameter's display formula.
struct DisplayCase {
    const EffectTable* table;
    int knob;
    const char* text;
    const char* why;
};

const DisplayCase kDisplayCases[] = {
    // Mirelle
    {&kEffectChorus, 0, "21", "percent of 0.21"},
    {&kEffectChorus, 1, "20.5", "chorus delay 0.015 + 0.215 * 0.885 = 0.205275: 20.53 ms cut to 4"},
    {&kEffectDelay, 0, "119", "echo Delay A 0.119: int(119) ms"},
    {&kEffectEcho, 2, "24", "percent of 0.245"},
    {&kEffectSlapBack, 1, "7.78", "gain 0.197 + 0.821 * 0.606 = 0.694526: * 40 - 20 dB"},
    // Tonvale
    {&kEffectAdjustHighs, 0, "3323", "biquad frequency 10 ^ (1 + 0.746 * log10(2400)) = 3323.8"},
    {&kEffectAdjustHighs, 1, "7.6", "biquad gain 0.125 + 0.627 * 0.75 = 0.59525: * 80 - 40 dB"},
    {&kEffectGraphicEQ, 0, "0.0", "biquad gain 0.2 + 0.5 * 0.6 = 0.5: 0 dB"},
    {&kEffectToneEliminator, 1, "26", "percent of 0.261"},
    {&kEffectToneEliminator, 3, "3", "harmonics int(0.134 * 19) + 1"},
    // Purlane
    {&kEffectAudioPolish, 0, "89", "percent of 0.896"},
    {&kEffectAudioPolish, 1, "2.39:1", "compress 0.642 * 0.905 = 0.58101: 1 / (1 - v * 0.9999)"},
    {&kEffectCleaner, 2, "6.0", "tone remover cut 0.575 (knob 0): * 80 - 40 dB"},
    {&kEffectHumRemover, 1, "-34.0", "tone remover cut 0.5 - 0.851 * 0.5 = 0.0745: * 80 - 40 dB"},
    {&kEffectAutoMute, 1, "46", "gate release 0.015 + 0.195 * 0.16 = 0.0462: int(v * 1000)"},
    {&kEffectNoiseReducer, 0, "41", "percent of 0.418"},
    // Workhaven
    {&kEffectExpander, 0, "1:1.81", "expand 0.545 * 0.82 = 0.4469: 1 / (1 - v * 0.9999)"},
    {&kEffectExpander, 1, "6.8", "post gain 0.5 + 0.284 * 0.5 = 0.642: * 48 - 24 dB"},
    {&kEffectToneCompressor, 3, "-24.0", "post gain 0.438 at knob 1 reaches 0: -24 dB"},
    {&kEffectBassBoost, 1, "9.3", "biquad gain 0.505 + 0.225 * 0.495 = 0.616375: * 80 - 40 dB"},
    {&kEffectMonofier, 0, "0", "pan int(0.5 * 180.9) - 90"},
    {&kEffectStereoizer, 0, "100", "percent of 1"},
};

class KnobText : public testing::TestWithParam<DisplayCase> {};

TEST_P(KnobText, MatchesTheHandWorkedValue) {
    const DisplayCase& c = GetParam();
    CFilterWrap chain;
    BuildEffect(chain, *c.table, false);
    chain.SetSampleRate(44100);
    chain.SetProgram(0);
    char text[256] = {0};
    chain.GetParameterDisplay(c.knob, text);
    EXPECT_STREQ(text, c.text) << c.table->displayName << " knob " << c.knob << ": " << c.why;
}

INSTANTIATE_TEST_SUITE_P(FourPacks, KnobText, testing::ValuesIn(kDisplayCases));

}  // namespace
