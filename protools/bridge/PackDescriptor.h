// What a pack's Pro Tools library tells the host about itself: product and maker, and the effect
// factory table, whose order is the order in which the pack's effect types are registered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "EffectFactories.h"
#include "Pack.h"

constexpr size_t kEffectFactoryTableSize = 32;

struct PackDescriptor {
    const char* productName;
    const char* manufacturerName;
    uint32_t manufacturerId;
    int32_t productId;
    EffectFactory effectFactories[kEffectFactoryTableSize];  // used entries first, then null
};

const PackDescriptor& GetPackDescriptor(Pack pack);
// The number of used entries: the table is walked to its first null entry or its end.
size_t CountPackEffects(const PackDescriptor& descriptor);
