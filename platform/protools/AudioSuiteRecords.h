// Host records of the AudioSuite (offline) road, as far as the plug-in library touches them.
#pragma once

#include <cstddef>
#include <cstdint>

// Offline format: three 16-bit values at offsets 2, 4 and 6 and the sample rate at offset 8.
struct SFicASFormat {
    int16_t fUnused;
    int16_t fValue1;
    int16_t fValue2;
    int16_t fValue3;
    float fSampleRate;
};

static_assert(offsetof(SFicASFormat, fValue1) == 2, "format record layout");
static_assert(offsetof(SFicASFormat, fSampleRate) == 8, "format record layout");

// The host's AudioSuite connection record, as far as the library reads and writes it: the sample
// buffer, the frame count, two 32-bit values that the library copies from the first input to the
// outputs (routine selector 101) and the sample rate. The host hands it by pointer (routine
// selectors 30 and 31). The 32-bit libraries see the host's layout (offsets 16, 20, 24 and 52,
// 56 bytes); in the x86_64 twins the pointer widens to 8 bytes with natural alignment, which moves
// the later fields down by 4 (24, 28, 56; 64 bytes with the record's tail padding).
struct SFicASConnection {
    uint8_t fReserved1[16];
    float* fSamples;
    int32_t fFrames;
    int32_t fInfo[2];
    uint8_t fReserved2[20];
    float fSampleRate;
};

#if defined(__i386__) || defined(_M_IX86)
static_assert(offsetof(SFicASConnection, fSamples) == 16, "connection record layout");
static_assert(offsetof(SFicASConnection, fFrames) == 20, "connection record layout");
static_assert(offsetof(SFicASConnection, fInfo) == 24, "connection record layout");
static_assert(offsetof(SFicASConnection, fSampleRate) == 52, "connection record layout");
static_assert(sizeof(SFicASConnection) == 56, "connection record layout");
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(offsetof(SFicASConnection, fSamples) == 16, "connection record layout");
static_assert(offsetof(SFicASConnection, fFrames) == 24, "connection record layout");
static_assert(offsetof(SFicASConnection, fInfo) == 28, "connection record layout");
static_assert(offsetof(SFicASConnection, fSampleRate) == 56, "connection record layout");
static_assert(sizeof(SFicASConnection) == 64, "connection record layout");
#endif
