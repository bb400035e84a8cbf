// The effects whose noise reduction could not get its buffers: the noise reduction refuses every
// block, its stage of the chain is silent, and no filter after it reads a working buffer that
// nothing wrote. Every fresh block of this program is filled with 0x3f (about 0.75 as a float),
// so that such a read shows in the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "EffectBuilder.h"
#include "FailingAllocation.h"
#include "FilterWrap.h"
#include "NoiseReduction.h"

namespace {

constexpr int kFrames = 256;
constexpr int kBlocks = 8;  // 2048 frames, past the noise reduction's latency of 1024
constexpr float kHeld = 5.0f;

// The noise reduction's FIFOs at a block size of kFrames: one window plus twice the larger of the
// hop and the block size, in floats. Only allocations of this size fail.
constexpr size_t kFifoBytes =
    sizeof(float) * (CNoiseReduction::kWindowLength +
                     2 * static_cast<size_t>(std::max(CNoiseReduction::kHop, kFrames)));

struct EffectCase {
    const EffectTable* table;
    const char* name;
};

const EffectCase kEffects[] = {
    {&kEffectAudioPolish, "AudioPolish"},
    {&kEffectCleaner, "Cleaner"},
    {&kEffectSharpener, "Sharpener"},
    {&kEffectNoiseReducer, "NoiseReducer"},
};

enum class Mode { SeparateBuffers, InPlace, Accumulating };

const char* Describe(Mode mode) {
    switch (mode) {
        case Mode::SeparateBuffers:
            return "separate buffers";
        case Mode::InPlace:
            return "in place";
        case Mode::Accumulating:
            return "accumulating";
    }
    return "";
}

// The chain entry of the effect's noise reduction.
int NoiseReductionEntry(const EffectTable& table) {
    for (int e = 0; e < table.chain.count; ++e)
        if (table.chain[e].kind == FilterKind::NoiseReduction) return e;
    return -1;
}

// Loud stereo blocks, different on each channel and in each block.
std::vector<float> LoudBlock(int channel, int block) {
    std::vector<float> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const int n = block * kFrames + i;
        samples[i] = 0.8f * std::sin(0.031f * static_cast<float>(n) * (channel ? 1.7f : 1.0f)) +
                     ((n % 11 < 5) ? 0.1f : -0.1f);
    }
    return samples;
}

class NoiseReductionOutOfMemory : public testing::TestWithParam<EffectCase> {
protected:
    void SetUp() override { failing_allocation::FillFreshBlocks(0x3f); }
    void TearDown() override {
        failing_allocation::Disarm();
        failing_allocation::FillFreshBlocks(-1);
    }
};

// With a silent stage where the noise reduction stands, the effect gives what its other branches
// give: a second chain of the same effect, the noise reduction's whole branch taken out of it,
// worked out from the same input (nothing at all when no other branch is left). Silent input
// gives exactly silent output.
TEST_P(NoiseReductionOutOfMemory, ItsStageIsSilentWithBothChannelsPresent) {
    const EffectTable& table = *GetParam().table;
    const int entry = NoiseReductionEntry(table);
    ASSERT_GE(entry, 0);
    for (bool silentInput : {true, false}) {
        for (Mode mode : {Mode::SeparateBuffers, Mode::InPlace, Mode::Accumulating}) {
            SCOPED_TRACE(std::string(silentInput ? "silent input, " : "loud input, ") +
                         Describe(mode));
            CFilterWrap chain;
            BuildEffect(chain, table, false);
            chain.SetProgram(0);
            failing_allocation::FailSize(kFifoBytes);
            chain.SetBlockSize(kFrames);
            failing_allocation::Disarm();
            // The noise reduction refuses a block: it has no buffers.
            std::vector<float> probe(4, 0.5f);
            float* probes[2] = {probe.data(), probe.data()};
            ASSERT_FALSE(chain.GetFilterSlot(entry)->filter->Process(probes, probes, 4, false));

            CFilterWrap others;
            BuildEffect(others, table, false);
            others.SetProgram(0);
            others.SetBlockSize(kFrames);
            bool anyOther = false;
            for (int e = 0; e < table.chain.count; ++e) {
                if (table.chain[e].branch == table.chain[entry].branch)
                    others.SetFilterBranch(e, -1);
                else
                    anyOther = true;
            }

            for (int block = 0; block < kBlocks; ++block) {
                std::vector<float> in[2], out[2], expected[2];
                for (int c = 0; c < 2; ++c) {
                    in[c] = silentInput ? std::vector<float>(kFrames) : LoudBlock(c, block);
                    out[c].assign(kFrames, kHeld);
                    expected[c].assign(kFrames, 0.0f);
                }
                if (anyOther) {
                    std::vector<float> copy[2] = {in[0], in[1]};
                    float* ins[2] = {copy[0].data(), copy[1].data()};
                    float* outs[2] = {expected[0].data(), expected[1].data()};
                    ASSERT_TRUE(others.Process(ins, outs, kFrames, false));
                }
                float* ins[2] = {in[0].data(), in[1].data()};
                float* outs[2] = {out[0].data(), out[1].data()};
                float** target = mode == Mode::InPlace ? ins : outs;
                ASSERT_TRUE(chain.Process(ins, target, kFrames, mode == Mode::Accumulating));
                for (int c = 0; c < 2; ++c) {
                    const float* y = target[c];
                    for (int i = 0; i < kFrames; ++i) {
                        float want = expected[c][i];
                        if (silentInput) want = 0.0f;
                        if (mode == Mode::Accumulating) want += kHeld;
                        ASSERT_EQ(y[i], want)
                            << "block " << block << ", channel " << c << ", frame " << i;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EffectsWithANoiseReduction, NoiseReductionOutOfMemory,
                         testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
