// CFade: a gain equal to the square of its parameter.
#pragma once

#include "Filter.h"

// A filter on TFilter that reports one parameter, a fixed FourCC ID and a Reset that always
// succeeds without touching any state; its one private field, m_level, holds the level kept per
// instance.
class CFade : public TFilter<CFade> {
public:
    CFade();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDfd"); }
    int GetNumParams() override { return 1; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override { return true; }
    void Update() override;

private:
    float m_level;
};
