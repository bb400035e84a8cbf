/*
 * Throws CDAEError for failed checks; each check returns its input narrowed to the width it tests.
 */
#include "DAEError.h"

CDAEError::~CDAEError() = default;

uint8_t ThrowIfFalse(int32_t value) {
    uint8_t low = uint8_t(value & 0xFF);
    if (low == 0) throw CDAEError(kDAEErrPrecondition);
    return low;
}

void ThrowIfNil(const void* pointer) {
    if (pointer == nullptr) throw CDAEError(kDAEErrNilPointer);
}

int16_t ThrowIfOSErr(int32_t value) {
    // Only the low 16 bits count: 0x0001FFFF throws -1.
    int16_t status = int16_t(uint16_t(uint32_t(value) & 0xFFFF));
    if (status != 0) throw CDAEError(status);
    return status;
}
