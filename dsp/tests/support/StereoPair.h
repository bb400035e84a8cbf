// Two channel vectors with the pointer pair that Process takes, named left and right, and a
// deterministic noise pair, for the tests that read channels by name.
#pragma once

#include <random>
#include <vector>

struct Stereo {
    explicit Stereo(int frames, float fill = 0.0f) : left(frames, fill), right(frames, fill) {}
    std::vector<float> left, right;
    float* pointers[2] = {nullptr, nullptr};
    float** Channels() {
        pointers[0] = left.data();
        pointers[1] = right.data();
        return pointers;
    }
};

// Uniform noise in -1 .. 1 on both channels, the same for the same seed.
inline Stereo Noise(int frames, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    Stereo s(frames);
    for (int i = 0; i < frames; ++i) {
        s.left[i] = dist(gen);
        s.right[i] = dist(gen);
    }
    return s;
}
