// Speed of the real FFT round trip and of the noise reduction at 48 kHz stereo, blocks of 512.
// With FFTW (Debian's libfftw3-dev, for this comparison only), FFTW's own 512-point real round
// trip in float is measured beside ours, and a straightforward noise reduction built on it (the
// same windows and hop, one power per bin) gives the floor the filter is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "NoiseReduction.h"
#include "RealFft.h"
#ifdef SUITE_HAVE_FFTW
#include <fftw3.h>
#endif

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

#ifdef SUITE_HAVE_FFTW
void BM_FftwRealRoundTrip(benchmark::State& state) {
    constexpr int n = CRealFft::kSize;
    float* frame = fftwf_alloc_real(n);
    fftwf_complex* spectrum = fftwf_alloc_complex(n / 2 + 1);
    const fftwf_plan forward = fftwf_plan_dft_r2c_1d(n, frame, spectrum, FFTW_MEASURE);
    const fftwf_plan inverse = fftwf_plan_dft_c2r_1d(n, spectrum, frame, FFTW_MEASURE);
    const std::vector<float> noise = Noise(n, 1);
    std::copy(noise.begin(), noise.end(), frame);
    for (auto _ : state) {
        fftwf_execute(forward);
        fftwf_execute(inverse);
        for (int i = 0; i < n; ++i) frame[i] *= 1.0f / n;  // ours scales too
        benchmark::DoNotOptimize(frame);
    }
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(inverse);
    fftwf_free(spectrum);
    fftwf_free(frame);
}
BENCHMARK(BM_FftwRealRoundTrip);

// The straightforward noise reduction: per 256-sample hop and channel, a 1024-sample window folded
// to 512, FFTW's round trip, the gain e * m^e / m per bin with one pow, overlap-add of 1024.
void BM_StraightNoiseReductionStereo48k(benchmark::State& state) {
    constexpr int kBlock = 512, n = 512, kHop = 256, kWindow = 1024;
    float* frame = fftwf_alloc_real(n);
    fftwf_complex* spectrum = fftwf_alloc_complex(n / 2 + 1);
    const fftwf_plan forward = fftwf_plan_dft_r2c_1d(n, frame, spectrum, FFTW_MEASURE);
    const fftwf_plan inverse = fftwf_plan_dft_c2r_1d(n, spectrum, frame, FFTW_MEASURE);
    std::vector<float> window(kWindow, 0.5f), history(kWindow + kBlock), pending(kWindow + kBlock);
    const std::vector<float> input = Noise(kBlock, 2);
    const float e = 1.4f;
    for (auto _ : state) {
        for (int channel = 0; channel < 2; ++channel) {
            std::copy(input.begin(), input.end(), history.begin() + kWindow);
            for (int hop = 0; hop < kBlock / kHop; ++hop) {
                const float* x = history.data() + hop * kHop;
                for (int j = 0; j < n; ++j) frame[j] = x[j] * window[j] + x[j + n] * window[j + n];
                fftwf_execute(forward);
                for (int k = 0; k <= n / 2; ++k) {
                    const float m = std::hypot(spectrum[k][0], spectrum[k][1]);
                    const float gain = m > 0.0f ? e * std::pow(m, e) / m : 0.0f;
                    spectrum[k][0] *= gain;
                    spectrum[k][1] *= gain;
                }
                fftwf_execute(inverse);
                float* y = pending.data() + hop * kHop;
                for (int i = 0; i < kWindow; ++i) y[i] += frame[i % n] * window[i];
            }
            std::copy(history.begin() + kBlock, history.end(), history.begin());
            std::copy(pending.begin() + kBlock, pending.end(), pending.begin());
            std::fill(pending.end() - kBlock, pending.end(), 0.0f);
        }
        benchmark::DoNotOptimize(pending.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(inverse);
    fftwf_free(spectrum);
    fftwf_free(frame);
}
BENCHMARK(BM_StraightNoiseReductionStereo48k);
#endif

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
