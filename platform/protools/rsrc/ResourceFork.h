// The classic resource-file layout that the Pro Tools host's toolbox reads: a 16-byte header, the
// data area (each resource's bytes after a 4-byte length) and the resource map (type list,
// reference lists, name list), every number big-endian. The build writes the libraries' resource
// files with WriteResourceFork; test hosts read them back with ReadResourceFork.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SResourceEntry {
    uint32_t type = 0;  // four-character code, first character most significant
    int16_t id = 0;
    std::string name;  // at most 255 bytes; empty: the resource has no name
    uint8_t attributes = 0;
    std::vector<uint8_t> data;
};

// Parses a whole resource file. Every offset and length is checked against the file: a file that
// does not hold together (truncated, overlapping counts, offsets outside the file) answers false
// and leaves resources empty. Resources come out type by type in the file's type-list order, and
// in reference-list order within a type.
bool ReadResourceFork(const uint8_t* bytes, size_t size, std::vector<SResourceEntry>& resources);

// Lays the resources out: types in order of first appearance, references in the given order, the
// data area in the given order. Throws std::length_error when the file would not fit the format
// (data area or a resource above 16 MiB, more than 32768 resources of a type, a name above 255
// bytes, a duplicate type and id).
std::vector<uint8_t> WriteResourceFork(const std::vector<SResourceEntry>& resources);
