#include "ToneRemove.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
const float kDefaults[CToneRemove::kNumParams] = {0.1f, 0.1f, 0.5f, 0.5f};
const char* const kNames[CToneRemove::kNumParams] = {"Frequency", "Width", "Cut", "Harmonics"};
const char* const kLabels[CToneRemove::kNumParams] = {"Hz", "", "dB", ""};

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfLn2 = 0.34657359027997264;  // ln(2) / 2: octaves to the sinh argument

// Bandwidths in octaves below this count as zero: a ten-thousandth of a hertz wide at 100 Hz.
constexpr double kNarrowestBand = 1e-6;

// Samples are run through the cascade in chunks of this many, one section at a time.
constexpr int kChunk = 64;

// The peaking section of one harmonic: bandwidth in octaves, gain in dB.
BiQuadSection HarmonicSection(double frequency, double bandwidth, double gainDb,
                              double sampleRate) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * kPi * frequency / sampleRate;
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    const double alpha = sn * std::sinh(kHalfLn2 * bandwidth * w0 / sn);

    const double a0 = 1.0 + alpha / A;
    BiQuadCoefficientsD c;
    c.b0 = (1.0 + alpha * A) / a0;
    c.b1 = -2.0 * cs / a0;
    c.a1 = c.b1;
    c.b2 = (1.0 - alpha * A) / a0;
    c.a2 = (1.0 - alpha / A) / a0;
    // At zero width (alpha 0) the section's poles sit on the unit circle, cancelled only
    // approximately by its zeros: it would ring on for ever. Its transfer function is 1, so it
    // becomes a plain unity section. So does a band narrower than kNarrowestBand, whose poles
    // lie so close to the circle that it would ring for hours (and whose pole radius may round
    // to 1 even in double).
    if (bandwidth < kNarrowestBand || !(c.a2 < 1.0))
        c = BiQuadCoefficientsD{1.0, 0.0, 0.0, 0.0, 0.0};
    return MakeSection(c);
}
}  // namespace

CToneRemove::CToneRemove() : m_sections(), m_count(1), m_memory() {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CToneRemove::GetName(char* text) {
    CopyText(text, "Tone Remover", 31);
}

int32_t CToneRemove::GetID() {
    return FourCC("TDtr");
}

void CToneRemove::GetParameterLabel(int index, char* text) {
    CopyText(text, index >= 0 && index < kNumParams ? kLabels[index] : "", 19);
}

void CToneRemove::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CToneRemove::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kFrequency:
            std::snprintf(text, 32, "%.1f", std::pow(10.0f, 1.0f + v * std::log10(2400.0f)));
            break;
        case kWidth: {
            const float w = v * 1.4142135f;
            std::snprintf(text, 32, "%.3f", w * w);
            break;
        }
        case kCut:
            std::snprintf(text, 32, "%.1f", v * 80.0f - 40.0f);
            break;
        case kHarmonics:
            std::snprintf(text, 32, "%d", static_cast<int>(v * 19.0f) + 1);
            break;
        default:
            break;
    }
}

void CToneRemove::Update() {
    TScopedLock<CFilter> lock(*this);
    float g = m_program.GetValue(kCut) * 80.0f - 40.0f;
    const float f0 =
        std::pow(10.0f, m_program.GetValue(kFrequency) * std::log10(2394.0151f) + 1.0f);
    int requested = static_cast<int>(m_program.GetValue(kHarmonics) * 19.0f + 1.0f);
    // Out-of-range values cannot place more sections than exist, nor fewer than one.
    if (requested < 1) requested = 1;
    if (requested > kMaxSections) requested = kMaxSections;
    const float w = m_program.GetValue(kWidth) * 1.4142135f;
    const float bandwidth = w * w;

    // Harmonics at or above this limit are not placed (the fundamental moves down to it).
    const float limit = m_fSampleRate / 2.0f - m_fSampleRate * bandwidth / 12.0f;

    unsigned count = static_cast<unsigned>(requested);
    for (unsigned i = 0; i < count; ++i) {
        float frequency = f0 * static_cast<float>(i + 1);
        if (frequency >= limit) {
            if (i > 0) {
                count = i;
                break;
            }
            frequency = limit;
        }
        g = g * 0.94f;
        m_sections[i] = HarmonicSection(frequency, bandwidth, g, m_fSampleRate);
    }
    m_count = count;
}

bool CToneRemove::Reset() {
    for (auto& channel : m_memory) {
        for (auto& section : channel) section = BiQuadMemory();
    }
    return true;
}

bool CToneRemove::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    const bool left = inputs[0] && outputs[0];
    const bool right = inputs[1] && outputs[1];
    // Both channels in one pass, unless channel 0's output is channel 1's input (channel 1 then
    // reads what channel 0 wrote).
    if (left && right && outputs[0] != inputs[1]) {
        Run<2>(inputs, outputs, frames, accumulate, m_memory);
        return true;
    }
    for (int c = 0; c < 2; ++c) {
        if (!inputs[c] || !outputs[c]) continue;
        Run<1>(inputs + c, outputs + c, frames, accumulate, m_memory + c);
    }
    return true;
}

template <int kChannels>
void CToneRemove::Run(float* const* in, float* const* out, int frames, bool accumulate,
                      BiQuadMemory (*memory)[kMaxSections]) {
    if (accumulate) {
        Run<kChannels, true>(in, out, frames, memory);
    } else {
        Run<kChannels, false>(in, out, frames, memory);
    }
}

namespace {
// One sample through a section. The input is not screened and enters the memory as it came;
// outputs that are zero or subnormal as a float, and non-finite ones, become 0; an output beyond
// +-100 clears x1 and y1 and gives 0.
template <class T>
inline float Step(const TBiQuadCoefficients<T>& k, TBiQuadState<T>& s, float in) {
    const T x = in;
    T y = k.b0 * x + k.b1 * s.x1 + k.b2 * s.x2 - k.a1 * s.y1 - k.a2 * s.y2;
    const T magnitude = std::fabs(y);
    if (!(magnitude >= T(FLT_MIN) &&
          magnitude <= T(100))) {  // zero, subnormal, non-finite, runaway
        if (magnitude > T(100) && magnitude <= std::numeric_limits<T>::max()) {
            s.x1 = T(0);
            s.y1 = T(0);
        }
        y = T(0);
    }
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return static_cast<float>(y);
}

// One section over a chunk of kChannels channels, in the precision T; memory[c] is channel c's
// memory of the section.
template <class T, int kChannels>
inline void RunSection(const TBiQuadCoefficients<T>& k, BiQuadMemory* const* memory,
                       float (*buffer)[kChunk], int n) {
    if constexpr (kChannels == 2) {
        TBiQuadState<T> left = LoadMemory<T>(*memory[0]);
        TBiQuadState<T> right = LoadMemory<T>(*memory[1]);
        for (int i = 0; i < n; ++i) {
            buffer[0][i] = Step(k, left, buffer[0][i]);
            buffer[1][i] = Step(k, right, buffer[1][i]);
        }
        *memory[0] = StoreMemory(left);
        *memory[1] = StoreMemory(right);
    } else {
        TBiQuadState<T> state = LoadMemory<T>(*memory[0]);
        for (int i = 0; i < n; ++i) buffer[0][i] = Step(k, state, buffer[0][i]);
        *memory[0] = StoreMemory(state);
    }
}
}  // namespace

// Each sample passes through sections 0 .. count - 1 in order. Because each section depends
// only on its own memory, a chunk of samples is run through one section after the other, which
// gives the same samples as going section by section for every sample; the two channels'
// recursions are independent and run in the same loop.
template <int kChannels, bool kAccumulate>
void CToneRemove::Run(float* const* in, float* const* out, int frames,
                      BiQuadMemory (*memory)[kMaxSections]) {
    float buffer[kChannels][kChunk];
    for (int start = 0; start < frames; start += kChunk) {
        const int n = frames - start < kChunk ? frames - start : kChunk;
        for (int c = 0; c < kChannels; ++c) {
            for (int i = 0; i < n; ++i) buffer[c][i] = in[c][start + i];
        }

        for (unsigned s = 0; s < m_count; ++s) {
            const BiQuadSection& section = m_sections[s];
            BiQuadMemory* sectionMemory[kChannels];
            for (int c = 0; c < kChannels; ++c) sectionMemory[c] = &memory[c][s];
            if (section.usePrecise) {
                RunSection<double, kChannels>(section.precise, sectionMemory, buffer, n);
            } else {
                RunSection<float, kChannels>(section.single, sectionMemory, buffer, n);
            }
        }

        for (int c = 0; c < kChannels; ++c) {
            float* dst = out[c] + start;
            if (kAccumulate) {
                for (int i = 0; i < n; ++i) dst[i] += buffer[c][i];
            } else {
                for (int i = 0; i < n; ++i) dst[i] = buffer[c][i];
            }
        }
    }
}
