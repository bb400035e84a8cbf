// CNoiseGate: mutes the signal while it stays below a threshold. Any sample of either channel
// that reaches the threshold opens the gate with a linear fade-in; once no sample reaches it the
// gate fades out linearly. Both channels share one gain.
#pragma once

#include "Filter.h"

class CNoiseGate : public TFilter<CNoiseGate> {
public:
    enum Param { kThreshold, kAttack, kRelease, kNumParams };
    enum State { kClosed = 0, kOpening = 1, kReleasing = 2 };

    CNoiseGate();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDng"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Update() override;

private:
    template <bool Accumulate>
    void Run(float** inputs, float** outputs, int frames);

    float m_attackStep;
    float m_releaseStep;
    float m_threshold;  // linear amplitude
    int m_state;
    float m_gain;
};
