// The benchmark cases shared by the native effect bench and the Windows libraries' bench: time per
// stereo frame, and the straightforward biquad that every effect is measured beside.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSignal.h"

namespace bench_signal {

// Reports the time per frame of a block of kBlock frames.
inline void PerFrame(benchmark::State& state) {
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(kBlock),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void StraightBiquadBench(benchmark::State& state) {
    StraightBiquad filter;
    std::vector<float> inL = Noise(1), inR = Noise(2), outL(kBlock), outR(kBlock);
    const float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (auto _ : state) {
        filter.Process(inputs, outputs, kBlock);
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state);
}

}  // namespace bench_signal
