// CToneRemove: cuts (or boosts) a tone and its harmonics with a cascade of up to 20 peaking
// equaliser sections, one at each multiple of the fundamental, each harmonic's gain 0.94 times
// the one before.
//
// Parameters: 0 "Frequency" (fundamental), 1 "Width" (octaves), 2 "Cut" (dB), 3 "Harmonics".
#pragma once

#include "BiQuadSection.h"
#include "Filter.h"

class CToneRemove : public TFilter<CToneRemove> {
public:
    enum Param { kFrequency = 0, kWidth = 1, kCut = 2, kHarmonics = 3, kNumParams = 4 };
    static constexpr int kMaxSections = 20;

    CToneRemove();

    void GetName(char* text) override;
    int32_t GetID() override;
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Update() override;

    // The number of sections placed by the last Update (1 to 20).
    int GetSectionCount() const { return static_cast<int>(m_count); }

private:
    // Runs kChannels channels (1 or 2) through the cascade side by side.
    template <int kChannels, bool kAccumulate>
    void Run(float* const* in, float* const* out, int frames, BiQuadMemory (*memory)[kMaxSections]);
    template <int kChannels>
    void Run(float* const* in, float* const* out, int frames, bool accumulate,
             BiQuadMemory (*memory)[kMaxSections]);

    BiQuadSection m_sections[kMaxSections];
    unsigned m_count;
    BiQuadMemory m_memory[2][kMaxSections];
};
