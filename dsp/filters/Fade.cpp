/*
 * Update squares the single parameter into m_level under the filter lock. Process multiplies every
 * sample of each channel that has both buffers by that level, writing or adding the result.
 */
#include "Fade.h"

#include <cmath>
#include <cstdio>

CFade::CFade() : m_level(1.0f) {
    const float defaults[1] = {1.0f};
    InitParameters(defaults, 1);
    Update();
}

void CFade::GetName(char* text) {
    CopyText(text, "Fade", 63);
}

void CFade::GetParameterName(int index, char* text) {
    if (index == 0) CopyText(text, "Fade", 19);
}

void CFade::GetParameterLabel(int index, char* text) {
    if (index == 0) CopyText(text, "dB", 19);
}

// Shows 20 * log10(v) while the gain applied is v squared: the text reads half the attenuation.
void CFade::GetParameterDisplay(int index, char* text) {
    if (index != 0) return;
    const float v = GetParameter(0);
    // The floor of about -150 dB keeps log10 away from 0.
    if (v > 3.16e-8)
        std::snprintf(text, 32, "%.2f", 20 * std::log10(static_cast<double>(v)));
    else
        std::snprintf(text, 32, "-150");
}

void CFade::Update() {
    TScopedLock<CFilter> hold(*this);
    const float v = m_program.GetValue(0);
    // For example, 0.5 gives a gain of 0.25, about -12 dB.
    m_level = v * v;
}

template <bool Accumulate>
static void ScaleFrames(float** inputs, float** outputs, int frames, float level) {
    int active[2];
    int count = 0;
    // Channels missing either buffer are skipped, and the other channel is still scaled.
    for (int c = 0; c < 2; ++c) {
        if (inputs[c] && outputs[c]) active[count++] = c;
    }
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < count; ++k) {
            const int c = active[k];
            const float y = inputs[c][i] * level;
            if (Accumulate) {
                outputs[c][i] += y;
            } else {
                outputs[c][i] = y;
            }
        }
    }
}

bool CFade::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    if (accumulate) {
        ScaleFrames<true>(inputs, outputs, frames, m_level);
    } else {
        ScaleFrames<false>(inputs, outputs, frames, m_level);
    }
    return true;
}
