// Block processing cost of the dynamics and simple stages: 48 kHz stereo, blocks of 512.
#include <benchmark/benchmark.h>

#include <vector>

#include "Clip.h"
#include "Compander.h"
#include "DelayFilter.h"
#include "Fade.h"
#include "Gain.h"
#include "MonoFilter.h"
#include "NoiseGate.h"

namespace {
// The block size, in frames per channel, used both for SetBlockSize and for every Process call.
constexpr int kBlock = 512;

// Runs the filter over the same block of noise-like samples again and again, into separate
// output buffers; `settings` are (index, value) pairs applied before starting.
template <class Filter>
void RunBlocks(benchmark::State& state, std::vector<std::pair<int, float>> settings) {
    // Rate, block size and parameters are all set before Start. The same order is kept for every
    // filter.
    Filter f;
    f.SetSampleRate(48000);
    f.SetBlockSize(kBlock);
    for (const auto& s : settings) f.SetParameter(s.first, s.second);
    f.Start();
    std::vector<float> left(kBlock), right(kBlock);
    unsigned seed = 1;
    for (int i = 0; i < kBlock; ++i) {
        // A linear congruential step. The top 24 bits scaled by 2^-24 fall in [0, 1), so samples
        // lie in [-0.5, 0.5).
        seed = seed * 1664525u + 1013904223u;
        left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        // The right channel is a scaled and inverted copy of the left, so the two channels differ.
        right[i] = -0.5f * left[i];
    }
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    // The input never changes between runs. DoNotOptimize and ClobberMemory keep the writes to the
    // output buffers from being dropped.
    for (auto _ : state) {
        f.Process(in, out, kBlock, false);
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::DoNotOptimize(outRight.data());
        benchmark::ClobberMemory();
    }
    f.Stop();
    // Items are frames per channel, so the reported rate can be compared with 48000 frames per
    // second.
    state.SetItemsProcessed(state.iterations() * kBlock);
}
}  // namespace

static void BM_Compander(benchmark::State& s) {
    RunBlocks<CCompander>(s, {{CCompander::kCompress, 0.6f}, {CCompander::kDelay, 0.5f}});
}
static void BM_Clip(benchmark::State& s) {
    // Parameters are given by index, as the filter numbers them.
    RunBlocks<CClip>(s, {{0, 0.3f}, {1, 0.9f}});
}
static void BM_Gain(benchmark::State& s) {
    RunBlocks<CGain>(s, {{0, 0.6f}});
}
static void BM_Fade(benchmark::State& s) {
    RunBlocks<CFade>(s, {{0, 0.8f}});
}
static void BM_DelayFilter(benchmark::State& s) {
    // Runs with the filter's default parameters, since no settings are applied.
    RunBlocks<CDelayFilter>(s, {});
}
static void BM_NoiseGate(benchmark::State& s) {
    RunBlocks<CNoiseGate>(s, {{0, 0.1f}});
}
static void BM_MonoFilter(benchmark::State& s) {
    RunBlocks<CMonoFilter>(s, {});
}

BENCHMARK(BM_Compander);
BENCHMARK(BM_Clip);
BENCHMARK(BM_Gain);
BENCHMARK(BM_Fade);
BENCHMARK(BM_DelayFilter);
BENCHMARK(BM_NoiseGate);
BENCHMARK(BM_MonoFilter);

BENCHMARK_MAIN();
