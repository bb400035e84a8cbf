#include "NoiseReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "FloatUtil.h"
#include "SuiteMath.h"

namespace {
constexpr int kTextSize = 32;

// Float cosine and sine evaluated in double and rounded once: the float results then do not
// depend on the platform's float library, so every build computes the same windows.
float CosF(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float SinF(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
}  // namespace

CNoiseReduction::CNoiseReduction() : m_frame(), m_strength(0.0f), m_ready(false) {
    const float defaults[1] = {0.5f};
    InitParameters(defaults, 1);
    Update();
    ComputeWindows();
    AllocateFifos();
}

void CNoiseReduction::GetName(char* text) {
    CopyText(text, "NoiseReduction", 63);
}

void CNoiseReduction::GetParameterLabel(int, char* text) {
    text[0] = '\0';
}

void CNoiseReduction::GetParameterDisplay(int index, char* text) {
    if (index == 0) std::snprintf(text, kTextSize, "%.2f", GetParameter(0));
}

void CNoiseReduction::GetParameterName(int index, char* text) {
    if (index == 0) CopyText(text, "Noise Reduction", 19);
}

void CNoiseReduction::Update() {
    m_strength.store(m_program.GetValue(0), std::memory_order_relaxed);
}

void CNoiseReduction::SetBlockSize(int frames) {
    m_blockSize = frames;
    AllocateFifos();
}

// Hamming windows narrowed by sinc responses: the analysis one by the transform size, so that the
// two folds of a frame add up to a band-limited bin response; the synthesis one by the hop. The
// analysis window is normalised to a sum of 2 and the synthesis window scaled by the inverse.
// Float arithmetic throughout; b = i - 511.5 is never 0.
void CNoiseReduction::ComputeWindows() {
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    const float n = static_cast<float>(kTransformSize);
    const float s = static_cast<float>(kHop);
    for (int i = 0; i < kWindowLength; ++i) {
        const float h = 0.54f - 0.46f * CosF(2.0f * pi * static_cast<float>(i) /
                                             static_cast<float>(kWindowLength - 1));
        const float b = static_cast<float>(i) - static_cast<float>(kWindowLength - 1) / 2.0f;
        m_analysis[i] = h * n * SinF(pi * b / n) / (pi * b);
        m_synthesis[i] = h * s * SinF(pi * b / s) / (pi * b);
    }
    float sum = 0.0f;
    for (float a : m_analysis) sum += a;
    for (float& a : m_analysis) a *= 2.0f / sum;
    for (float& w : m_synthesis) w *= sum / 2.0f;
}

// Each FIFO holds one window plus twice the larger of the hop and the block size. When a buffer
// cannot be had, none is kept and Process refuses until the next SetBlockSize.
void CNoiseReduction::AllocateFifos() {
    TScopedLock<CFilter> lock(*this);
    const int64_t capacity = kWindowLength + 2 * static_cast<int64_t>(std::max(kHop, m_blockSize));
    CSampleFifo* fifos[4] = {&m_input[0], &m_output[0], &m_input[1], &m_output[1]};
    bool ready = capacity <= std::numeric_limits<int>::max();
    for (CSampleFifo* fifo : fifos) ready = ready && fifo->Allocate(static_cast<int>(capacity));
    if (!ready) {
        for (CSampleFifo* fifo : fifos) fifo->Allocate(0);
    }
    m_ready = ready;
    Reset();
}

// The input FIFO starts with one window of zeros (the latency), the output FIFO empty.
bool CNoiseReduction::Reset() {
    TScopedLock<CFilter> lock(*this);
    if (!m_ready) return true;
    for (int c = 0; c < 2; ++c) {
        m_input[c].Clear();
        m_input[c].SetWrite(kWindowLength);
        m_output[c].Clear();
        m_output[c].SetWrite(0);
    }
    return true;
}

// Bins go through the maths in runs, so that the array forms of hypot and pow can take several at
// a time; a zero magnitude skips the power (its pair is set to 0).
void CNoiseReduction::ApplySpectralGain(float* spectrum, float strength) {
    const float e = 0.4f * (strength * 2.0f) + 1.0f;
    constexpr int kRun = 64;
    static_assert(kTransformSize / 2 % kRun == 0, "whole runs");
    float re[kRun], im[kRun], m[kRun], base[kRun], power[kRun];
    for (int first = 0; first < kTransformSize / 2; first += kRun) {
        float* pairs = spectrum + 2 * first;
        for (int k = 0; k < kRun; ++k) {
            re[k] = pairs[2 * k];
            im[k] = pairs[2 * k + 1];
        }
        suite_math::HypotToFloat(re, im, m, kRun);
        for (int k = 0; k < kRun; ++k) {
            m[k] *= static_cast<float>(kTransformSize);
            base[k] = m[k] == 0.0f ? 1.0f : m[k];
        }
        suite_math::PowToFloat(base, e, power, kRun);
        for (int k = 0; k < kRun; ++k) {
            float* pair = pairs + 2 * k;
            if (m[k] == 0.0f) {
                pair[0] = 0.0f;
                pair[1] = 0.0f;
            } else {
                const float gain = e * power[k] / m[k];
                pair[0] *= gain;
                pair[1] *= gain;
            }
        }
    }
}

// A block longer than the FIFOs were made for, or no FIFOs at all (they could not be had), is
// refused: nothing is read or written, and the result says so.
bool CNoiseReduction::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    if (frames > m_blockSize || frames < 0) return false;
    TScopedLock<CFilter> lock(*this);
    if (!m_ready) return false;
    const float strength = m_strength.load(std::memory_order_relaxed);
    for (int c = 0; c < 2; ++c) {
        if (!inputs[c] || !outputs[c]) continue;
        ProcessChannel(c, inputs[c], outputs[c], frames, accumulate, strength);
    }
    return true;
}

// Invariant: at the start of a block the input and output FIFOs hold one window together, so
// every analysis finds more than a window of input.
void CNoiseReduction::ProcessChannel(int channel, const float* in, float* out, int frames,
                                     bool accumulate, float strength) {
    CSampleFifo& input = m_input[channel];
    CSampleFifo& output = m_output[channel];

    // A NaN or infinity would spread over every sample of the frames it enters: read it as 0.
    input.Push(in, frames);
    float* pushed = input.WritePointer() - frames;
    for (int i = 0; i < frames; ++i) {
        if (IsNonFinite(pushed[i])) pushed[i] = 0.0f;
    }

    while (output.GetFill() < frames && input.GetFill() >= kHop) {
        // Window and fold the 1024 oldest samples into one transform frame.
        const float* x = input.ReadPointer();
        for (int j = 0; j < kTransformSize; ++j) {
            m_frame[j] =
                x[j] * m_analysis[j] + x[j + kTransformSize] * m_analysis[j + kTransformSize];
        }
        input.Consume(kHop);

        m_fft.Forward(m_frame);
        ApplySpectralGain(m_frame, strength);
        m_fft.Inverse(m_frame);

        // Unfold through the synthesis window and add onto the pending output.
        float* y = output.WritePointer();
        for (int i = 0; i < kWindowLength; ++i) {
            y[i] += m_frame[i % kTransformSize] * m_synthesis[i];
        }
        output.Advance(kHop);
    }

    if (output.GetFill() >= frames) output.PopInto(out, frames, accumulate);
}
