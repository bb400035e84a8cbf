// What the effect benchmarks share, natively and in the Windows host: the input (the same noise
// for every effect), the block, and a straightforward stereo biquad measured in the same run as
// the floor the effects are compared with.
#pragma once

#include <cstdint>
#include <vector>

namespace bench_signal {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

// Uniform noise in [-0.5, 0.5) from a 32-bit LCG.
inline std::vector<float> Noise(uint32_t seed) {
    std::vector<float> x(kBlock);
    for (float& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(static_cast<int32_t>(seed) >> 8) * (1.0f / 16777216.0f);
    }
    return x;
}

// A direct form I low-pass (1 kHz, Q 0.707 at 48 kHz; coefficients written out), two channels,
// float, no guards: the least an effect that filters its input can cost.
class StraightBiquad {
public:
    void Process(const float* const* in, float* const* out, int frames) {
        const float b0 = 0.003916127f, b1 = 0.007832254f, b2 = 0.003916127f;
        const float a1 = -1.815341083f, a2 = 0.831005589f;
        for (int c = 0; c < 2; ++c) {
            float x1 = m_x1[c], x2 = m_x2[c], y1 = m_y1[c], y2 = m_y2[c];
            for (int i = 0; i < frames; ++i) {
                const float x = in[c][i];
                const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                out[c][i] = y;
            }
            m_x1[c] = x1;
            m_x2[c] = x2;
            m_y1[c] = y1;
            m_y2[c] = y2;
        }
    }

private:
    float m_x1[2] = {}, m_x2[2] = {}, m_y1[2] = {}, m_y2[2] = {};
};

}  // namespace bench_signal
