#include "Clip.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kTextSize = 32;
}

CClip::CClip() : m_drive(1.0f), m_level(0.0f) {
    const float defaults[kNumParams] = {0.0f, 0.0f};
    InitParameters(defaults, kNumParams);
    Update();
}

void CClip::GetName(char* text) {
    CopyText(text, "Clip", 63);
}

void CClip::GetParameterName(int index, char* text) {
    if (index == kClip) CopyText(text, "Clip", 19);
    if (index == kLevel) CopyText(text, "Level", 19);
}

void CClip::GetParameterLabel(int index, char* text) {
    if (index == kClip || index == kLevel) CopyText(text, "dB", 19);
}

void CClip::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    if (index == kClip) {
        std::snprintf(text, kTextSize, "%.2f", v * 60);
    } else if (index == kLevel) {
        if (v > 3.16e-8)
            std::snprintf(text, kTextSize, "%.2f", 20 * std::log10(static_cast<double>(v)));
        else
            std::snprintf(text, kTextSize, "-150");
    }
}

void CClip::Update() {
    TScopedLock<CFilter> hold(*this);
    const float dB = m_program.GetValue(kClip) * 60.0f / 20.0f;
    m_drive = static_cast<float>(std::pow(10.0, static_cast<double>(dB)));
    const float level = m_program.GetValue(kLevel);
    m_level = level * level;
}

template <bool Accumulate>
static void ClipChannel(const float* in, float* out, int frames, float drive, float level) {
    for (int i = 0; i < frames; ++i) {
        float y = in[i] * drive;
        if (y > 1.0f) y = 1.0f;
        if (y < -1.0f) y = -1.0f;
        if (Accumulate) {
            out[i] += y * level;
        } else {
            out[i] = y * level;
        }
    }
}

bool CClip::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    for (int c = 0; c < 2; ++c) {
        if (!inputs[c] || !outputs[c]) continue;
        if (accumulate) {
            ClipChannel<true>(inputs[c], outputs[c], frames, m_drive, m_level);
        } else {
            ClipChannel<false>(inputs[c], outputs[c], frames, m_drive, m_level);
        }
    }
    return true;
}
