// CSteroidFilter: a cascade of one to eight identical LFO-swept cookbook sections with feedback
// around the cascade (the Phaser effect). Channel 1 runs "Phase" * 8 steps ahead of channel 0.
//
// Parameters: 0..7 as CSweptFilter, 8 "Stages", 9 "Feedback", 10 "Mix".
#pragma once

#include "SweptFilter.h"

class CSteroidFilter : public TFilter<CSteroidFilter, CSweptFilter> {
public:
    enum Param { kStages = 8, kFeedback = 9, kMix = 10, kNumParams = 11 };
    static constexpr int kMaxStages = 8;

    CSteroidFilter();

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

    int m_stages;
    float m_feedback;
    float m_mix;
    float m_dry;
    BiQuadMemory m_memory[2][kMaxStages];
    double m_feedbackSample[2];  // holds a float sweep's sample exactly
};
