// Processing cost of every effect library as a host sees it (under wine64): 48 kHz stereo, blocks
// of 512, default program, the same noise as the native vst_effects_bench, time per stereo frame
// ("frame", in seconds) next to the same straightforward biquad built for Windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchCases.h"
#include "LibraryPaths.h"
#include "TestHost.h"

namespace {

using bench_signal::kBlock;
using bench_signal::kRate;

using bench_signal::PerFrame;

void ProcessLibrary(benchmark::State& state, CHostedLibrary* library) {
    AEffect* e = library->Open();
    if (!e) {
        state.SkipWithError("the library gives no effect");
        return;
    }
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
    Dispatch(e, effSetBlockSize, 0, kBlock);
    Dispatch(e, effMainsChanged, 0, 1);
    std::vector<float> inL = bench_signal::Noise(1), inR = bench_signal::Noise(2), outL(kBlock),
                       outR(kBlock);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (auto _ : state) {
        e->processReplacing(e, inputs, outputs, kBlock);
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state);
    Close(e);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Straight biquad", bench_signal::StraightBiquadBench);
    std::vector<std::unique_ptr<CHostedLibrary>> libraries;
    for (const char* path : kLibraryPaths) {
        // The 32-bit libraries are measured through their x86_64 twins.
        libraries.emplace_back(new CHostedLibrary(path));
        if (!libraries.back()->IsLoaded()) continue;
        AEffect* probe = libraries.back()->Open();
        if (!probe) continue;
        const std::string name = TextOf(probe, effGetEffectName);
        Close(probe);
        benchmark::RegisterBenchmark(name.c_str(), ProcessLibrary, libraries.back().get());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
