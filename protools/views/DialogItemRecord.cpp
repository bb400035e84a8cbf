/*
 * Reads and writes the rectangle of a dialog item record and builds whole records around a text,
 * copying each 16-bit field byte by byte.
 */
#include "DialogItemRecord.h"

#include <cstring>

namespace DialogItem {

namespace {

int16_t ReadInt16(const uint8_t* p) {
    int16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void WriteInt16(uint8_t* p, int16_t value) {
    std::memcpy(p, &value, sizeof value);
}

}  // namespace

Rect ReadRect(const uint8_t* record) {
    return Rect{ReadInt16(record + kTopOffset), ReadInt16(record + kLeftOffset),
                ReadInt16(record + kBottomOffset), ReadInt16(record + kRightOffset)};
}

void WriteRect(uint8_t* record, const Rect& rect) {
    WriteInt16(record + kTopOffset, rect.top);
    WriteInt16(record + kLeftOffset, rect.left);
    WriteInt16(record + kBottomOffset, rect.bottom);
    WriteInt16(record + kRightOffset, rect.right);
}

std::vector<uint8_t> Build(const Rect& rect, uint8_t itemType, const char* data, size_t length) {
    // Longer data is cut because the length field is a single byte.
    if (length > 255) length = 255;
    // The vector starts zeroed, so the reserved bytes stay zero, and two bytes after the data
    // cover the even padding. Example: a 5-byte text gives 14 + 5 + 2 = 21 bytes, and ItemSpan
    // gives 20.
    std::vector<uint8_t> record(kDataOffset + length + 2, 0);
    WriteRect(record.data(), rect);
    record[kTypeOffset] = itemType;
    record[kLengthOffset] = uint8_t(length);
    // The copy is skipped for empty data, so data is never read when length is 0.
    if (length > 0) std::memcpy(record.data() + kDataOffset, data, length);
    return record;
}

}  // namespace DialogItem
