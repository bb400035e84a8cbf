// Block cost of the reverb, echo and chorus filters: 48 kHz stereo, blocks of 512 frames.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Chorus.h"
#include "Echo.h"
#include "Reverb.h"

namespace {

constexpr int kBlock = 512;

// Each filter is set up as a host would (rate, block size, then Start), and the input is one
// seeded block of noise in -1..1, so every iteration and every filter gets the same data.
template <class Filter>
void BM_Block(benchmark::State& state) {
    Filter filter;
    filter.SetSampleRate(48000);
    filter.SetBlockSize(kBlock);
    filter.Start();
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> left(kBlock), right(kBlock);
    for (int i = 0; i < kBlock; ++i) {
        left[i] = dist(gen);
        right[i] = dist(gen);
    }
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (auto _ : state) {
        // With accumulate false the outputs are replaced, not added to, so they never build up
        // across iterations.
        filter.Process(inputs, outputs, kBlock, false);
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::DoNotOptimize(outRight.data());
    }
    // Items are frames, so the reported rate is frames per second.
    state.SetItemsProcessed(state.iterations() * kBlock);
    filter.Stop();
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Block, CReverb)->Name("Reverb");
BENCHMARK_TEMPLATE(BM_Block, CEcho)->Name("Echo");
BENCHMARK_TEMPLATE(BM_Block, CDJEcho)->Name("DJEcho");
BENCHMARK_TEMPLATE(BM_Block, CChorus)->Name("Chorus");

BENCHMARK_MAIN();
