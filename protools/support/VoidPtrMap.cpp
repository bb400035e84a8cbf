/*
 * Wraps an ordered map from 32-bit keys to pointers, turning allocation failure into the set
 * library's error code.
 */
#include "VoidPtrMap.h"

#include <new>

#include "PlugInSet.h"

void* CVoidPtrMap::Find(int32_t key) const {
    auto found = m_map.find(key);
    return found != m_map.end() ? found->second : nullptr;
}

void CVoidPtrMap::Set(int32_t key, void* pointer) {
    try {
        m_map[key] = pointer;
    } catch (const std::bad_alloc&) {
        throw kSetAllocationError;
    }
}

void CVoidPtrMap::Dump(std::FILE* out) const {
    std::fprintf(out, "Dumping CVoidPtrMap  0x%08X\n", unsigned(uintptr_t(this)));
    for (const auto& [key, value] : m_map) {
        // Only the low 32 bits of each value are printed, so in a 64-bit build a pointer's upper
        // half does not appear.
        const int32_t word = int32_t(uintptr_t(value));
        std::fprintf(out, " item:  key: %d (0x%x)  value: %d (0x%x)\n", int(key), unsigned(key),
                     int(word), unsigned(word));
    }
}
