#include "BiQuadFilter.h"

#include <cmath>
#include <cstdio>

#include "FloatUtil.h"

namespace {
const float kDefaults[CBiQuadFilter::kNumParams] = {0.0f, 0.6f, 0.5f, 0.5f};
const char* const kNames[CBiQuadFilter::kNumParams] = {"Filter", "Frequency", "Q", "Gain"};
const char* const kLabels[CBiQuadFilter::kNumParams] = {"", "Hz", "", "dB"};
const char* const kTypeNames[8] = {"Low Pass", "High Pass", "Band Pass",  "Notch",
                                   "All Pass", "EQ",        "Low Shelf", "High Shelf"};

// The type bin of parameter 0; the factor 0.999 keeps 1.0 inside the last bin.
int TypeOf(float v) {
    return static_cast<int>(v * 8.0f * 0.999f);
}
}  // namespace

CBiQuadFilter::CBiQuadFilter() : m_coefs(), m_state() {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CBiQuadFilter::GetName(char* text) {
    CopyText(text, "BiQuad Filter", 31);
}

int32_t CBiQuadFilter::GetID() {
    return FourCC("TDbq");
}

void CBiQuadFilter::GetParameterLabel(int index, char* text) {
    CopyText(text, index >= 0 && index < kNumParams ? kLabels[index] : "", 19);
}

void CBiQuadFilter::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CBiQuadFilter::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kFilter: {
            const int type = TypeOf(v);
            CopyText(text, type >= 0 && type < 8 ? kTypeNames[type] : "???", 19);
            break;
        }
        case kFrequency:
            // The display spans 10 to 24000 Hz; the applied frequency stops at 23940.151 Hz.
            std::snprintf(text, 32, "%d",
                          static_cast<int>(std::pow(10.0f, 1.0f + v * std::log10(2400.0f))));
            break;
        case kQ:
            std::snprintf(text, 32, "%.2f", 4.0f / std::pow(2.0f, (0.7f - v) * 10.0f));
            break;
        case kGain:
            std::snprintf(text, 32, "%.1f", v * 80.0f - 40.0f);
            break;
        default:
            break;
    }
}

void CBiQuadFilter::Update() {
    TScopedLock<CFilter> lock(*this);
    const float gainDb = m_program.GetValue(kGain) * 80.0f - 40.0f;
    float f = std::pow(10.0f, m_program.GetValue(kFrequency) * std::log10(2394.0151f) + 1.0f);
    const int type = TypeOf(m_program.GetValue(kFilter));
    const float q = 4.0f / std::pow(2.0f, (0.7f - m_program.GetValue(kQ)) * 10.0f);

    const double nyquistLimit = static_cast<double>(m_fSampleRate) / 2.01;
    if (f > nyquistLimit) f = static_cast<float>(nyquistLimit);

    m_coefs = CookbookCoefficients(type, f, q, gainDb, m_fSampleRate);
}

bool CBiQuadFilter::Reset() {
    m_state[0] = BiQuadState();
    m_state[1] = BiQuadState();
    return true;
}

bool CBiQuadFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    for (int c = 0; c < 2; ++c) {
        if (!inputs[c] || !outputs[c]) continue;
        if (accumulate) {
            ProcessChannel<true>(inputs[c], outputs[c], frames, m_state[c]);
        } else {
            ProcessChannel<false>(inputs[c], outputs[c], frames, m_state[c]);
        }
    }
    return true;
}

// Non-finite inputs are read as 0; denormal and non-finite outputs become 0; an output beyond
// +-50 clears the memory and gives 0, so an unstable or overloaded section recovers by itself.
template <bool kAccumulate>
void CBiQuadFilter::ProcessChannel(const float* in, float* out, int frames,
                                   BiQuadState& state) const {
    const float b0 = m_coefs.b0, b1 = m_coefs.b1, b2 = m_coefs.b2;
    const float a1 = m_coefs.a1, a2 = m_coefs.a2;
    float x1 = state.x1, x2 = state.x2, y1 = state.y1, y2 = state.y2;
    for (int i = 0; i < frames; ++i) {
        float x = in[i];
        if (IsNonFinite(x)) x = 0.0f;
        float y = FlushToZero(b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        if (y > 50.0f || y < -50.0f) {
            x1 = x2 = y1 = y2 = 0.0f;
            y = 0.0f;
            x = 0.0f;
        }
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        if (kAccumulate) {
            out[i] += y;
        } else {
            out[i] = y;
        }
    }
    state.x1 = x1;
    state.x2 = x2;
    state.y1 = y1;
    state.y2 = y2;
}
