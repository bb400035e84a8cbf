/*
 * Packs 32-bit arguments into a fresh, locked block of host memory and calls the host callback
 * with the selector, a null component and that block. It then unlocks and disposes of the block
 * and returns the host's status. Selectors 13, 19 and 20 share one packer. Selector 15 builds its
 * own block because its second field is a pointer. QueryHostCallback15 wraps selector 15 for a DSP
 * and throws on a nonzero status.
 */
#include "HostCallbackSenders.h"

#include <cstring>
#include <initializer_list>

#include "DAEError.h"
#include "DSIAccessors.h"

namespace {

// Sends the fields as 32-bit values in a block of blockSize bytes (zero beyond the fields).
int16_t Send(HostCallbackProc callback, int16_t selector, int32_t blockSize,
             std::initializer_list<int32_t> fields) {
    if (!callback) return int16_t(kDAEErrNoHostCallback);
    IDSPHost& host = GetDSPHost();
    HostHandle block = host.NewHandle(blockSize);
    if (!block) return int16_t(kDAEErrNoCallbackBlock);
    host.HLock(block);
    // Zeroing first keeps the bytes past the fields defined: selector 20 packs two fields into 16
    // bytes, so its last 8 bytes are zero.
    std::memset(*block, 0, size_t(blockSize));
    int32_t offset = 0;
    for (int32_t field : fields) {
        std::memcpy(*block + offset, &field, sizeof field);
        offset += int32_t(sizeof field);
    }
    int16_t status = callback(selector, nullptr, block);
    host.HUnlock(block);
    host.DisposeHandle(block);
    return status;
}

}  // namespace

int16_t SendHostCallback13(HostCallbackProc callback, int32_t a, int32_t b, int32_t c) {
    return Send(callback, 13, 12, {a, b, c});
}

int16_t SendHostCallback15(HostCallbackProc callback, int32_t a, int32_t* result) {
    if (!callback) return int16_t(kDAEErrNoHostCallback);
    // The second field is the address into which the host writes its answer.
    IDSPHost& host = GetDSPHost();
    // Four bytes for the value plus the pointer's width, which is 12 bytes in a 64-bit build.
    const int32_t blockSize = int32_t(sizeof(int32_t) + sizeof(int32_t*));
    HostHandle block = host.NewHandle(blockSize);
    if (!block) return int16_t(kDAEErrNoCallbackBlock);
    host.HNoPurge(block);
    host.HLock(block);
    std::memcpy(*block, &a, sizeof a);
    std::memcpy(*block + sizeof a, &result, sizeof result);
    int16_t status = callback(15, nullptr, block);
    host.HUnlock(block);
    host.DisposeHandle(block);
    return status;
}

int16_t SendHostCallback19(HostCallbackProc callback, int32_t a, int32_t b, int32_t c) {
    return Send(callback, 19, 16, {a, b, c});
}

int16_t SendHostCallback20(HostCallbackProc callback, int32_t a, int32_t b) {
    return Send(callback, 20, 16, {a, b});
}

int32_t QueryHostCallback15(HostCallbackProc callback, DsiDSPRecord* dsp) {
    int32_t driverType = 0;
    DSPToDriverType(dsp, &driverType);
    int32_t answer = 0;
    int16_t status = SendHostCallback15(callback, driverType, &answer);
    if (status != 0) throw CDAEError(status);
    return answer;
}
