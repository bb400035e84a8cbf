/*
 * Implements the reverberator. The constructor divides one float array into the delay buffers of
 * the sixteen combs and eight all-passes. The setters store raw values and call Update, which
 * derives the wet gains, the input gain and each comb's feedback and damping. Run sends the scaled
 * input sum through the combs of each side in parallel and then through that side's all-passes in
 * series. ProcessReplace and ProcessMix differ only in whether Run overwrites or adds to the
 * outputs.
 */
#include "ReverbModel.h"

#include <algorithm>

namespace {
// Each length is used once per side, and the right copy is kStereoSpread longer. The combs sum to
// 11024 and the all-passes to 1563: (11024 + 1563) * 2 + 12 * 23 = 25450.
constexpr int TotalMemory() {
    int total = 0;
    for (int size : CReverbModel::kCombSizes) total += 2 * size + CReverbModel::kStereoSpread;
    for (int size : CReverbModel::kAllpassSizes) total += 2 * size + CReverbModel::kStereoSpread;
    return total;
}
// Guarantees that the constructor's pointer walk through m_memory ends exactly at its end.
static_assert(TotalMemory() == CReverbModel::kMemorySize, "delay memory does not fit the lengths");
}  // namespace

void CReverbComb::Mute() {
    std::fill(m_buffer, m_buffer + m_size, 0.0f);
    // The low-pass memory too: what it holds would be written back into the emptied buffer and
    // sound again one comb length later.
    m_store = 0.0f;
    m_position = 0;
}

void CReverbAllpass::Mute() {
    std::fill(m_buffer, m_buffer + m_size, 0.0f);
    m_position = 0;
}

CReverbModel::CReverbModel()
    : m_gain(0.015f),
      m_roomSize(0.0f),
      m_roomSizeInUse(0.0f),
      m_damp(0.0f),
      m_dampInUse(0.0f),
      m_wet(0.0f),
      m_wet1(0.0f),
      m_wet2(0.0f),
      m_dry(0.0f),
      m_width(0.0f),
      m_mode(0.0f),
      m_memory() {
    // Buffers are laid out back to back: left combs, left all-passes, right combs, right
    // all-passes.
    float* memory = m_memory;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kCombs; ++i) {
            const int size = kCombSizes[i] + side * kStereoSpread;
            m_combs[side * kCombs + i].SetBuffer(memory, size);
            memory += size;
        }
        for (int i = 0; i < kAllpasses; ++i) {
            const int size = kAllpassSizes[i] + side * kStereoSpread;
            m_allpasses[side * kAllpasses + i].SetBuffer(memory, size);
            memory += size;
        }
    }
    SetWet(0.5f);
    SetRoomSize(0.5f);
    SetDry(0.6f);
    SetDamp(0.5f);
    SetWidth(1.0f);
    SetMode(0.0f);
}

void CReverbModel::SetRoomSize(float v) {
    // With v = 0.5 the comb feedback becomes 0.5 * 0.28 + 0.7 = 0.84.
    m_roomSize = v * kRoomScale + kRoomOffset;
    Update();
}

void CReverbModel::SetDamp(float v) {
    m_damp = v * kDampScale;
    Update();
}

void CReverbModel::SetWet(float v) {
    m_wet = v;
    Update();
}

void CReverbModel::SetDry(float v) {
    // Dry is read directly by Run and feeds nothing derived, so no Update is needed.
    m_dry = v;
}

void CReverbModel::SetWidth(float v) {
    m_width = v;
    Update();
}

void CReverbModel::SetMode(float v) {
    m_mode = v;
    Update();
}

void CReverbModel::Update() {
    // Width 1 gives wet1 = wet and wet2 = 0, so there is no cross-feed. Width 0 gives both wet /
    // 2, a mono wet signal.
    m_wet1 = m_wet * (m_width / 2.0f + 0.5f);
    m_wet2 = m_wet * ((1.0f - m_width) / 2.0f);
    if (Frozen()) {
        // Freeze: lossless recirculation, no new input.
        m_roomSizeInUse = 1.0f;
        m_dampInUse = 0.0f;
        // With gain 0 the combs receive no input, and with feedback 1 and no damping each comb
        // writes back exactly what it reads.
        m_gain = 0.0f;
    } else {
        m_roomSizeInUse = m_roomSize;
        m_dampInUse = m_damp;
        m_gain = 0.015f;
    }
    // Only the combs depend on room size and damping; the all-passes keep their fixed feedback.
    for (CReverbComb& comb : m_combs) {
        comb.SetFeedback(m_roomSizeInUse);
        comb.SetDamp(m_dampInUse);
    }
}

void CReverbModel::Mute() {
    // Clearing the buffers would erase the frozen tail.
    if (Frozen()) return;
    for (CReverbComb& comb : m_combs) comb.Mute();
    for (CReverbAllpass& allpass : m_allpasses) allpass.Mute();
}

void CReverbModel::ProcessReplace(const float* inL, const float* inR, float* outL, float* outR,
                                  int frames) {
    Run<false>(inL, inR, outL, outR, frames);
}

void CReverbModel::ProcessMix(const float* inL, const float* inR, float* outL, float* outR,
                              int frames) {
    Run<true>(inL, inR, outL, outR, frames);
}

template <bool Mix>
void CReverbModel::Run(const float* inL, const float* inR, float* outL, float* outR, int frames) {
    // A call without a left input or left output produces no output at all.
    if (!inL || !outL) return;
    if (!inR) inR = inL;
    if (!outR) outR = outL;  // both results land in the left output, the right one last
    // These are copied once, so the whole block runs with one set of gains.
    const float gain = m_gain, wet1 = m_wet1, wet2 = m_wet2, dry = m_dry;
    CReverbComb* const combsL = m_combs;
    CReverbComb* const combsR = m_combs + kCombs;
    CReverbAllpass* const allpassesL = m_allpasses;
    CReverbAllpass* const allpassesR = m_allpasses + kAllpasses;
    for (int i = 0; i < frames; ++i) {
        const float xl = inL[i];
        const float xr = inR[i];
        // Both sides' combs receive the same scaled mono sum. The stereo image comes from the
        // longer right-hand delays and the wet1/wet2 cross mix.
        float m = (xl + xr) * gain;
        // Only when mixing into existing output is a non-finite sum replaced by silence before it
        // reaches the delay lines.
        if (Mix && IsNonFinite(m)) m = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        for (int c = 0; c < kCombs; ++c) left += combsL[c].Step(m);
        for (int c = 0; c < kCombs; ++c) right += combsR[c].Step(m);
        for (int a = 0; a < kAllpasses; ++a) left = allpassesL[a].Step(left);
        for (int a = 0; a < kAllpasses; ++a) right = allpassesR[a].Step(right);
        // Each side takes its own wet signal at wet1, the other side's at wet2, and its own dry
        // input at dry.
        const float yl = left * wet1 + right * wet2 + xl * dry;
        const float yr = right * wet1 + left * wet2 + xr * dry;
        if (Mix) {
            outL[i] += yl;
            outR[i] += yr;
        } else {
            outL[i] = yl;
            outR[i] = yr;
        }
    }
}
