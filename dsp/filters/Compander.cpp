/*
 * Update maps the ten parameter values to dB offsets, thresholds, a slope, a ratio and per-sample
 * coefficients, and sizes the look-ahead lines. Run keeps one envelope per channel: it follows |x|
 * with attack or release, blends that with the previous smoothed value and feeds the result to
 * Curve. The delayed sample is scaled by Curve(g) / g. Envelope state lives in members across
 * blocks; Run works on local copies and writes them back. Start allocates the lines and Stop frees
 * them.
 */
#include "Compander.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FloatUtil.h"
#include "SuiteMath.h"

namespace {
const char* const kNames[CCompander::kNumParams] = {
    "Pre Gain", "Compress", "Threshold", "Expand",    "Threshold",
    "Attack",   "Release",  "Smoothing", "Post Gain", "Delay"};
// "Smoothing" has no unit: its label is left unwritten.
const char* const kLabels[CCompander::kNumParams] = {"dB", "Ratio", "dB",    "Ratio", "dB",
                                                     "ms", "ms",    nullptr, "dB",    "ms"};
const float kDefaults[CCompander::kNumParams] = {0.5f,  0.0f,  0.8f, 0.0f, 0.4f,
                                                 0.02f, 0.04f, 0.5f, 0.5f, 0.0f};
constexpr int kTextSize = 32;
}  // namespace

CCompander::CCompander()
    : m_pre(0),
      m_compThreshold(0),
      m_expThreshold(0),
      m_post(0),
      m_slope(1),
      m_ratio(1),
      m_attack(0),
      m_release(0),
      m_smooth(0),
      m_smoothRest(1),
      m_envelope{0, 0},
      m_smoothed{0, 0} {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CCompander::GetName(char* text) {
    CopyText(text, "Compander", 63);
}

void CCompander::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CCompander::GetParameterLabel(int index, char* text) {
    if (index >= 0 && index < kNumParams && kLabels[index]) CopyText(text, kLabels[index], 19);
}

void CCompander::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kPreGain:
        case kPostGain:
            std::snprintf(text, kTextSize, "%.1f", v * 48 - 24);
            break;
        case kCompress:
            // For example, 0.5 shows "2.00:1" and 1 shows "10000.00:1".
            std::snprintf(text, kTextSize, "%.2f:1", 1 / (1 - v * 0.9999));
            break;
        case kExpand:
            std::snprintf(text, kTextSize, "1:%.2f", 1 / (1 - v * 0.9999));
            break;
        case kCompressThreshold:
        case kExpandThreshold:
            // For example, 0.8 shows -20 dB.
            std::snprintf(text, kTextSize, "%d", static_cast<int>(v * 100 - 100));
            break;
        case kAttack:
            std::snprintf(text, kTextSize, "%.2f", v * 10);
            break;
        case kRelease:
            std::snprintf(text, kTextSize, "%.2f", v * 100);
            break;
        case kSmoothing:
            std::snprintf(text, kTextSize, "%.2f", v);
            break;
        case kDelay:
            std::snprintf(text, kTextSize, "%.1f", v * 20);
            break;
        default:
            break;
    }
}

void CCompander::Update() {
    TScopedLock<CFilter> hold(*this);
    m_slope = 1.0f - m_program.GetValue(kCompress);
    // The compression threshold never lies below the expansion threshold; the raised value is
    // written back so that the host reads what is applied.
    const float expandAt = m_program.GetValue(kExpandThreshold);
    if (m_program.GetValue(kCompressThreshold) < expandAt)
        m_program.SetValue(kCompressThreshold, expandAt);
    m_compThreshold = m_program.GetValue(kCompressThreshold) * 100.0f - 100.0f;
    // For example, Expand 0.5 gives 1 / 0.5005, about 2.0.
    m_ratio = 1.0f / (1.0f - m_program.GetValue(kExpand) * 0.999f);
    m_expThreshold = expandAt * 100.0f - 100.0f;
    // For example, at the default 0.02 and 44100 Hz, attack is 10 / 882, about 0.0113 per sample.
    // The floors keep the divisor above zero.
    m_attack = 10.0f / (m_fSampleRate * std::max(m_program.GetValue(kAttack), 0.0001f));
    m_release = 1.0f / (m_fSampleRate * std::max(m_program.GetValue(kRelease), 0.001f));
    m_post = m_program.GetValue(kPostGain) * 48.0f - 24.0f;
    m_pre = m_program.GetValue(kPreGain) * 48.0f - 24.0f;
    // s is capped at 0.99, so at least 1% of each new envelope value gets through.
    m_smooth = m_program.GetValue(kSmoothing) * 0.99f;
    m_smoothRest = 1.0f - m_smooth;
    // kDelay covers 0 to 20 ms: 0.5 at 44100 Hz is 441 samples, so the lines are sized from
    // ClampSize(442.0).
    const float lookAhead = m_program.GetValue(kDelay) * m_fSampleRate * 0.02f;
    const unsigned size = CDelayLine::ClampSize(static_cast<double>(lookAhead) + 1.0);
    for (CDelayLine& line : m_lines) line.Resize(size);
}

float CCompander::Curve(float g) const {
    float dB = 20.0f * suite_math::Log10ToFloat(g);
    dB += m_pre;
    if (dB > m_compThreshold) {
        // Above the threshold the excess is scaled by the slope: with a threshold of -20 and a
        // slope of 0.5, -10 dB becomes -15.
        dB = dB * m_slope + (1.0f - m_slope) * m_compThreshold;
    } else if (dB < m_expThreshold) {
        // Below the threshold the shortfall is scaled by the ratio: with a threshold of -60 and a
        // ratio of 2, -70 dB becomes -80.
        dB = m_ratio * dB + m_expThreshold - m_ratio * m_expThreshold;
    }
    // For example, with a slope of 0.5 and a threshold of -20, 8 dB is added.
    dB -= (1.0f - m_slope) * m_compThreshold * 0.8f;  // automatic make-up gain
    dB += m_post;
    return suite_math::Exp10ToFloat(dB / 20.0f);
}

template <bool Accumulate>
void CCompander::Run(float** inputs, float** outputs, int frames) {
    // Only channels with both buffers are listed, so the inner loop needs no null checks.
    int active[2];
    int count = 0;
    for (int c = 0; c < 2; ++c) {
        if (inputs[c] && outputs[c]) active[count++] = c;
    }
    const float attack = m_attack, release = m_release;
    const float s = m_smooth, rest = m_smoothRest;
    float envelope[2] = {m_envelope[0], m_envelope[1]};
    float smoothed[2] = {m_smoothed[0], m_smoothed[1]};
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < count; ++k) {
            const int c = active[k];
            const float x = inputs[c][i];
            const float a = std::fabs(x);
            m_lines[c].Push(x);
            const float d = m_lines[c].Read();
            const float e = envelope[c];
            // A rising level uses the attack coefficient and a falling one uses release.
            const float step = a >= e ? (a - e) * attack : (a - e) * release;
            float g = rest * (e + step) + s * smoothed[c];
            // A non-finite value restarts at 0 before it is stored, so it cannot persist into
            // later samples.
            if (IsNonFinite(g)) g = 0.0f;
            smoothed[c] = g;
            // The floor keeps the log in Curve finite and the divide by g away from zero. Above 20
            // the value grows at 0.9 per unit, so 30 becomes 29.
            if (g < 0.001f) g = 0.001f;
            if (g > 20.0f) g = 20.0f + (g - 20.0f) * 0.9f;
            envelope[c] = g;
            // Deep expansion gives gains far below the smallest normal float: flush what comes out.
            const float y = FlushDenormal(d * Curve(g) / g);
            if (Accumulate) {
                outputs[c][i] += y;
            } else {
                outputs[c][i] = y;
            }
        }
    }
    // Both channels are written back; an inactive channel keeps its values.
    for (int c = 0; c < 2; ++c) {
        m_envelope[c] = envelope[c];
        m_smoothed[c] = smoothed[c];
    }
}

bool CCompander::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> hold(*this);
    // Envelopes that went infinite, NaN or denormal restart from 0.
    for (float& e : m_envelope) e = FlushToZero(e);
    if (accumulate) {
        Run<true>(inputs, outputs, frames);
    } else {
        Run<false>(inputs, outputs, frames);
    }
    return true;
}

bool CCompander::Reset() {
    TScopedLock<CFilter> hold(*this);
    for (int c = 0; c < 2; ++c) {
        m_lines[c].Clear();
        m_envelope[c] = 0.0f;
        m_smoothed[c] = 0.0f;
    }
    return true;
}

void CCompander::Start() {
    TScopedLock<CFilter> hold(*this);
    // Lines must be allocated before Process can push into them; Update only resizes them.
    for (CDelayLine& line : m_lines) line.Allocate();
}

void CCompander::Stop() {
    TScopedLock<CFilter> hold(*this);
    for (CDelayLine& line : m_lines) line.Free();
}
