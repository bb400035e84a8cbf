// CBiQuadFilter: one cookbook second-order section of eight selectable types (low pass, high
// pass, band pass, notch, all pass, peaking equaliser, low shelf, high shelf), run in direct
// form I on each of the two channels.
//
// Parameters: 0 "Filter" (type), 1 "Frequency", 2 "Q", 3 "Gain".
#pragma once

#include "BiQuadSection.h"
#include "Filter.h"

class CBiQuadFilter : public TFilter<CBiQuadFilter> {
public:
    enum Param { kFilter = 0, kFrequency = 1, kQ = 2, kGain = 3, kNumParams = 4 };

    CBiQuadFilter();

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
    // Runs kChannels channels side by side (their recursions are independent), in float or, for
    // a section float cannot hold, in double.
    template <class T, int kChannels, bool kAccumulate>
    void Run(const float* const* in, float* const* out, int frames, BiQuadMemory* memory) const;
    template <int kChannels>
    void Run(const float* const* in, float* const* out, int frames, bool accumulate,
             BiQuadMemory* memory) const;

    BiQuadSection m_section;
    BiQuadMemory m_memory[2];
};
