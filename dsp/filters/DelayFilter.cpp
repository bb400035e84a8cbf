#include "DelayFilter.h"

#include <cstdio>

CDelayFilter::CDelayFilter() : m_mix(0.5f), m_dry(0.5f) {
    const float defaults[kNumParams] = {0.1f, 0.2f, 0.5f};
    InitParameters(defaults, kNumParams);
    Update();
}

void CDelayFilter::GetName(char* text) {
    CopyText(text, "Delay", 63);
}

void CDelayFilter::GetParameterName(int index, char* text) {
    if (index == kDelayLeft) CopyText(text, "Delay Left", 19);
    if (index == kDelayRight) CopyText(text, "Delay Right", 19);
    if (index == kMix) CopyText(text, "Mix", 19);
}

void CDelayFilter::GetParameterLabel(int index, char* text) {
    CopyText(text, index == kDelayLeft || index == kDelayRight ? "ms" : "", 19);
}

void CDelayFilter::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    if (index == kDelayLeft || index == kDelayRight) {
        if (v == 0.0f)
            CopyText(text, "Off", 19);
        else
            std::snprintf(text, 32, "%d", static_cast<int>(v * 100));
    } else if (index == kMix) {
        std::snprintf(text, 32, "%d", static_cast<int>((v - 0.5) * 200));
    }
}

void CDelayFilter::Update() {
    TScopedLock<CFilter> hold(*this);
    m_mix = m_program.GetValue(kMix);
    m_dry = 1.0f - m_mix;
    const float perUnit = m_fSampleRate / 10.0f;  // samples per unit of parameter: 100 ms
    for (int j = 0; j < 2; ++j) {
        const float delay = m_program.GetValue(kDelayLeft + j) * perUnit;
        m_lines[j].Resize(CDelayLine::ClampSize(static_cast<double>(delay) + 1.0));
    }
}

// Frame by frame: output j reads its line before pushing the other channel's input, so it
// carries that input delayed by the line size - 1. Both inputs of a frame are read before either
// output is written, so in-place processing sees the inputs, not this frame's outputs.
template <bool Accumulate>
void CDelayFilter::Run(float** inputs, float** outputs, int frames) {
    // Each output needs both inputs: its own dry and the other channel's delayed.
    if (!inputs[0] || !inputs[1]) return;
    const bool on[2] = {outputs[0] != nullptr, outputs[1] != nullptr};
    const float mix = m_mix, dry = m_dry;
    for (int i = 0; i < frames; ++i) {
        const float x[2] = {inputs[0][i], inputs[1][i]};
        for (int j = 0; j < 2; ++j) {
            if (!on[j]) continue;
            const float d = m_lines[j].Read();
            m_lines[j].Push(x[1 - j]);
            const float y = d * mix + x[j] * dry;
            if (Accumulate) {
                outputs[j][i] += y;
            } else {
                outputs[j][i] = y;
            }
        }
    }
}

bool CDelayFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    if (accumulate) {
        Run<true>(inputs, outputs, frames);
    } else {
        Run<false>(inputs, outputs, frames);
    }
    return true;
}

bool CDelayFilter::Reset() {
    TScopedLock<CFilter> hold(*this);
    for (CDelayLine& line : m_lines) line.Clear();
    return true;
}

void CDelayFilter::Start() {
    TScopedLock<CFilter> hold(*this);
    for (CDelayLine& line : m_lines) line.Allocate();
}

void CDelayFilter::Stop() {
    TScopedLock<CFilter> hold(*this);
    for (CDelayLine& line : m_lines) line.Free();
}
