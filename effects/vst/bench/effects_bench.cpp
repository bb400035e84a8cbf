// Processing cost of every available effect through CEffect, natively: 48 kHz stereo, blocks of
// 512, default program, noise input; reported as time per stereo frame ("frame", in seconds) next
// to a straightforward biquad measured in the same run. The Windows host's vsthost_effects_bench
// measures the libraries themselves the same way; scripts/bench-table.py puts both side by side.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchCases.h"
#include "Effect.h"
#include "SelectedEffect.h"

namespace {

using bench_signal::kBlock;
using bench_signal::kRate;

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

using bench_signal::PerFrame;

void ProcessEffect(benchmark::State& state, const EffectTable* table) {
    SelectEffect(*table);
    CEffect effect(Host);
    effect.setSampleRate(static_cast<float>(kRate));
    effect.setBlockSize(kBlock);
    effect.resume();
    std::vector<float> inL = bench_signal::Noise(1), inR = bench_signal::Noise(2), outL(kBlock),
                       outR(kBlock);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (auto _ : state) {
        effect.processReplacing(inputs, outputs, kBlock);
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Straight biquad", bench_signal::StraightBiquadBench);
    for (const EffectTable* table : AvailableEffects())
        benchmark::RegisterBenchmark(table->displayName, ProcessEffect, table);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
