/*
 * Builds stereo noise and runs filters over whole buffers in blocks. ExpectBlockProtocol starts a
 * fresh clone for each scenario, so filter state never carries from one check to the next. It
 * compares each scenario against a plain replacing run on the same noise.
 */
#include "StereoBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

StereoBuffer NoiseSignal(int frames, float amplitude, unsigned seed) {
    StereoBuffer b(frames);
    unsigned state = seed;
    // The right channel continues the left's sequence, so the two channels differ.
    for (int c = 0; c < 2; ++c) {
        for (float& x : b[c]) {
            state = state * 1664525u + 1013904223u;
            x = amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
        }
    }
    return b;
}

void ProcessInBlocks(CFilter& filter, StereoBuffer& in, StereoBuffer& out, int block,
                     bool accumulate) {
    // block must be positive, or the loop never advances. 2000 frames in blocks of 512 run as 512,
    // 512, 512 and 464.
    for (int offset = 0; offset < in.Frames(); offset += block) {
        const int frames = std::min(block, in.Frames() - offset);
        filter.Process(in.At(offset), out.At(offset), frames, accumulate);
    }
}

namespace {
CFilter* FreshClone(CFilter& prototype) {
    // Clone may return null; Start is called only on a real clone.
    CFilter* f = static_cast<CFilter*>(prototype.Clone());
    if (f) f->Start();
    return f;
}

void Release(CFilter* f) {
    // f must be non-null.
    f->Stop();
    f->Delete();
}
}  // namespace

void ExpectBlockProtocol(CFilter& prototype, float amplitude) {
    const int frames = 2000, block = 512;
    const StereoBuffer input = NoiseSignal(frames, amplitude);

    // Copies of input, because ProcessInBlocks takes non-const buffers.
    StereoBuffer in = input, plain(frames);
    CFilter* f = FreshClone(prototype);
    ASSERT_NE(f, nullptr);
    ProcessInBlocks(*f, in, plain, block);
    Release(f);

    // Accumulate: adds onto what the outputs held.
    StereoBuffer added(frames, 0.25f, -0.5f);
    f = FreshClone(prototype);
    ProcessInBlocks(*f, in, added, block, true);
    Release(f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            ASSERT_FLOAT_EQ(added[c][i], (c == 0 ? 0.25f : -0.5f) + plain[c][i]) << c << " " << i;

    // In place: the same as separate buffers.
    StereoBuffer inPlace = input;
    f = FreshClone(prototype);
    ProcessInBlocks(*f, inPlace, inPlace, block);
    Release(f);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(inPlace[c], plain[c]) << "channel " << c;

    // Null pointers: an output whose input is null is left alone; a null output is skipped.
    for (int missing = 0; missing < 2; ++missing) {
        StereoBuffer out(frames, 7.0f, 7.0f);
        f = FreshClone(prototype);
        float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        inputs[missing] = nullptr;
        EXPECT_TRUE(f->Process(inputs, outputs, block, false));
        inputs[missing] = in[missing].data();
        outputs[missing] = nullptr;
        EXPECT_TRUE(f->Process(inputs, outputs, block, false));
        Release(f);
        // Only the first block frames were processed, so only they are checked.
        EXPECT_TRUE(std::all_of(out[missing].begin(), out[missing].begin() + block,
                                [](float x) { return x == 7.0f; }))
            << "channel " << missing;
    }
}
