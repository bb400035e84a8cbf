// The typed name/value list behind the controls state chunk 'elck': filled from the controls and
// written into a chunk body, or read from a chunk body and looked up by name.
//
// Body: the marker 01 01 01 01, then one entry per value, each starting on a multiple of 4 from
// the body start: a two-letter tag ("d_" double, "l_" long, "f_" float, "s_" short), the name and
// a zero byte, zero bytes up to the next multiple of 4, then the value big-endian (double 8 bytes,
// long and float 4, short 2 followed by 2 zero bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlugInChunk.h"

class ChunkDataParser {
public:
    enum EType : int32_t { kFloat = 1, kLong = 2, kDouble = 3, kShort = 4 };

    ChunkDataParser() = default;

    void AddDouble(const char* name, double value);
    void AddLong(const char* name, int32_t value);
    void AddFloat(const char* name, uint32_t bits);
    void AddShort(const char* name, int16_t value);

    // Replaces the value of an existing double entry; false when the name is absent or holds
    // another type.
    bool SetDouble(const char* name, double value);

    // True and the value when the name exists with that type.
    bool GetDouble(const char* name, double* value);
    bool GetLong(const char* name, int32_t* value);
    bool GetFloat(const char* name, float* value);
    bool GetShort(const char* name, int16_t* value);

    void Reset();

    int32_t GetBodySize() const;
    int32_t GetChunkSize() const { return GetBodySize() + kPlugInChunkHeaderSize; }

    // Writes the total size and the body into a record of at least GetChunkSize bytes; 0, or -333
    // when the record is null or (with a capacity) too small.
    int32_t WriteChunk(SFicPlugInChunk* chunk) const;
    int32_t WriteChunk(SFicPlugInChunk* chunk, size_t capacity) const;

    // Resets, then reads the body of the record (its size from the header; with a capacity, never
    // more than capacity bytes in all). A body without the marker leaves the list empty and
    // answers 0. An entry that cannot be read (unknown tag, name without its zero byte within 255
    // bytes, value past the end of the body) ends the reading: the entries before it stay and
    // -7401 is answered. A null record answers -7401.
    int32_t ParseChunk(const SFicPlugInChunk* chunk);
    int32_t ParseChunk(const SFicPlugInChunk* chunk, size_t capacity);

    size_t GetCount() const { return m_names.size(); }
    const std::string& GetName(size_t i) const { return m_names[i]; }
    EType GetType(size_t i) const { return m_types[i]; }
    // The header long (offset 4) of the last chunk read; -1 after Reset.
    int32_t GetHeaderLong() const { return m_headerLong; }

private:
    void Add(std::string name, uint64_t cell, EType type);
    // Index of the name, searched after the cursor, then from the start up to the cursor; the
    // match becomes the cursor. -1 when absent.
    int32_t Find(const char* name);
    int32_t ParseBody(const unsigned char* body, size_t bodySize);

    std::vector<std::string> m_names;
    std::vector<uint64_t> m_values;  // a double's bits; long and short sign-extended; float bits
    std::vector<EType> m_types;
    int32_t m_cursor = -1;
    int32_t m_headerLong = -1;
};
