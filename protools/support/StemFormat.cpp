/*
 * Maps a stem format code to its channel count through a table indexed by the code.
 */
#include "StemFormat.h"

#include "DAEError.h"

int32_t StemFormatChannels(int32_t stemFormat) {
    static const int32_t kChannels[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    if (stemFormat < 0 || stemFormat > 10) throw CDAEError(kDAEErrException);
    return kChannels[stemFormat];
}
