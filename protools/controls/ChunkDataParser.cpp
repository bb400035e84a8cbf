/*
 * Keeps typed name/value entries in three parallel vectors and turns them into, or reads them
 * from, the chunk body laid out in the header. Every type shares one 64-bit cell: a double's bits,
 * a float's bits, or a long or short sign-extended. Writing computes the body size, sets the
 * record's total size, zeroes the body and then fills each entry, so all padding is zero. Reading
 * resets the list and walks the body entry by entry, adding each entry that decodes. Lookups by
 * name go through a rotating cursor.
 */
#include "ChunkDataParser.h"

#include <cstring>

#include "DAEError.h"

namespace {

// Every body starts with these four bytes. ParseBody treats a body without them as empty, not as
// an error.
const unsigned char kMarker[4] = {1, 1, 1, 1};
// Tag, name and zero byte must end within 255 bytes of the entry start, so a readable name has at
// most 252 characters.
constexpr size_t kMaxNameText = 255;

// Rounds up to a multiple of 4: 7 gives 8, and 8 stays 8.
size_t RoundUp4(size_t n) {
    return (n + 3) & ~size_t(3);
}

// Size of a value's slot in the body. A short takes a 4-byte slot though only 2 bytes hold it.
size_t ValueSize(ChunkDataParser::EType type) {
    return type == ChunkDataParser::kDouble ? 8 : 4;
}

char Tag(ChunkDataParser::EType type) {
    switch (type) {
        case ChunkDataParser::kDouble:
            return 'd';
        case ChunkDataParser::kLong:
            return 'l';
        case ChunkDataParser::kFloat:
            return 'f';
        case ChunkDataParser::kShort:
            return 's';
    }
    return 0;
}

// Writes the low bytes of value, most significant first, and drops higher bits: 0x1234 with 2
// bytes gives 12 34.
void PutBigEndian(unsigned char* out, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) out[i] = (unsigned char)(value >> (8 * (bytes - 1 - i)));
}

uint64_t GetBigEndian(const unsigned char* in, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value = (value << 8) | in[i];
    return value;
}

uint64_t DoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Callers pass int32_t or int16_t, which widen to int64_t keeping the sign, so -1 becomes all 64
// bits set. The getters cut the cell back to their own width.
uint64_t SignExtend(int64_t value) {
    return uint64_t(value);
}

template <typename T>
void MakeRoom(std::vector<T>& list) {
    // Grows a full vector to 2n + 8 before the push, so the push_back that follows does not need
    // to allocate.
    if (list.size() == list.capacity()) list.reserve(list.size() * 2 + 8);
}

}  // namespace

void ChunkDataParser::Add(std::string name, uint64_t cell, EType type) {
    // Room first, so that the three lists keep the same length also when memory runs out.
    MakeRoom(m_names);
    MakeRoom(m_values);
    MakeRoom(m_types);
    m_names.push_back(std::move(name));
    m_values.push_back(cell);
    m_types.push_back(type);
}

// A null name is stored as an empty one. A name already present is added again, not replaced.
void ChunkDataParser::AddDouble(const char* name, double value) {
    Add(name ? name : "", DoubleBits(value), kDouble);
}

void ChunkDataParser::AddLong(const char* name, int32_t value) {
    Add(name ? name : "", SignExtend(value), kLong);
}

void ChunkDataParser::AddFloat(const char* name, uint32_t bits) {
    Add(name ? name : "", bits, kFloat);
}

void ChunkDataParser::AddShort(const char* name, int16_t value) {
    Add(name ? name : "", SignExtend(value), kShort);
}

// Starts after m_cursor and wraps, so each entry is checked once: with 3 entries and cursor 1 the
// order is 2, 0, 1. Lookups in entry order thus hit on the first step, and repeated lookups of a
// duplicate name cycle through its entries. An empty list answers -1 without the modulo running.
int32_t ChunkDataParser::Find(const char* name) {
    const int32_t count = int32_t(m_names.size());
    for (int32_t step = 1; step <= count; ++step) {
        int32_t i = (m_cursor + step) % count;
        if (i < 0) i += count;
        if (m_names[size_t(i)] == name) {
            m_cursor = i;
            return i;
        }
    }
    return -1;
}

bool ChunkDataParser::SetDouble(const char* name, double value) {
    int32_t i = Find(name);
    if (i < 0 || m_types[size_t(i)] != kDouble) return false;
    m_values[size_t(i)] = DoubleBits(value);
    return true;
}

bool ChunkDataParser::GetDouble(const char* name, double* value) {
    int32_t i = Find(name);
    if (i < 0 || m_types[size_t(i)] != kDouble) return false;
    // The cell holds the double's bits exactly as DoubleBits stored them.
    std::memcpy(value, &m_values[size_t(i)], sizeof *value);
    return true;
}

bool ChunkDataParser::GetLong(const char* name, int32_t* value) {
    int32_t i = Find(name);
    if (i < 0 || m_types[size_t(i)] != kLong) return false;
    *value = int32_t(uint32_t(m_values[size_t(i)]));
    return true;
}

bool ChunkDataParser::GetFloat(const char* name, float* value) {
    int32_t i = Find(name);
    if (i < 0 || m_types[size_t(i)] != kFloat) return false;
    uint32_t bits = uint32_t(m_values[size_t(i)]);
    std::memcpy(value, &bits, sizeof *value);
    return true;
}

bool ChunkDataParser::GetShort(const char* name, int16_t* value) {
    int32_t i = Find(name);
    if (i < 0 || m_types[size_t(i)] != kShort) return false;
    *value = int16_t(uint16_t(m_values[size_t(i)]));
    return true;
}

// Also returns m_cursor to -1, so the next search starts at the first entry.
void ChunkDataParser::Reset() {
    m_cursor = -1;
    m_headerLong = -1;
    m_names.clear();
    m_values.clear();
    m_types.clear();
}

// Marker, then per entry: tag, name and zero rounded up to 4, plus the 4- or 8-byte slot. A double
// named "gain" takes 8 + 8, giving 20 with the marker.
int32_t ChunkDataParser::GetBodySize() const {
    size_t size = sizeof kMarker;
    for (size_t i = 0; i < m_names.size(); ++i)
        size += RoundUp4(2 + m_names[i].size() + 1) + ValueSize(m_types[i]);
    return int32_t(size);
}

// The record must hold GetChunkSize bytes; only the overload with a capacity checks this.
int32_t ChunkDataParser::WriteChunk(SFicPlugInChunk* chunk) const {
    if (chunk == nullptr) return kDAEErrChunkWrite;
    const int32_t bodySize = GetBodySize();
    chunk->fSize = bodySize + kPlugInChunkHeaderSize;
    unsigned char* body = chunk->fData;
    // Zeroing first supplies each name's zero byte, the padding and the two unwritten bytes of a
    // short slot, since the loop copies names without their zero.
    std::memset(body, 0, size_t(bodySize));
    std::memcpy(body, kMarker, sizeof kMarker);
    size_t p = sizeof kMarker;
    for (size_t i = 0; i < m_names.size(); ++i) {
        body[p] = (unsigned char)Tag(m_types[i]);
        body[p + 1] = '_';
        std::memcpy(body + p + 2, m_names[i].data(), m_names[i].size());
        p = RoundUp4(p + 2 + m_names[i].size() + 1);
        const size_t bytes = m_types[i] == kShort ? 2 : ValueSize(m_types[i]);
        PutBigEndian(body + p, m_values[i], bytes);
        p += ValueSize(m_types[i]);
    }
    return kDAENoErr;
}

int32_t ChunkDataParser::WriteChunk(SFicPlugInChunk* chunk, size_t capacity) const {
    if (capacity < size_t(GetChunkSize())) return kDAEErrChunkWrite;
    return WriteChunk(chunk);
}

int32_t ChunkDataParser::ParseChunk(const SFicPlugInChunk* chunk) {
    // Resets before anything else, so even a null or failing record leaves no entries from an
    // earlier read.
    Reset();
    if (chunk == nullptr) return kDAEErrException;
    m_headerLong = chunk->fProductID;
    // A size below the header gives an empty list and 0, with the header long still kept.
    if (chunk->fSize < kPlugInChunkHeaderSize) return kDAENoErr;
    return ParseBody(chunk->fData, size_t(chunk->fSize - kPlugInChunkHeaderSize));
}

int32_t ChunkDataParser::ParseChunk(const SFicPlugInChunk* chunk, size_t capacity) {
    Reset();
    // The capacity must at least cover the header, and the body is cut to the bytes after it. A
    // size field larger than the record then cannot carry reading past the record.
    if (chunk == nullptr || capacity < size_t(kPlugInChunkHeaderSize)) return kDAEErrException;
    m_headerLong = chunk->fProductID;
    if (chunk->fSize < kPlugInChunkHeaderSize) return kDAENoErr;
    size_t bodySize = size_t(chunk->fSize - kPlugInChunkHeaderSize);
    const size_t available = capacity - size_t(kPlugInChunkHeaderSize);
    if (bodySize > available) bodySize = available;
    return ParseBody(chunk->fData, bodySize);
}

int32_t ChunkDataParser::ParseBody(const unsigned char* body, size_t bodySize) {
    if (bodySize < sizeof kMarker || std::memcmp(body, kMarker, sizeof kMarker) != 0)
        return kDAENoErr;
    size_t p = sizeof kMarker;
    // A short's 4-byte slot may take p past bodySize when only its 2 value bytes are present; this
    // also ends the loop.
    while (p < bodySize) {
        const size_t room = bodySize - p < kMaxNameText ? bodySize - p : kMaxNameText;
        const void* end = std::memchr(body + p, 0, room);
        if (end == nullptr) return kDAEErrException;
        const size_t length = size_t(static_cast<const unsigned char*>(end) - (body + p));
        // An entry needs the two tag characters before its zero. Only the first one chooses the
        // type; the name starts after the second.
        if (length < 2) return kDAEErrException;
        const char* text = reinterpret_cast<const char*>(body + p);
        EType type;
        switch (text[0]) {
            case 'd':
                type = kDouble;
                break;
            case 'f':
                type = kFloat;
                break;
            case 'l':
                type = kLong;
                break;
            case 's':
                type = kShort;
                break;
            default:
                return kDAEErrException;
        }
        std::string name(text + 2, length - 2);
        p = RoundUp4(p + length + 1);
        const size_t bytes = type == kShort ? 2 : ValueSize(type);
        // Rounding can take p past bodySize, so this is checked before the subtraction.
        if (p > bodySize || bodySize - p < bytes) return kDAEErrException;
        uint64_t raw = GetBigEndian(body + p, bytes);
        // Sign-extends as AddLong and AddShort do, so a read cell matches the writer's cell:
        // 0xFFFF read as a short becomes all 64 bits set.
        if (type == kLong)
            raw = SignExtend(int32_t(uint32_t(raw)));
        else if (type == kShort)
            raw = SignExtend(int16_t(uint16_t(raw)));
        Add(std::move(name), raw, type);
        p += ValueSize(type);
    }
    return kDAENoErr;
}
