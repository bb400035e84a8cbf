// Process of the IIR filters at 48 kHz (and a section in double at 384 kHz), stereo, blocks of
// 512 frames; reported in frames per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "BiQuadFilter.h"
#include "MultiFilter.h"
#include "SteroidFilter.h"
#include "ToneRemove.h"

namespace {

constexpr int kBlock = 512;

void RunProcess(benchmark::State& state, CFilter& f, int rate = 48000) {
    f.SetSampleRate(rate);
    f.SetParameter(0, f.GetParameter(0));  // coefficients for the rate
    std::vector<float> left(kBlock), right(kBlock);
    uint32_t seed = 1;
    for (int i = 0; i < kBlock; ++i) {
        seed = seed * 1664525u + 1013904223u;
        left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        right[i] = -left[i];
    }
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    for (auto _ : state) {
        f.Process(in, out, kBlock, false);
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::DoNotOptimize(outRight.data());
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlock, benchmark::Counter::kIsRate);
}

void BM_BiQuadFilter(benchmark::State& state) {
    CBiQuadFilter f;  // low pass at about 1065 Hz
    RunProcess(state, f);
}
BENCHMARK(BM_BiQuadFilter);

// The same low pass at 10 Hz: at 48 kHz it runs in float, at 384 kHz in double (float cannot
// hold its poles there).
void BM_BiQuadFilterTenHertz(benchmark::State& state) {
    CBiQuadFilter f;
    f.SetParameter(CBiQuadFilter::kFrequency, 0.0f);
    RunProcess(state, f, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BiQuadFilterTenHertz)->ArgName("rate")->Arg(48000)->Arg(384000);

void BM_ToneRemove(benchmark::State& state) {
    CToneRemove f;
    f.SetParameter(CToneRemove::kCut, 0.0f);
    f.SetParameter(CToneRemove::kHarmonics, (static_cast<float>(state.range(0)) - 0.5f) / 19.0f);
    RunProcess(state, f);
}
BENCHMARK(BM_ToneRemove)->Arg(10)->Arg(20);

void BM_MultiFilter(benchmark::State& state) {
    CMultiFilter f;
    f.SetParameter(CMultiFilter::kLfo, state.range(0) ? 1.0f : 0.0f);  // random or sine
    f.SetParameter(CMultiFilter::kMagnitude, 0.8f);
    f.SetParameter(CMultiFilter::kMix, 0.7f);
    RunProcess(state, f);
}
BENCHMARK(BM_MultiFilter)->ArgName("random")->Arg(0)->Arg(1);

void BM_SteroidFilter(benchmark::State& state) {
    CSteroidFilter f;
    f.SetParameter(CSteroidFilter::kFilter, 0.55f);  // all pass
    f.SetParameter(CSteroidFilter::kMagnitude, 0.8f);
    f.SetParameter(CSteroidFilter::kStages, (static_cast<float>(state.range(0)) - 0.5f) / 8.0f);
    RunProcess(state, f);
}
BENCHMARK(BM_SteroidFilter)->ArgName("stages")->Arg(2)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
