// CCompander: the suite's dynamics processor. One envelope follower per channel drives a static
// gain curve with a compressor above one threshold and an expander below another, automatic
// make-up gain, pre and post gain, and a short look-ahead delay of the signal path.
#pragma once

#include "DelayLine.h"
#include "Filter.h"

class CCompander : public TFilter<CCompander> {
public:
    enum Param {
        kPreGain,
        kCompress,
        kCompressThreshold,
        kExpand,
        kExpandThreshold,
        kAttack,
        kRelease,
        kSmoothing,
        kPostGain,
        kDelay,
        kNumParams
    };

    CCompander();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDcp"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;

    const CDelayLine& Line(int channel) const { return m_lines[channel]; }

private:
    // The static curve: the output level, linear, for a level g (linear, at least 0.001: Run holds
    // it there). The output sample is the delayed sample times Curve(g) / g.
    float Curve(float g) const;
    template <bool Accumulate>
    void Run(float** inputs, float** outputs, int frames);

    float m_pre;            // dB
    float m_compThreshold;  // dB
    float m_expThreshold;   // dB
    float m_post;           // dB
    float m_slope;          // 1 - "Compress": 1 passes, 0 is an infinite ratio
    float m_ratio;          // expansion ratio below the expansion threshold
    float m_attack;
    float m_release;
    float m_smooth;      // s
    float m_smoothRest;  // 1 - s
    float m_envelope[2];
    float m_smoothed[2];
    CDelayLine m_lines[2];
};
