// CEcho: a stereo echo with two independent taps of up to one second. Each tap holds one delay
// line per channel; the damped output of each channel's line is fed back, with that channel's
// input, into the other channel's line, so echoes alternate between left and right.
// CDJEcho: the same echo with delays measured in beats of the host tempo when a tempo source is
// set, else in milliseconds of up to two seconds.
#pragma once

#include "DelayLine.h"
#include "Filter.h"
#include "FloatUtil.h"

class CEchoTap {
public:
    // Configures the tap for a delay of `delay` samples. A delay of at most 0.0001 disables the
    // tap, keeping its lines and settings. When the owner is started, lines that have no memory
    // yet get it here, so a tap first enabled while running is heard at once.
    void Setup(float delay, float damping, float mix, float feedback, bool started);
    void Start();
    void Stop();
    void Reset();
    bool IsEnabled() const { return m_enabled; }
    unsigned GetLineSize() const { return m_lines[0].GetSize(); }

    // Channel a's contribution for input x: reads a's line, low-passes it and pushes input plus
    // feedback into the other channel's line.
    float Step(int a, float x) {
        if (!m_enabled) return 0.0f;
        const float r = m_lines[a].Read();
        float c = m_damp * r + m_undamp * m_memory[a];
        if (!(c > -1000.0f && c < 1000.0f)) c = 0.0f;
        c = FlushSubnormal(c);  // a decayed echo stops here, not in the slow subnormal range
        m_memory[a] = c;
        m_lines[a ^ 1].Push(x + c * m_feedback);  // a is 0 or 1
        return c * m_mix;
    }

private:
    void AllocateLines();

    CDelayLine m_lines[2];
    int m_lineCount = 0;  // 0 until first enabled, then 2
    float m_mix = 0.0f;
    float m_feedback = 0.0f;
    float m_damp = 1.0f;
    float m_undamp = 0.0f;
    float m_memory[2] = {0.0f, 0.0f};
    bool m_enabled = false;
};

class CEcho : public TFilter<CEcho> {
public:
    enum Param { kDelayA, kDelayB, kFeedback, kDamping, kMix, kNumParams };

    CEcho();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDec"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;

    const CEchoTap& GetTap(int tap) const { return m_taps[tap]; }

protected:
    // Delay in samples for a delay parameter value.
    virtual float DelaySamples(float v) const { return v * m_fSampleRate; }
    virtual void DelayLabel(char* text) const;
    virtual void DelayDisplay(float v, char* text) const;

private:
    template <bool Accumulate>
    void Run(const float* in0, const float* in1, float* out0, float* out1, int frames);

    CEchoTap m_taps[2];
    float m_mix;
    float m_dry;
    bool m_started;
};

class CDJEcho : public TFilter<CDJEcho, CEcho> {
public:
    CDJEcho();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("Tdec"); }
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    void Start() override;
    void Update() override;

protected:
    float DelaySamples(float v) const override;
    void DelayLabel(char* text) const override;
    void DelayDisplay(float v, char* text) const override;

private:
    double CurrentTempo() const { return m_tempo ? *m_tempo : 0.0; }

    double m_tempoUsed;
};
