// Stem formats: the host's codes for groups of channels (mono, stereo, up to eight channels).
#pragma once

#include <cstdint>

// The channel count of a stem format 0 to 10; any other code throws CDAEError -7401.
int32_t StemFormatChannels(int32_t stemFormat);
