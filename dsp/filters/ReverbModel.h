// The reverberator behind CReverb: the two inputs are summed and fed to eight parallel
// low-pass-feedback combs and four series all-passes per output channel, the right channel's
// delays 23 samples longer than the left's, then mixed with wet, dry and stereo width.
// One object holds all the delay memory, so the whole state is one allocation.
#pragma once

#include "FloatUtil.h"

// A comb with a one-pole low-pass in its feedback path.
class CReverbComb {
public:
    void SetBuffer(float* buffer, int size) {
        m_buffer = buffer;
        m_size = size;
        m_position = 0;
    }
    void SetFeedback(float feedback) { m_feedback = feedback; }
    void SetDamp(float damp) {
        m_damp1 = damp;
        m_damp2 = 1.0f - damp;
    }
    // Silences the buffer and the low-pass memory and starts the delay over.
    void Mute();

    float Step(float x) {
        const float out = FlushToZero(m_buffer[m_position]);
        float store = FlushToZero(out * m_damp2 + m_store * m_damp1);
        if (!(store >= -1000.0f && store <= 1000.0f)) store = 0.0f;
        m_store = store;
        m_buffer[m_position] = x + store * m_feedback;
        if (++m_position >= m_size) m_position = 0;
        return out;
    }

private:
    float m_feedback = 0.0f;
    float m_store = 0.0f;
    float m_damp1 = 0.0f;
    float m_damp2 = 1.0f;
    float* m_buffer = nullptr;
    int m_size = 0;
    int m_position = 0;
};

// The reverberator's all-pass (feedback 0.5).
class CReverbAllpass {
public:
    void SetBuffer(float* buffer, int size) {
        m_buffer = buffer;
        m_size = size;
        m_position = 0;
    }
    // Silences the buffer and starts the delay over.
    void Mute();

    float Step(float x) {
        float b = m_buffer[m_position];
        if (IsDenormalOrZero(b) || !(b >= -1000.0f && b <= 1000.0f)) b = 0.0f;
        m_buffer[m_position] = x + b * m_feedback;
        if (++m_position >= m_size) m_position = 0;
        return b - x;
    }

private:
    float m_feedback = 0.5f;
    float* m_buffer = nullptr;
    int m_size = 0;
    int m_position = 0;
};

class CReverbModel {
public:
    static constexpr int kCombs = 8;      // per channel
    static constexpr int kAllpasses = 4;  // per channel
    static constexpr int kStereoSpread = 23;
    // Left delay lengths in samples, the same at every sample rate.
    static constexpr int kCombSizes[kCombs] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpassSizes[kAllpasses] = {556, 441, 341, 225};
    static constexpr int kMemorySize = 25450;  // floats, all combs and all-passes of both sides
    static constexpr float kRoomScale = 0.28f;
    static constexpr float kRoomOffset = 0.7f;
    static constexpr float kDampScale = 0.4f;

    // Starts with wet 0.5, room size 0.5, dry 0.6, damping 0.5, width 1, normal mode and silent
    // buffers.
    CReverbModel();
    CReverbModel(const CReverbModel&) = delete;
    CReverbModel& operator=(const CReverbModel&) = delete;

    void SetRoomSize(float v);  // room size = v * 0.28 + 0.7
    void SetDamp(float v);      // damping = v * 0.4
    void SetWet(float v);
    void SetDry(float v);
    void SetWidth(float v);
    void SetMode(float v);  // frozen when v >= 0.5

    // The values the setters were given: each undoes its setter's mapping.
    float GetRoomSize() const { return (m_roomSize - kRoomOffset) / kRoomScale; }
    float GetDamp() const { return m_damp / kDampScale; }
    float GetWet() const { return m_wet; }
    float GetDry() const { return m_dry; }
    float GetWidth() const { return m_width; }
    float GetMode() const { return m_mode; }

    // Leaves the combs and all-passes as a new model has them (silent buffers, silent comb
    // low-pass memories, every delay at its start), so nothing of earlier input sounds again;
    // when frozen it does nothing and the tail is kept.
    void Mute();
    // A null inR reads inL and a null outR writes to outL; nothing happens with a null inL or
    // outL. ProcessMix adds into the outputs and ignores a non-finite input sum.
    void ProcessReplace(const float* inL, const float* inR, float* outL, float* outR, int frames);
    void ProcessMix(const float* inL, const float* inR, float* outL, float* outR, int frames);

private:
    void Update();
    bool Frozen() const { return m_mode >= 0.5f; }
    template <bool Mix>
    void Run(const float* inL, const float* inR, float* outL, float* outR, int frames);

    float m_gain;
    float m_roomSize;
    float m_roomSizeInUse;
    float m_damp;
    float m_dampInUse;
    float m_wet;
    float m_wet1;
    float m_wet2;
    float m_dry;
    float m_width;
    float m_mode;
    CReverbComb m_combs[2 * kCombs];             // left, then right
    CReverbAllpass m_allpasses[2 * kAllpasses];  // left, then right
    float m_memory[kMemorySize];
};
