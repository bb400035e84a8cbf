// A map from 32-bit keys to untyped pointers (the object model's plug-ins by id); the map owns
// only itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>

class CVoidPtrMap {
public:
    // Null when the key is absent.
    void* Find(int32_t key) const;
    // Inserts or replaces.
    void Set(int32_t key, void* pointer);
    void Erase(int32_t key) { m_map.erase(key); }
    int32_t Count() const { return int32_t(m_map.size()); }
    // Prints the map's address and one line per entry, key before value.
    void Dump(std::FILE* out) const;

private:
    std::map<int32_t, void*> m_map;
};
