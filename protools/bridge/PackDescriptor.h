// What a pack's Pro Tools library tells the host about itself: product and maker, and the pack's
// effects in the order their types are registered. Each effect is given by the function that makes
// a new instance of its definition; the library's effect factories wrap it in a process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Pack.h"

class CFilterWrap;

using DefinitionFactory = CFilterWrap* (*)();

constexpr size_t kEffectFactoryTableSize = 32;

struct PackDescriptor {
    const char* productName;
    const char* manufacturerName;
    uint32_t manufacturerId;
    int32_t productId;
    DefinitionFactory definitions[kEffectFactoryTableSize];  // used entries first, then null
};

const PackDescriptor& GetPackDescriptor(Pack pack);
// The number of used entries: the table is walked to its first null entry or its end.
size_t CountPackEffects(const PackDescriptor& descriptor);
