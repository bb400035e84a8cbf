// Processing cost of every available effect through CEffect: 48 kHz stereo in blocks of 512,
// reported as a realtime factor (seconds of audio processed per second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Effect.h"
#include "SelectedEffect.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

void ProcessEffect(benchmark::State& state, const EffectTable* table) {
    SelectEffect(*table);
    CEffect effect(Host);
    effect.setSampleRate(static_cast<float>(kRate));
    effect.setBlockSize(kBlock);
    effect.resume();
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    for (int i = 0; i < kBlock; ++i) {
        inL[i] = 0.5f * std::sin(0.01f * i);
        inR[i] = 0.3f * std::sin(0.023f * i);
    }
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (auto _ : state) {
        effect.processReplacing(inputs, outputs, kBlock);
        benchmark::DoNotOptimize(outL.data());
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / kRate,
                                                    benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    for (const EffectTable* table : AvailableEffects())
        benchmark::RegisterBenchmark(table->displayName, ProcessEffect, table);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
