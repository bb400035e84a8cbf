#include "NoiseGate.h"

#include <cmath>
#include <cstdio>

CNoiseGate::CNoiseGate()
    : m_attackStep(0), m_releaseStep(0), m_threshold(0), m_state(kClosed), m_gain(0) {
    const float defaults[kNumParams] = {0.8f, 0.02f, 0.04f};
    InitParameters(defaults, kNumParams);
    Update();
}

void CNoiseGate::GetName(char* text) {
    CopyText(text, "Noise Gate", 63);
}

void CNoiseGate::GetParameterName(int index, char* text) {
    if (index == kThreshold) CopyText(text, "Threshold", 19);
    if (index == kAttack) CopyText(text, "Attack", 19);
    if (index == kRelease) CopyText(text, "Release", 19);
}

void CNoiseGate::GetParameterLabel(int index, char* text) {
    if (index == kThreshold) CopyText(text, "dB", 19);
    if (index == kAttack || index == kRelease) CopyText(text, "ms", 19);
}

// The attack and release texts keep their historical scales: the ramps applied last about ten
// times longer than the texts say (v * 1000 ms and v * 10000 ms).
void CNoiseGate::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    if (index == kThreshold) std::snprintf(text, 32, "%d", static_cast<int>(v * 100 - 100));
    if (index == kAttack) std::snprintf(text, 32, "%.2f", v * 100);
    if (index == kRelease) std::snprintf(text, 32, "%d", static_cast<int>(v * 1000));
}

void CNoiseGate::Update() {
    TScopedLock<CFilter> hold(*this);
    const float dB = m_program.GetValue(kThreshold) * 100.0f - 100.0f;
    m_threshold = static_cast<float>(std::pow(10.0, static_cast<double>(dB / 20.0f)));
    m_attackStep = 1.0f / (m_fSampleRate * (m_program.GetValue(kAttack) + 0.001f));
    m_releaseStep = 1.0f / (m_fSampleRate * 10.0f * (m_program.GetValue(kRelease) + 0.001f));
}

// Frame by frame: every channel's sample of a frame is scaled by the gain left by the previous
// frame, then the shared gain takes one step.
template <bool Accumulate>
void CNoiseGate::Run(float** inputs, float** outputs, int frames) {
    int active[2];
    int count = 0;
    for (int c = 0; c < 2; ++c) {
        if (inputs[c] && outputs[c]) active[count++] = c;
    }
    const float threshold = m_threshold;
    const float attack = m_attackStep, release = m_releaseStep;
    int state = m_state;
    float gain = m_gain;
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < count; ++k) {
            const int c = active[k];
            const float x = inputs[c][i];
            // |x| >= threshold, NaN excluded as before; a select, not a branch
            state = std::fabs(x) >= threshold ? static_cast<int>(kOpening) : state;
            if (Accumulate) {
                outputs[c][i] += x * gain;
            } else {
                outputs[c][i] = x * gain;
            }
        }
        // Opening: up by the attack step until 1, then releasing; releasing: down by the release
        // step until 0, then closed; closed: unchanged. Computed with selects, without branches.
        const bool opening = state == kOpening, releasing = state == kReleasing;
        const float moved = opening ? gain + attack : (releasing ? gain - release : gain);
        const bool full = opening && moved >= 1.0f, empty = releasing && moved <= 0.0f;
        gain = full ? 1.0f : (empty ? 0.0f : moved);
        state = full ? static_cast<int>(kReleasing) : (empty ? static_cast<int>(kClosed) : state);
    }
    m_state = state;
    m_gain = gain;
}

bool CNoiseGate::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    if (accumulate) {
        Run<true>(inputs, outputs, frames);
    } else {
        Run<false>(inputs, outputs, frames);
    }
    return true;
}

bool CNoiseGate::Reset() {
    TScopedLock<CFilter> hold(*this);
    m_state = kClosed;
    m_gain = 0.0f;
    return true;
}
