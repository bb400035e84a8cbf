// One item of a dialog item list, the record in which a view description travels:
//
//   offset 0   4 bytes   reserved (not read)
//   offset 4   2 bytes   top     (signed 16-bit)
//   offset 6   2 bytes   left
//   offset 8   2 bytes   bottom
//   offset 10  2 bytes   right
//   offset 12  1 byte    item type: bit 7 = created disabled, bits 0-6 = kind of item
//   offset 13  1 byte    data length (0-255)
//   offset 14  length    data (a description text has no terminating zero)
//
// The rectangle fields are host toolbox values in the machine's byte order, the same in both
// bitnesses. The record is read through byte offsets, never through a struct overlay, so a record
// at any address and in any buffer is read without alignment or padding assumptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ToolboxTypes.h"

namespace DialogItem {

constexpr size_t kTopOffset = 4;
constexpr size_t kLeftOffset = 6;
constexpr size_t kBottomOffset = 8;
constexpr size_t kRightOffset = 10;
constexpr size_t kTypeOffset = 12;
constexpr size_t kLengthOffset = 13;
constexpr size_t kDataOffset = 14;

constexpr uint8_t kDisabledBit = 0x80;
constexpr uint8_t kUserItem = 0;
constexpr uint8_t kControlItem = 4;
constexpr uint8_t kStaticTextItem = 8;
constexpr uint8_t kEditTextItem = 16;
constexpr uint8_t kIconItem = 32;
constexpr uint8_t kPictureItem = 64;

Rect ReadRect(const uint8_t* record);
void WriteRect(uint8_t* record, const Rect& rect);
inline uint8_t ItemType(const uint8_t* record) {
    return record[kTypeOffset];
}
inline uint8_t DataLength(const uint8_t* record) {
    return record[kLengthOffset];
}
inline const uint8_t* Data(const uint8_t* record) {
    return record + kDataOffset;
}
inline bool IsDisabled(const uint8_t* record) {
    return (ItemType(record) & kDisabledBit) != 0;
}

// Size of an item inside an item list: the next item starts after the data padded to even length.
inline size_t ItemSpan(const uint8_t* record) {
    size_t length = DataLength(record);
    return kDataOffset + length + (length & 1);
}

// A record built in memory around a text: the rectangle, the item type and at most 255 bytes of
// data. The reserved bytes are zero. Texts longer than 255 bytes are cut to 255.
std::vector<uint8_t> Build(const Rect& rect, uint8_t itemType, const char* data, size_t length);

}  // namespace DialogItem
