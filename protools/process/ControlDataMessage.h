// The messages a process exchanges with the host's control data service: a packed record (2-byte
// alignment) of a 38-byte header and a payload, built here as bytes in the host's byte order.
//
//   0 target name id    4 message type    8 subtype    12 manufacturer 'DGDN'   16 protocol 'Ctrl'
//  20 name id again    24 0    28 0    32 (not written)    36 total length (16-bit)    38 payload
#pragma once

#include <cstddef>
#include <cstdint>

namespace ControlData {

constexpr size_t kHeaderSize = 38;
constexpr size_t kLengthOffset = 36;
constexpr size_t kPayloadOffset = 38;
constexpr int16_t kValueLength = 42;   // payload: the 32-bit control value
constexpr int16_t kTouchLength = 44;   // payload: 16-bit touched flag, then 32-bit 1
constexpr int16_t kNoticeLength = 38;  // no payload ('GIAC')
// A highlight token the host sends: 16-bit on flag at 38, 16-bit value at 40, zero-terminated
// text at 42 (at most 11 characters), 16-bit value at 54.
constexpr size_t kHighlightOnOffset = 38;
constexpr size_t kHighlightValue1Offset = 40;
constexpr size_t kHighlightTextOffset = 42;
constexpr size_t kHighlightValue2Offset = 54;
constexpr size_t kHighlightTokenSize = 56;

struct SMessage {
    alignas(4) uint8_t bytes[kHighlightTokenSize];
};

// A message to the name with the header filled and the payload zero.
SMessage MakeMessage(uint32_t nameID, uint32_t type, uint32_t subtype, int16_t length);
SMessage MakeValueMessage(uint32_t nameID, uint32_t type, int32_t value);
SMessage MakeTouchMessage(uint32_t nameID, bool touched);

uint32_t ReadU32(const void* record, size_t offset);
int32_t ReadI32(const void* record, size_t offset);
int16_t ReadI16(const void* record, size_t offset);
void WriteU32(void* record, size_t offset, uint32_t value);
void WriteI16(void* record, size_t offset, int16_t value);

}  // namespace ControlData
