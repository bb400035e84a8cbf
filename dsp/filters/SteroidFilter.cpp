/*
 * Runs a phaser on top of CSweptFilter. Update maps the program's values to a stage count, a
 * feedback gain and a wet/dry split, and rebuilds the sweep table. Process counts the usable
 * channels and instantiates Run for the sample type and accumulate mode. Run loads the active
 * stages' biquad memory and feeds each sample plus the previous scaled output through the cascade,
 * then stores the memory and feedback back. Reset clears that memory and both feedback samples.
 */
#include "SteroidFilter.h"

#include <cstdio>

namespace {
// The first eight are the common swept-filter parameters. Stages 0.25 gives StagesOf = 2, feedback
// 0.3 and mix 1 (fully wet).
const float kDefaults[CSteroidFilter::kNumParams] = {0.0f, 0.6f, 0.5f,  0.5f, 0.0f, 0.5f,
                                                     0.0f, 0.5f, 0.25f, 0.3f, 1.0f};
// Indexed by index - kStages, so these cover parameters 8 to 10.
const char* const kNames[3] = {"Stages", "Feedback", "Mix"};
const char* const kLabels[3] = {"", "", "Wet / Dry"};
constexpr int kStepsPerPhase = 8;  // "Phase" 1 puts channel 1 half a cycle ahead
constexpr float kDegreesPerPhase = 180.0f;

int StagesOf(float v) {
    // The 0.9999 keeps v = 1 at 8 stages (8.9992 truncates to 8) instead of 9. v = 0 gives 1
    // stage.
    return static_cast<int>(v * 0.9999f * 8.0f + 1.0f);
}
}  // namespace

CSteroidFilter::CSteroidFilter()
    : m_stages(1), m_feedback(0.0f), m_mix(1.0f), m_dry(0.0f), m_memory(), m_feedbackSample() {
    InitParameters(kDefaults, kNumParams);
    Update();
    Reset();
}

void CSteroidFilter::GetName(char* text) {
    CopyText(text, "Steroid Filter", 31);
}

int32_t CSteroidFilter::GetID() {
    return FourCC("TDsf");
}

void CSteroidFilter::GetParameterLabel(int index, char* text) {
    if (GetCommonLabel(index, text)) return;
    CopyText(text, index >= kStages && index < kNumParams ? kLabels[index - kStages] : "", 19);
}

void CSteroidFilter::GetParameterName(int index, char* text) {
    if (GetCommonName(index, text)) return;
    if (index >= kStages && index < kNumParams) CopyText(text, kNames[index - kStages], 19);
}

void CSteroidFilter::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    // The base class handles parameters 0 to 7, and Phase shows as v * 180 degrees.
    if (GetCommonDisplay(index, v, kDegreesPerPhase, text)) return;
    switch (index) {
        case kStages:
            std::snprintf(text, 32, "%d", StagesOf(v));
            break;
        case kFeedback:
            std::snprintf(text, 32, "%.2f", v);
            break;
        case kMix:
            // Centred display: 0.5 shows 0, 1 shows 100 and 0 shows -100.
            std::snprintf(text, 32, "%d", static_cast<int>((v - 0.5f) * 200.0f));
            break;
        default:
            break;
    }
}

void CSteroidFilter::Update() {
    TScopedLock<CFilter> lock(*this);
    // Eight steps per Phase unit, so Phase 1 puts channel 1 eight table steps ahead.
    UpdateSweep(kStepsPerPhase);
    int stages = StagesOf(m_program.GetValue(kStages));
    // Out-of-range values cannot run more stages than exist, nor fewer than one.
    if (stages < 1) stages = 1;
    if (stages > kMaxStages) stages = kMaxStages;
    m_stages = stages;
    // Scaling caps the loop gain at 0.95 when the parameter is 1.
    m_feedback = m_program.GetValue(kFeedback) * 0.95f;
    m_mix = m_program.GetValue(kMix);
    m_dry = 1.0f - m_mix;
}

bool CSteroidFilter::Reset() {
    ResetSweep();
    for (int j = 0; j < 2; ++j) {
        // All kMaxStages sections are cleared, so stages switched on later start silent.
        for (BiQuadMemory& s : m_memory[j]) s = BiQuadMemory();
        m_feedbackSample[j] = 0.0;
    }
    return true;
}

bool CSteroidFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    // A null channel ends the processing of that channel and of every later one.
    int channels = 0;
    while (channels < 2 && inputs[channels] && outputs[channels]) ++channels;
    // The lambda receives the sample type and the accumulate flag as types, so each combination
    // gets its own Run instantiation.
    WithSampleType(IsPrecise(), accumulate, [&](auto sample, auto accumulating) {
        Run<decltype(sample), decltype(accumulating)::value>(inputs, outputs, frames, channels);
    });
    return true;
}

template <class T, bool kAccumulate>
void CSteroidFilter::Run(float** inputs, float** outputs, int frames, int channels) {
    const T feedback = m_feedback;
    const float mix = m_mix, dry = m_dry;
    const int stages = m_stages;
    // Both channels are loaded even when fewer are processed, so an unprocessed channel's memory
    // is stored back unchanged.
    TBiQuadState<T> state[2][kMaxStages];
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < stages; ++k) state[j][k] = LoadMemory<T>(m_memory[j][k]);
    }
    T fb[2] = {static_cast<T>(m_feedbackSample[0]), static_cast<T>(m_feedbackSample[1])};
    RunSweep<T>(frames, [&](int i, const TBiQuadCoefficients<T>(&coefs)[2]) {
        for (int j = 0; j < channels; ++j) {
            const float x = inputs[j][i];
            // The previous sample's cascade output, already scaled by feedback, is added ahead of
            // the first stage.
            T v = x + fb[j];
            for (int k = 0; k < stages; ++k) v = SweptSectionStep<T>(coefs[j], state[j][k], v);
            fb[j] = v * feedback;
            // Mix weights the cascade output and dry = 1 - mix weights the input, so mix 0.5 gives
            // half of each.
            const float out = static_cast<float>(v) * mix + x * dry;
            if (kAccumulate) {
                outputs[j][i] += out;
            } else {
                outputs[j][i] = out;
            }
        }
    });
    // Only the active stages were loaded and run, so only they are written back.
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < stages; ++k) m_memory[j][k] = StoreMemory(state[j][k]);
    }
    m_feedbackSample[0] = fb[0];
    m_feedbackSample[1] = fb[1];
}
