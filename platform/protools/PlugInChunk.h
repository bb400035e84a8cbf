// The settings chunk record that the Pro Tools host exchanges with a plug-in process: a 56-byte
// header of 32-bit values in the machine's byte order, followed by the body. The same layout in
// the 32-bit and the 64-bit builds.
#pragma once

#include <cstddef>
#include <cstdint>

struct SFicPlugInChunk {
    int32_t fSize;       // header and body, in bytes
    int32_t fProductID;  // stamped by the group before the process is asked
    uint32_t fManufacturerID;
    uint32_t fPlugInID;
    uint32_t fTypeID;
    uint32_t fChunkID;
    unsigned char fName[32];  // length-prefixed
    unsigned char fData[4];   // the body; the record is allocated with fSize bytes
};

constexpr int32_t kPlugInChunkHeaderSize = 56;

static_assert(offsetof(SFicPlugInChunk, fProductID) == 4, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fManufacturerID) == 8, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fPlugInID) == 12, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fTypeID) == 16, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fChunkID) == 20, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fName) == 24, "chunk header layout");
static_assert(offsetof(SFicPlugInChunk, fData) == kPlugInChunkHeaderSize, "chunk header layout");
