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
static_assert(offsetof(SFicASFormat, fValue2) == 4, "format record layout");
static_assert(offsetof(SFicASFormat, fValue3) == 6, "format record layout");
static_assert(offsetof(SFicASFormat, fSampleRate) == 8, "format record layout");

// Connection records are the host's; the library handles them as opaque pointers and touches only
// the two 32-bit fields at these byte offsets (copied from the first input to the outputs).
constexpr size_t kConnectionInfoOffset = 24;
constexpr size_t kConnectionInfoSize = 8;
