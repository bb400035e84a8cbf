// CMultiFilter: one LFO-swept cookbook section per channel with a wet/dry mix (the Swirl and
// Filter Sweep effects). Channel 1 runs "Phase" * 16 steps ahead of channel 0.
//
// Parameters: 0..7 as CSweptFilter, 8 "Mix".
#pragma once

#include "SweptFilter.h"

class CMultiFilter : public TFilter<CMultiFilter, CSweptFilter> {
public:
    enum Param { kMix = 8, kNumParams = 9 };

    CMultiFilter();

    void GetName(char* text) override;
    int32_t GetID() override;
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Update() override;

private:
    // The sweep in float, or in double when a section of its table needs it.
    template <class T, bool kAccumulate>
    void Run(float** inputs, float** outputs, int frames, int channels);

    float m_mix;
    float m_dry;
    BiQuadMemory m_memory[2];
};
