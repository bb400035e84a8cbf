// Spectral noise reduction by expansion. Each channel is cut into frames of 1024 samples every
// 256 samples; a frame is windowed, folded to 512 samples and taken to the frequency domain; every
// bin is scaled by a gain that grows with its magnitude (weak bins, mostly noise, go down; strong
// ones stay or go up); the frames are transformed back and overlap-added. Sample FIFOs on both
// sides let blocks of any length up to the block size through, with a fixed latency of 1024
// samples.
#pragma once

#include <atomic>

#include "Filter.h"
#include "RealFft.h"
#include "SampleFifo.h"

class CNoiseReduction : public TFilter<CNoiseReduction> {
public:
    static constexpr int kTransformSize = CRealFft::kSize;    // N
    static constexpr int kWindowLength = 2 * kTransformSize;  // L: windows span two folds
    static constexpr int kHop = kTransformSize / 2;           // analysis and synthesis hop

    CNoiseReduction();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDnr"); }
    int GetNumParams() override { return 1; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Update() override;
    // Stores the block size and sizes the FIFOs for it (allocates; never call it while another
    // thread processes); the state restarts from silence.
    void SetBlockSize(int frames) override;

    // The spectral gain on one packed spectrum (CRealFft layout): the pair of elements 2k, 2k + 1
    // has magnitude m = 512 * |pair| and is scaled by e * m^(e - 1), e = 1 + 0.8 * strength. The
    // DC and Nyquist parts share pair 0 and are scaled together.
    static void ApplySpectralGain(float* spectrum, float strength);

private:
    void ComputeWindows();
    void AllocateFifos();
    void ProcessChannel(int channel, const float* in, float* out, int frames, bool accumulate,
                        float strength);

    CRealFft m_fft;
    float m_analysis[kWindowLength];
    float m_synthesis[kWindowLength];
    float m_frame[kTransformSize];
    std::atomic<float> m_strength;
    CSampleFifo m_input[2];
    CSampleFifo m_output[2];
    bool m_ready;  // all four FIFOs hold a buffer
};
