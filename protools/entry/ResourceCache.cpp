/*
 * Keeps the bytes of up to ten resource types, read from the plug-in's own resource file and
 * replaced by least recent use. GetCachedResource answers from an entry whose key matches the
 * type. Otherwise it evicts the entry with the lowest tick and refills it through LoadResource.
 * LoadResource switches to the plug-in's file, finds the resource by its stored name, detaches it
 * and copies its bytes. The previous resource file is restored on both the normal and the throwing
 * path.
 */
#include "ResourceCache.h"

#include <cstring>

#include "DAEError.h"
#include "FourCharCode.h"
#include "HostToolbox.h"
#include "PString.h"
#include "PlugInEntry.h"

// PreloadResources walks these types in this order, with one lookup for each.
const uint32_t CResourceCache::kPreloadTypes[kEntries] = {
    FourCharCode("PgTL"), FourCharCode("MkTL"), FourCharCode("PcTL"), FourCharCode("FrTL"),
    FourCharCode("HgTL"), FourCharCode("DgEQ"), FourCharCode("DgCP"), FourCharCode("DgGT"),
    FourCharCode("BkCS"), FourCharCode("BkSF"),
};

namespace {

// Every toolbox use in this file starts here, so a missing toolbox is checked before any resource
// call.
IHostToolbox& Toolbox() {
    IHostToolbox* toolbox = GetHostToolbox();
    ThrowIfNil(toolbox);
    return *toolbox;
}

bool HasName(IHostToolbox& toolbox, char** resource, const unsigned char* name) {
    int16_t id = 0;
    uint32_t type = 0;
    // 256 bytes hold any length-prefixed name: one length byte and up to 255 characters.
    unsigned char stored[256] = {0};
    toolbox.GetResInfo(resource, &id, &type, stored);
    return EqualPStrings(stored, name);
}

// The resource of the type with that stored name in the current file, or null.
char** FindResource(IHostToolbox& toolbox, uint32_t type, const unsigned char* name) {
    // The named lookup's result is checked against its stored name. On a mismatch it is released,
    // and every resource of the type is scanned from the highest index down to 1. The first whose
    // stored name matches is kept and the rest are released.
    char** resource = toolbox.GetNamedResource(type, name);
    if (resource == nullptr || HasName(toolbox, resource, name)) return resource;
    toolbox.ReleaseResource(resource);
    for (int16_t index = toolbox.CountResources(type); index >= 1; --index) {
        resource = toolbox.GetIndResource(type, index);
        if (resource == nullptr) continue;
        if (HasName(toolbox, resource, name)) return resource;
        toolbox.ReleaseResource(resource);
    }
    return nullptr;
}

}  // namespace

CResourceCache::CResourceCache() {
    const uint32_t now = Toolbox().TickCount();
    for (SEntry& entry : m_entries) {
        entry.key = FourCharCode("----");
        entry.tick = now;
    }
}

std::unique_ptr<ResourceBytes> CResourceCache::LoadResource(uint32_t type,
                                                            const unsigned char* name) {
    IHostToolbox& toolbox = Toolbox();
    // The search runs in the plug-in's file, and the previous file is made current again before
    // the result is used or an exception leaves.
    const int16_t previous = UsePlugInResFile();
    char** resource = nullptr;
    try {
        resource = FindResource(toolbox, type, name);
        if (resource != nullptr) toolbox.DetachResource(resource);
    } catch (...) {
        RestoreResFile(previous);
        throw;
    }
    RestoreResFile(previous);
    if (resource == nullptr) return nullptr;

    // The detached resource is the library's: it is unlocked and disposed of also when its copy
    // cannot be made.
    toolbox.HLock(resource);
    std::unique_ptr<ResourceBytes> bytes;
    try {
        const int32_t size = toolbox.GetHandleSize(resource);
        // Two zero bytes follow the copy: a size of 6 gives 8 bytes, and a zero or negative size
        // gives only the 2 zeros.
        bytes = std::make_unique<ResourceBytes>(size_t(size > 0 ? size : 0) + 2, 0);
        if (size > 0) std::memcpy(bytes->data(), *resource, size_t(size));
    } catch (...) {
        toolbox.HUnlock(resource);
        toolbox.DisposeHandle(resource);
        throw;
    }
    toolbox.HUnlock(resource);
    toolbox.DisposeHandle(resource);
    return bytes;
}

const ResourceBytes* CResourceCache::GetCachedResource(uint32_t type, const unsigned char* name) {
    IHostToolbox& toolbox = Toolbox();
    for (SEntry& entry : m_entries)
        if (entry.key == type) {
            entry.tick = toolbox.TickCount();
            // A hit only refreshes the tick; a null data pointer here is a failed load that was
            // cached.
            return entry.data.get();
        }
    SEntry* oldest = nullptr;
    // Strict < keeps the first of equal ticks, so among entries stamped alike the lowest index is
    // evicted. oldest stays null only when every tick is 0xFFFFFFFF.
    uint32_t oldestTick = 0xFFFFFFFFu;
    for (SEntry& entry : m_entries)
        if (entry.tick < oldestTick) {
            oldest = &entry;
            oldestTick = entry.tick;
        }
    if (oldest == nullptr) return nullptr;
    oldest->data = LoadResource(type, name);  // a load that throws leaves the entry as it was
    oldest->key = type;
    oldest->tick = toolbox.TickCount();
    return oldest->data.get();
}

void CResourceCache::PreloadResources(const unsigned char* name) {
    for (uint32_t type : kPreloadTypes) GetCachedResource(type, name);
}
