// CMonoFilter: folds a stereo signal to mono and places the sum in the stereo field with a
// constant-power pan.
#pragma once

#include "Filter.h"

class CMonoFilter : public TFilter<CMonoFilter> {
public:
    CMonoFilter();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDmn"); }
    int GetNumParams() override { return 1; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    void Update() override;

    float GetLeftGain() const { return m_left; }
    float GetRightGain() const { return m_right; }

private:
    float m_left;
    float m_right;
};
