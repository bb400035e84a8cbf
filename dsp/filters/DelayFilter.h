// CDelayFilter: a short stereo delay of up to 100 ms per channel; each output mixes its own dry
// input with the delayed input of the other channel.
#pragma once

#include "DelayLine.h"
#include "Filter.h"

class CDelayFilter : public TFilter<CDelayFilter> {
public:
    enum Param { kDelayLeft, kDelayRight, kMix, kNumParams };

    CDelayFilter();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDdl"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;

    // Line j delays the input of channel 1 - j for output j.
    const CDelayLine& Line(int j) const { return m_lines[j]; }

private:
    template <bool Accumulate>
    void Run(float** inputs, float** outputs, int frames);

    CDelayLine m_lines[2];
    float m_mix;
    float m_dry;
};
