/*
 * Scales both channels by a gain of 10^(2·(p − 0.5)), which maps the parameter range 0..1 to
 * 0.1..10 (±20 dB). Update caches that gain in m_gain, and Process reads it under the same filter
 * lock.
 */
#include "Gain.h"

#include <cmath>
#include <cstdio>

CGain::CGain() : m_gain(1.0f) {
    const float defaults[1] = {0.5f};
    InitParameters(defaults, 1);
    // Update runs here so that m_gain matches the default at once: 0.5 gives exponent 0, so the
    // gain is 1.
    Update();
}

void CGain::GetName(char* text) {
    CopyText(text, "Gain", 63);
}

void CGain::GetParameterName(int index, char* text) {
    if (index == 0) CopyText(text, "Gain", 19);
}

void CGain::GetParameterLabel(int index, char* text) {
    if (index == 0) CopyText(text, "dB", 19);
}

void CGain::GetParameterDisplay(int index, char* text) {
    // The text is 40·p − 20, the exact dB value of the cached gain: 0 shows -20.00, 1 shows 20.00.
    if (index == 0) std::snprintf(text, 32, "%.2f", GetParameter(0) * 40 - 20);
}

void CGain::Update() {
    TScopedLock<CFilter> hold(*this);
    const float exponent = (m_program.GetValue(0) - 0.5f) * 2.0f;
    m_gain = static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

bool CGain::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    const float gain = m_gain;
    for (int c = 0; c < 2; ++c) {
        const float* in = inputs[c];
        float* out = outputs[c];
        // A null buffer skips only that channel; the other is still processed.
        if (!in || !out) continue;
        if (accumulate) {
            for (int i = 0; i < frames; ++i) out[i] += in[i] * gain;
        } else {
            for (int i = 0; i < frames; ++i) out[i] = in[i] * gain;
        }
    }
    return true;
}
