/*
 * Implements the slot rules for ports numbered 1..count, where port p lives at slots[p - 1]. Each
 * query and change checks the range and returns the status codes defined by DAEError. The file
 * also fills and checks the single offline format the process accepts.
 */
#include "PortConnections.h"

#include <cstring>

#include "DAEError.h"

namespace {

bool InRange(int32_t port, int32_t count) {
    return port >= 1 && port <= count;
}

// occupied is the error to return for a taken slot, which lets inputs and outputs share this code.
// A null record clears even an occupied slot.
int32_t ConnectPort(int32_t port, void* record, void** slots, int32_t count, int32_t occupied) {
    if (!InRange(port, count)) return kDAEErrBadPort;
    void*& slot = slots[port - 1];
    if (slot != nullptr && record != nullptr) return occupied;
    slot = record;
    return kDAENoErr;
}

}  // namespace

int32_t IsPortConnected(int32_t port, bool* connected, void* const* slots, int32_t count) {
    if (!InRange(port, count)) return kDAEErrBadPort;
    *connected = slots[port - 1] != nullptr;
    return kDAENoErr;
}

// Returns kDAENoErr in every case; a port out of range is reported as not free.
int32_t IsPortFree(int32_t port, bool* isFree, void* const* slots, int32_t count) {
    *isFree = InRange(port, count) && slots[port - 1] == nullptr;
    return kDAENoErr;
}

int32_t ConnectInputPort(int32_t port, void* record, void** slots, int32_t count) {
    return ConnectPort(port, record, slots, count, kDAEErrInputConnected);
}

int32_t ConnectOutputPort(int32_t port, void* record, void** slots, int32_t count) {
    return ConnectPort(port, record, slots, count, kDAEErrOutputConnected);
}

// A port that is not connected cannot be disconnected: an empty slot gives -7107 instead of
// silently succeeding.
int32_t DisconnectPort(int32_t port, void** slots, int32_t count) {
    if (!InRange(port, count)) return kDAEErrBadPort;
    if (slots[port - 1] == nullptr) return kDAEErrPortNotConnected;
    slots[port - 1] = nullptr;
    return kDAENoErr;
}

// Only the fInfo bytes are copied, and only into non-null output slots. count must not exceed the
// length of outputSlots.
int32_t CopyInputInfo(const void* input, void** outputSlots, int32_t count) {
    if (input == nullptr) return kDAENoErr;
    const auto* from = static_cast<const SFicASConnection*>(input);
    for (int32_t i = 0; i < count; ++i)
        if (outputSlots[i] != nullptr)
            std::memcpy(static_cast<SFicASConnection*>(outputSlots[i])->fInfo, from->fInfo,
                        sizeof from->fInfo);
    return kDAENoErr;
}

// The values written here are exactly the ones CheckASFormat accepts, so the default format passes
// the check.
int32_t GetDefaultASFormat(int16_t, int16_t, SFicASFormat* format) {
    if (format == nullptr) return kDAEErrNilPointer;
    format->fValue1 = 1;
    format->fValue2 = 2;
    format->fValue3 = 1;
    format->fSampleRate = 44100.0f;
    return kDAENoErr;
}

int32_t CheckASFormat(int16_t, int16_t, const SFicASFormat* format) {
    bool accepted = format != nullptr && format->fValue1 == 1 && format->fValue2 == 2 &&
                    format->fValue3 == 1 && format->fSampleRate != 0.0f;
    return accepted ? kDAENoErr : kDAEErrBadFormat;
}
