/*
 * Runs one LFO-swept biquad section per channel and mixes the filtered signal with the dry one.
 * The sweep comes from the CSweptFilter helpers (UpdateSweep, ResetSweep, RunSweep). The filter
 * memory lives in m_memory between blocks: Run loads it into a local state in float or double,
 * steps it and stores it back.
 */
#include "MultiFilter.h"

#include <cstdio>

namespace {
// The first eight values are the sweep's shared parameters; index 8 (kMix) is 1.0, fully wet.
const float kDefaults[CMultiFilter::kNumParams] = {0.0f, 0.6f, 0.5f, 0.5f, 0.0f,
                                                   0.5f, 0.0f, 0.5f, 1.0f};
constexpr int kStepsPerPhase = 16;  // "Phase" 1 puts channel 1 a whole cycle ahead
constexpr float kDegreesPerPhase = 360.0f;
}  // namespace

CMultiFilter::CMultiFilter() : m_mix(1.0f), m_dry(0.0f), m_memory() {
    InitParameters(kDefaults, kNumParams);
    Update();
    // Reset after Update clears the sweep position and both channels' biquad memory, so the first
    // block starts from silence.
    Reset();
}

void CMultiFilter::GetName(char* text) {
    CopyText(text, "Multi Filter", 31);
}

int32_t CMultiFilter::GetID() {
    return FourCC("TDmf");
}

void CMultiFilter::GetParameterLabel(int index, char* text) {
    // When a shared helper handles indices 0..7 it returns true and this method stops; only Mix
    // falls through.
    if (GetCommonLabel(index, text)) return;
    CopyText(text, index == kMix ? "Wet / Dry" : "", 19);
}

void CMultiFilter::GetParameterName(int index, char* text) {
    if (GetCommonName(index, text)) return;
    if (index == kMix) CopyText(text, "Mix", 19);
}

void CMultiFilter::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    if (GetCommonDisplay(index, v, kDegreesPerPhase, text)) return;
    // v = 1 shows 100, v = 0.5 shows 0, v = 0 shows -100.
    if (index == kMix) std::snprintf(text, 32, "%d", static_cast<int>((v - 0.5f) * 200.0f));
}

void CMultiFilter::Update() {
    TScopedLock<CFilter> lock(*this);
    UpdateSweep(kStepsPerPhase);
    m_mix = m_program.GetValue(kMix);
    // Mix 0.6 gives 0.6 of the filtered signal plus 0.4 of the input.
    m_dry = 1.0f - m_mix;
}

bool CMultiFilter::Reset() {
    ResetSweep();
    m_memory[0] = BiQuadMemory();
    m_memory[1] = BiQuadMemory();
    return true;
}

bool CMultiFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    // A null channel ends the processing of that channel and of every later one.
    int channels = 0;
    while (channels < 2 && inputs[channels] && outputs[channels]) ++channels;
    // IsPrecise picks float or double, and together with the accumulate flag that choice becomes
    // template arguments to Run. Each combination therefore gets its own loop.
    WithSampleType(IsPrecise(), accumulate, [&](auto sample, auto accumulating) {
        Run<decltype(sample), decltype(accumulating)::value>(inputs, outputs, frames, channels);
    });
    return true;
}

template <class T, bool kAccumulate>
void CMultiFilter::Run(float** inputs, float** outputs, int frames, int channels) {
    const float mix = m_mix, dry = m_dry;
    // Changes to this working state reach m_memory only at the end of Run. A channel left out by a
    // null buffer has its memory stored back unchanged.
    TBiQuadState<T> state[2] = {LoadMemory<T>(m_memory[0]), LoadMemory<T>(m_memory[1])};
    RunSweep<T>(frames, [&](int i, const TBiQuadCoefficients<T>(&coefs)[2]) {
        for (int j = 0; j < channels; ++j) {
            const float x = inputs[j][i];
            const float y = static_cast<float>(SweptSectionStep<T>(coefs[j], state[j], x));
            const float out = y * mix + x * dry;
            if (kAccumulate) {
                outputs[j][i] += out;
            } else {
                outputs[j][i] = out;
            }
        }
    });
    m_memory[0] = StoreMemory(state[0]);
    m_memory[1] = StoreMemory(state[1]);
}
