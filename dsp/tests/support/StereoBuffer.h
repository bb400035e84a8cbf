// Stereo sample buffers for driving filters in tests, and a check of the block protocol that
// every filter follows.
#pragma once

#include <vector>

#include "Filter.h"

// Two channels of equal length and the pointer pair that Process takes.
class StereoBuffer {
public:
    explicit StereoBuffer(int frames, float left = 0.0f, float right = 0.0f)
        : m_channels{std::vector<float>(frames, left), std::vector<float>(frames, right)} {}

    int Frames() const { return static_cast<int>(m_channels[0].size()); }
    std::vector<float>& operator[](int channel) { return m_channels[channel]; }
    const std::vector<float>& operator[](int channel) const { return m_channels[channel]; }
    // Pointers to frame `offset` of each channel.
    float** At(int offset = 0) {
        m_pointers[0] = m_channels[0].data() + offset;
        m_pointers[1] = m_channels[1].data() + offset;
        return m_pointers;
    }

private:
    std::vector<float> m_channels[2];
    float* m_pointers[2];
};

// A deterministic noise signal in -amplitude .. amplitude.
StereoBuffer NoiseSignal(int frames, float amplitude, unsigned seed = 1);

// Runs filter over the whole of in into out, in blocks of at most block frames.
void ProcessInBlocks(CFilter& filter, StereoBuffer& in, StereoBuffer& out, int block,
                     bool accumulate = false);

// Checks, on fresh started clones of prototype fed with noise: accumulating adds the replacing
// result to what the outputs held; in-place processing gives the same result as separate
// buffers; an output whose input pointer is null stays untouched; a null output pointer is
// skipped without harm.
void ExpectBlockProtocol(CFilter& prototype, float amplitude = 0.5f);
