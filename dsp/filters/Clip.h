// CClip: drives the signal into a hard clipper at +-1 and scales the result.
#pragma once

#include "Filter.h"

class CClip : public TFilter<CClip> {
public:
    enum Param { kClip, kLevel, kNumParams };

    CClip();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDcl"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override { return true; }
    void Update() override;

private:
    float m_drive;  // 0 to 60 dB, linear
    float m_level;  // "Level" squared
};
