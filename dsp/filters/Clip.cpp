/*
 * Converts the two parameters into a linear drive and an output level in Update, under the filter
 * lock. Process then multiplies each channel that has both buffers by the drive, clamps the result
 * to [-1, 1] and scales it by the level. It either writes that result or adds it into the output.
 * The constructor runs Update once, so Process always sees values derived from the program.
 */
#include "Clip.h"

#include <cmath>
#include <cstdio>

#include "SuiteSse.h"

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
        // The floor sits at about -150 dB (20 * log10(3.16e-8)), which keeps log10 away from 0.
        if (v > 3.16e-8)
            std::snprintf(text, kTextSize, "%.2f", 20 * std::log10(static_cast<double>(v)));
        else
            std::snprintf(text, kTextSize, "-150");
    }
}

void CClip::Update() {
    TScopedLock<CFilter> hold(*this);
    // The name holds dB / 20; for example, 0.5 maps to 30 dB, so 1.5, and the drive is 10^1.5,
    // about 31.6.
    const float dB = m_program.GetValue(kClip) * 60.0f / 20.0f;
    m_drive = static_cast<float>(std::pow(10.0, static_cast<double>(dB)));
    const float level = m_program.GetValue(kLevel);
    // Gain is Level squared: 0.5 gives 0.25 (-12 dB), while the display reads 20 * log10(0.5) =
    // -6.02.
    m_level = level * level;
}

// The clamp is min(1, y) then max(-1, y) in the SSE sense, which returns its second operand when
// either is NaN: no branch to mispredict on noise, and a NaN passes as through two comparisons.
// Four samples at a time, each with the same operations as one.
template <bool Accumulate>
static void ClipChannel(const float* in, float* out, int frames, float drive, float level) {
    int i = 0;
#ifdef SUITE_SSE2
    const __m128 d = _mm_set1_ps(drive), l = _mm_set1_ps(level);
    const __m128 one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f);
    // With SSE2, frames go in groups of four and the scalar loop takes what is left; 10 frames run
    // as 8 vector plus 2 scalar.
    for (; i + 4 <= frames; i += 4) {
        const __m128 y = _mm_max_ps(minusOne, _mm_min_ps(one, _mm_mul_ps(_mm_loadu_ps(in + i), d)));
        const __m128 scaled = _mm_mul_ps(y, l);
        _mm_storeu_ps(out + i, Accumulate ? _mm_add_ps(_mm_loadu_ps(out + i), scaled) : scaled);
    }
#endif
    for (; i < frames; ++i) {
        float y = in[i] * drive;
        y = 1.0f < y ? 1.0f : y;
        y = y < -1.0f ? -1.0f : y;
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
        // A channel missing either buffer is skipped, and the other is still processed.
        if (!inputs[c] || !outputs[c]) continue;
        if (accumulate) {
            ClipChannel<true>(inputs[c], outputs[c], frames, m_drive, m_level);
        } else {
            ClipChannel<false>(inputs[c], outputs[c], frames, m_drive, m_level);
        }
    }
    return true;
}
