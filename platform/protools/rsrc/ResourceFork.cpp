/*
 * Reads and writes the resource-file layout: a 16-byte header giving the data area's and map's
 * offsets and lengths, the data area, and a map whose type list, reference lists and name list
 * address each other by 16-bit offsets. The reader checks every offset against the bytes it has
 * before reading through it, and fills resources only when the whole file parses. The writer lays
 * out the data area first in input order, records each entry's offset, then builds the map from
 * those offsets and places it last. Both refuse a duplicate type and id.
 */
#include "ResourceFork.h"

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint32_t kResourceDataOffset = 256;  // data area starts after the 256-byte header block
constexpr size_t kResourceMapHeaderSize = 28;  // header copy (16), next map (4), file ref (2),
                                               // attributes (2), type list (2), name list (2)

uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Read24(const uint8_t* p) {
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}
uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = uint8_t(v >> 8);
    out[at + 1] = uint8_t(v);
}
void Append32(std::vector<uint8_t>& out, uint32_t v) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, v);
}
void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.resize(out.size() + 2);
    Put16(out, out.size() - 2, v);
}

// True when [offset, offset + length) lies inside [0, size).
bool Inside(uint64_t offset, uint64_t length, uint64_t size) {
    // Subtracting only after offset <= size keeps the sum from wrapping: offset 10, length 6, size
    // 16 is inside; offset 10, length 7 is not.
    return offset <= size && length <= size - offset;
}

// 2^24 bytes, the most a three-byte reference offset can reach.
constexpr uint32_t kMaxData = 16u << 20;  // three-byte data offsets

}  // namespace

bool ReadResourceFork(const uint8_t* bytes, size_t size, std::vector<SResourceEntry>& resources) {
    // Cleared first, so every false answer leaves resources empty.
    resources.clear();
    if (bytes == nullptr || size < 16) return false;
    const uint32_t dataOffset = Read32(bytes);
    const uint32_t mapOffset = Read32(bytes + 4);
    const uint32_t dataLength = Read32(bytes + 8);
    const uint32_t mapLength = Read32(bytes + 12);
    if (!Inside(dataOffset, dataLength, size) || !Inside(mapOffset, mapLength, size) ||
        mapLength < kResourceMapHeaderSize)
        return false;
    const uint8_t* map = bytes + mapOffset;
    // Both list offsets count from the start of the map and sit in its last four header bytes.
    const uint32_t typeListOffset = Read16(map + 24);
    const uint32_t nameListOffset = Read16(map + 26);
    if (!Inside(typeListOffset, 2, mapLength) || nameListOffset > mapLength) return false;
    const uint8_t* typeList = map + typeListOffset;
    const uint32_t typeListRoom = mapLength - typeListOffset;
    // Stored as count minus one; the 16-bit wrap turns 0xFFFF into 0, which the writer emits when
    // there are no types.
    const uint32_t typeCount = uint16_t(Read16(typeList) + 1);  // 0xFFFF: no types
    if (!Inside(2, uint64_t(typeCount) * 8, typeListRoom)) return false;

    std::vector<SResourceEntry> found;
    std::set<std::pair<uint32_t, int16_t>> seen;
    for (uint32_t t = 0; t < typeCount; ++t) {
        const uint8_t* typeEntry = typeList + 2 + t * 8;
        const uint32_t type = Read32(typeEntry);
        // This sum stays 32-bit, so a stored 0xFFFF means 65536 references.
        const uint32_t count = uint32_t(Read16(typeEntry + 4)) + 1;
        const uint32_t refOffset = Read16(typeEntry + 6);
        // Reference-list offsets count from the type list. Each reference is 12 bytes: id, name
        // offset, attributes, three-byte data offset and four bytes left unread.
        if (!Inside(refOffset, uint64_t(count) * 12, typeListRoom)) return false;
        for (uint32_t r = 0; r < count; ++r) {
            const uint8_t* ref = typeList + refOffset + r * 12;
            SResourceEntry entry;
            entry.type = type;
            entry.id = int16_t(Read16(ref));
            if (!seen.insert({type, entry.id}).second) return false;
            const uint16_t nameOffset = Read16(ref + 2);
            entry.attributes = ref[4];
            const uint32_t at = Read24(ref + 5);
            // 0xFFFF marks a resource without a name; otherwise the offset counts from the name
            // list to a length byte followed by that many bytes.
            if (nameOffset != 0xFFFF) {
                const uint64_t name = uint64_t(nameListOffset) + nameOffset;
                if (!Inside(name, 1, mapLength) || !Inside(name + 1, map[name], mapLength))
                    return false;
                entry.name.assign(reinterpret_cast<const char*>(map + name + 1), map[name]);
            }
            // Data offsets count from the data area, which holds a 4-byte length and then the
            // bytes; the 64-bit sum keeps at + 4 from wrapping.
            if (!Inside(at, 4, dataLength)) return false;
            const uint32_t length = Read32(bytes + dataOffset + at);
            if (!Inside(uint64_t(at) + 4, length, dataLength)) return false;
            const uint8_t* data = bytes + dataOffset + at + 4;
            entry.data.assign(data, data + length);
            found.push_back(std::move(entry));
        }
    }
    resources = std::move(found);
    return true;
}

std::vector<uint8_t> WriteResourceFork(const std::vector<SResourceEntry>& resources) {
    // Group by type in order of first appearance.
    std::vector<uint32_t> types;
    std::map<uint32_t, std::vector<const SResourceEntry*>> byType;
    std::set<std::pair<uint32_t, int16_t>> seen;
    for (const SResourceEntry& entry : resources) {
        if (!seen.insert({entry.type, entry.id}).second)
            throw std::length_error("duplicate resource type and id");
        if (entry.name.size() > 255) throw std::length_error("resource name above 255 bytes");
        if (byType.find(entry.type) == byType.end()) types.push_back(entry.type);
        byType[entry.type].push_back(&entry);
    }
    // The type count is stored minus one in 16 bits, so 65536 types is the most.
    if (types.size() > 0x10000) throw std::length_error("too many resource types");

    std::vector<uint8_t> file(kResourceDataOffset, 0);
    std::map<const SResourceEntry*, uint32_t> dataAt;
    for (const SResourceEntry& entry : resources) {
        // at, the offset from the start of the data area, must stay below 16 MiB to fit three
        // bytes, and no single resource may exceed 16 MiB.
        const uint64_t at = file.size() - kResourceDataOffset;
        if (entry.data.size() > kMaxData || at >= kMaxData)
            throw std::length_error("resource data area above 16 MiB");
        // Keyed by address, so each entry keeps its own offset even when two entries hold equal
        // data.
        dataAt[&entry] = uint32_t(at);
        Append32(file, uint32_t(entry.data.size()));
        file.insert(file.end(), entry.data.begin(), entry.data.end());
    }
    const uint32_t dataLength = uint32_t(file.size() - kResourceDataOffset);

    // The map: header copy, next map, file ref, attributes, type and name list offsets.
    std::vector<uint8_t> map(kResourceMapHeaderSize, 0);
    // The type list starts right after the 28-byte map header.
    Put16(map, 24, uint16_t(kResourceMapHeaderSize));
    std::vector<uint8_t> typeList;
    // With no types this wraps to 0xFFFF, which the reader turns back into zero types.
    Append16(typeList, uint16_t(types.size() - 1));
    // Reference lists follow the type list's 2-byte count and 8 bytes per type; with three types
    // the first list sits 26 bytes into the type list.
    const size_t refsStart = 2 + types.size() * 8;
    std::vector<uint8_t> refs;
    std::vector<uint8_t> names;
    for (uint32_t type : types) {
        const auto& list = byType[type];
        if (list.size() > 0x8000) throw std::length_error("too many resources of one type");
        const size_t refOffset = refsStart + refs.size();
        if (refOffset > 0xFFFF) throw std::length_error("reference lists too long");
        Append32(typeList, type);
        Append16(typeList, uint16_t(list.size() - 1));
        Append16(typeList, uint16_t(refOffset));
        for (const SResourceEntry* entry : list) {
            Append16(refs, uint16_t(entry->id));
            if (entry->name.empty()) {
                Append16(refs, 0xFFFF);
            } else {
                // Keeping name offsets at or below 0xFFFE leaves 0xFFFF free to mean no name.
                if (names.size() > 0xFFFE) throw std::length_error("name list too long");
                Append16(refs, uint16_t(names.size()));
                names.push_back(uint8_t(entry->name.size()));
                names.insert(names.end(), entry->name.begin(), entry->name.end());
            }
            const uint32_t at = dataAt[entry];
            refs.push_back(entry->attributes);
            refs.push_back(uint8_t(at >> 16));
            refs.push_back(uint8_t(at >> 8));
            refs.push_back(uint8_t(at));
            Append32(refs, 0);
        }
    }
    map.insert(map.end(), typeList.begin(), typeList.end());
    map.insert(map.end(), refs.begin(), refs.end());
    if (map.size() > 0xFFFF) throw std::length_error("resource map too long");
    // The name list begins where the references end; its offset is taken before the names are
    // appended.
    Put16(map, 26, uint16_t(map.size()));
    map.insert(map.end(), names.begin(), names.end());

    const uint32_t mapOffset = uint32_t(file.size());
    const uint32_t mapLength = uint32_t(map.size());
    Put32(file, 0, kResourceDataOffset);
    Put32(file, 4, mapOffset);
    Put32(file, 8, dataLength);
    Put32(file, 12, mapLength);
    // The map opens with a copy of the 16-byte header.
    for (int i = 0; i < 16; ++i) map[i] = file[i];
    file.insert(file.end(), map.begin(), map.end());
    return file;
}
