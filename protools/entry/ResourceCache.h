// The resource cache of a process type: ten entries, each holding the bytes of one resource type
// (read from the plug-in's resource fork under the type's resource name), refreshed by use; the
// entry used longest ago makes room for a new type. A failed load is cached as well.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using ResourceBytes = std::vector<unsigned char>;

class CResourceCache {
public:
    static constexpr int kEntries = 10;
    // The resource types a type reads before its first process.
    static const uint32_t kPreloadTypes[kEntries];

    // Every entry empty (key '----'), stamped with the current tick count.
    CResourceCache();

    // The cached bytes of the type (null when the resource was not found), loaded under name (a
    // length-prefixed string) when the type is not cached yet. The cache keeps the bytes.
    const ResourceBytes* GetCachedResource(uint32_t type, const unsigned char* name);
    // GetCachedResource for every preload type, in order.
    void PreloadResources(const unsigned char* name);

    // The resource of the type whose stored name is name, as a copy with two zero bytes appended;
    // null when there is none.
    static std::unique_ptr<ResourceBytes> LoadResource(uint32_t type, const unsigned char* name);

private:
    struct SEntry {
        std::unique_ptr<ResourceBytes> data;
        uint32_t key = 0;
        uint32_t tick = 0;
    };
    SEntry m_entries[kEntries];
};
