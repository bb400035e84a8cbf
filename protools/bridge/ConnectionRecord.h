// The host's AudioSuite connection record as the bridge's render reads and writes it: the sample
// buffer, the frame count and the sample rate. In the 32-bit libraries these sit at byte offsets
// 16, 20 and 52; in the x86_64 builds (tests) the pointer is 8 bytes wide and the later fields
// move down by 4.
#pragma once

#include <cstddef>
#include <cstdint>

struct SFicASConnection {
    uint8_t fReserved1[16];
    float* fSamples;
    int32_t fFrames;
    uint8_t fReserved2[28];
    float fSampleRate;
};

static_assert(sizeof(void*) != 4 || offsetof(SFicASConnection, fSamples) == 16, "connection record layout");
static_assert(sizeof(void*) != 4 || offsetof(SFicASConnection, fFrames) == 20, "connection record layout");
static_assert(sizeof(void*) != 4 || offsetof(SFicASConnection, fSampleRate) == 52, "connection record layout");
