// The controls state chunk 'elck' as a host hands it back: a record of any size and content, read
// with the record's real size as the bound. What was read is written back and reads the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ChunkDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < static_cast<size_t>(kPlugInChunkHeaderSize)) return 0;
    std::unique_ptr<unsigned char[]> record(new unsigned char[size]);
    std::memcpy(record.get(), data, size);
    ChunkDataParser parser;
    parser.ParseChunk(reinterpret_cast<const SFicPlugInChunk*>(record.get()), size);
    for (size_t i = 0; i < parser.GetCount(); ++i) (void)parser.GetName(i).size();

    const size_t rewritten = static_cast<size_t>(parser.GetChunkSize());
    std::unique_ptr<unsigned char[]> copy(new unsigned char[rewritten]());
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(copy.get());
    if (parser.WriteChunk(chunk, rewritten) != 0) __builtin_trap();
    ChunkDataParser again;
    again.ParseChunk(chunk, rewritten);
    if (again.GetCount() != parser.GetCount()) __builtin_trap();
    for (size_t i = 0; i < parser.GetCount(); ++i) {
        if (again.GetName(i) != parser.GetName(i) || again.GetType(i) != parser.GetType(i))
            __builtin_trap();
    }
    return 0;
}
