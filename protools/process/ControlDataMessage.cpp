/*
 * Builds and reads control data messages as raw bytes at fixed offsets. Every field goes through
 * the `memcpy` helpers, so offsets need no alignment and values stay in host byte order.
 * `MakeMessage` fills the header, and the value and touch builders add their payload after it.
 */
#include "ControlDataMessage.h"

#include <cstring>

#include "FourCharCode.h"

namespace ControlData {

// `memcpy` instead of a cast, so odd offsets such as 38 and any record type can be read without
// alignment or aliasing trouble.
uint32_t ReadU32(const void* record, size_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

int32_t ReadI32(const void* record, size_t offset) {
    return int32_t(ReadU32(record, offset));
}

int16_t ReadI16(const void* record, size_t offset) {
    int16_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

void WriteU32(void* record, size_t offset, uint32_t value) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

void WriteI16(void* record, size_t offset, int16_t value) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

// The 56-byte buffer is value-initialised, so bytes 24–35 and any unused payload stay zero. The
// length field tells the host how much of the buffer is the message.
SMessage MakeMessage(uint32_t nameID, uint32_t type, uint32_t subtype, int16_t length) {
    SMessage message{};
    WriteU32(message.bytes, 0, nameID);
    WriteU32(message.bytes, 4, type);
    WriteU32(message.bytes, 8, subtype);
    WriteU32(message.bytes, 12, FourCharCode("DGDN"));
    WriteU32(message.bytes, 16, FourCharCode("Ctrl"));
    WriteU32(message.bytes, 20, nameID);
    WriteI16(message.bytes, kLengthOffset, length);
    return message;
}

SMessage MakeValueMessage(uint32_t nameID, uint32_t type, int32_t value) {
    // 42 = the 38-byte header plus the 4-byte value.
    SMessage message = MakeMessage(nameID, type, FourCharCode("CAVL"), kValueLength);
    WriteU32(message.bytes, kPayloadOffset, uint32_t(value));
    return message;
}

SMessage MakeTouchMessage(uint32_t nameID, bool touched) {
    // 44 = 38 + 2 for the touched flag at 38 + 4 for the constant 1 at 40.
    SMessage message =
        MakeMessage(nameID, FourCharCode("SETV"), FourCharCode("CTCH"), kTouchLength);
    WriteI16(message.bytes, kPayloadOffset, touched ? 1 : 0);
    WriteU32(message.bytes, kPayloadOffset + 2, 1);
    return message;
}

}  // namespace ControlData
