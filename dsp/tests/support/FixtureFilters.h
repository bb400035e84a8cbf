// Small filters of the tests' own, for exercising the framework without a real filter.
#pragma once

#include <cstdio>

#include "Filter.h"
#include "FloatUtil.h"

// Output = input * scale + offset, per channel; parameter 0 is the scale ("Scale", "x"),
// parameter 1 the offset ("Offset", "dc"). Counts its Update calls.
class CFixtureAffine : public TFilter<CFixtureAffine> {
public:
    CFixtureAffine() {
        const float defaults[2] = {1.0f, 0.0f};
        InitParameters(defaults, 2);
        Update();
    }
    void GetName(char* text) override { CopyText(text, "Affine", 30); }
    int32_t GetID() override { return FourCC("TDfx"); }
    int GetNumParams() override { return 2; }
    void GetParameterName(int i, char* text) override {
        if (i == 0) CopyText(text, "Scale", 19);
        if (i == 1) CopyText(text, "Offset", 19);
    }
    void GetParameterLabel(int i, char* text) override {
        if (i == 0) CopyText(text, "x", 19);
        if (i == 1) CopyText(text, "dc", 19);
    }
    void GetParameterDisplay(int i, char* text) override {
        if (i == 0 || i == 1) std::snprintf(text, 32, "%.3f", GetParameter(i));
    }
    void Update() override {
        ++updates;
        scale = m_program.GetValue(0);
        offset = m_program.GetValue(1);
    }
    bool Process(float** in, float** out, int frames, bool accumulate) override {
        for (int c = 0; c < 2; ++c) {
            if (!in[c] || !out[c]) continue;
            for (int i = 0; i < frames; ++i) {
                const float y = in[c][i] * scale + offset;
                out[c][i] = accumulate ? out[c][i] + y : y;
            }
        }
        return true;
    }
    bool Reset() override {
        ++resets;
        return true;
    }
    void Start() override { ++starts; }
    void Stop() override { ++stops; }

    float scale = 1.0f, offset = 0.0f;
    int updates = 0, resets = 0, starts = 0, stops = 0;
};

// A filter whose Clone fails, as when memory runs out.
class CFixtureUnclonable : public CFilter {
public:
    int GetNumParams() override { return 0; }
};
