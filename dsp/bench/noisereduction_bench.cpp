// Speed of the real FFT round trip and of the noise reduction at 48 kHz stereo, blocks of 512.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "NoiseReduction.h"
#include "RealFft.h"

namespace {

std::vector<float> Noise(int length, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> x(length);
    for (float& v : x) v = uniform(rng);
    return x;
}

void BM_RealFftRoundTrip(benchmark::State& state) {
    const CRealFft fft;
    std::vector<float> frame = Noise(CRealFft::kSize, 1);
    for (auto _ : state) {
        fft.Forward(frame.data());
        fft.Inverse(frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_RealFftRoundTrip);

void BM_NoiseReductionStereo48k(benchmark::State& state) {
    constexpr int kBlock = 512;
    CNoiseReduction filter;
    filter.SetSampleRate(48000);
    filter.SetBlockSize(kBlock);
    std::vector<float> left = Noise(kBlock, 2), right = Noise(kBlock, 3);
    std::vector<float> outLeft(kBlock), outRight(kBlock);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (auto _ : state) {
        filter.Process(inputs, outputs, kBlock, false);
        benchmark::DoNotOptimize(outLeft.data());
    }
    // Frames per second of audio processed; real time needs 48000.
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_NoiseReductionStereo48k);

}  // namespace

BENCHMARK_MAIN();
