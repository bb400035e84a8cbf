/*
 * Sums left and right into one mono signal and sends it to both outputs with gains sqrt(1 − v) and
 * sqrt(v), so left² + right² stays 1. Update derives both gains from the parameter, and Process
 * reads them under the filter lock.
 */
#include "MonoFilter.h"

#include <cmath>
#include <cstdio>

namespace {
// sqrt(x) by way of decibels, so that the ends of the pan give a gain of exactly 0.
float PanGain(float x) {
    // Worked value: x = 0.5 gives about -3.01 dB, so the gain is about 0.707.
    const float dB = 20.0f * static_cast<float>(std::log10(static_cast<double>(std::sqrt(x))));
    return static_cast<float>(std::pow(10.0, static_cast<double>(dB / 20.0f)));
}
}  // namespace

CMonoFilter::CMonoFilter() : m_left(0), m_right(0) {
    const float defaults[1] = {0.5f};
    InitParameters(defaults, 1);
    Update();
}

void CMonoFilter::GetName(char* text) {
    CopyText(text, "Mono", 63);
}

void CMonoFilter::GetParameterName(int index, char* text) {
    if (index == 0) CopyText(text, "Pan", 19);
}

void CMonoFilter::GetParameterLabel(int, char* text) {
    CopyText(text, "", 19);
}

void CMonoFilter::GetParameterDisplay(int index, char* text) {
    // The factor 180.9 lets v = 1 show 90 after truncation (180 − 90). v = 0.5 gives 90.45, which
    // shows 0, and v = 0 shows -90.
    if (index == 0) std::snprintf(text, 32, "%d", static_cast<int>(GetParameter(0) * 180.9) - 90);
}

void CMonoFilter::Update() {
    TScopedLock<CFilter> hold(*this);
    const float v = m_program.GetValue(0);
    // At v = 0.5 both sides get about 0.707; at v = 1 left is 0 and right is 1.
    m_left = PanGain(1.0f - v);
    m_right = PanGain(v);
}

template <bool Accumulate>
static void Fold(float** inputs, float** outputs, int frames, float left, float right) {
    const float* in0 = inputs[0];
    const float* in1 = inputs[1];
    float* out0 = outputs[0];
    float* out1 = outputs[1];
    for (int i = 0; i < frames; ++i) {
        // The sum is not halved, so identical channels panned to the centre come out about 1.41
        // times as loud on each side.
        const float m = in0[i] + in1[i];
        if (Accumulate) {
            out0[i] += m * left;
            out1[i] += m * right;
        } else {
            out0[i] = m * left;
            out1[i] = m * right;
        }
    }
}

bool CMonoFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    // If any of the four buffers is null, nothing is written, yet the call still reports success.
    if (!inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) return true;
    if (accumulate) {
        Fold<true>(inputs, outputs, frames, m_left, m_right);
    } else {
        Fold<false>(inputs, outputs, frames, m_left, m_right);
    }
    return true;
}
