// libFuzzer harness for the classic resource-file reader (ReadResourceFork): any bytes give an
// answer without reading outside the buffer, a refused file leaves no resources, and what the
// reader accepts, written again with WriteResourceFork, reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "ResourceFork.h"

namespace {

bool Same(const SResourceEntry& a, const SResourceEntry& b) {
    return a.type == b.type && a.id == b.id && a.name == b.name && a.attributes == b.attributes &&
           a.data == b.data;
}

// By type and id: a file may list a type twice, which the writer gathers into one entry.
void SortByKey(std::vector<SResourceEntry>& resources) {
    std::sort(resources.begin(), resources.end(),
              [](const SResourceEntry& a, const SResourceEntry& b) {
                  return a.type != b.type ? a.type < b.type : a.id < b.id;
              });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that the sanitizer sees any read past its end.
    std::vector<uint8_t> bytes(data, data + size);
    std::vector<SResourceEntry> resources(1);
    if (!ReadResourceFork(bytes.data(), bytes.size(), resources)) {
        if (!resources.empty()) std::abort();
        return 0;
    }
    std::vector<uint8_t> written;
    try {
        written = WriteResourceFork(resources);
    } catch (const std::length_error&) {
        return 0;  // readable, but beyond what the writer lays out
    }
    std::vector<SResourceEntry> again;
    if (!ReadResourceFork(written.data(), written.size(), again) ||
        again.size() != resources.size())
        std::abort();
    SortByKey(resources);
    SortByKey(again);
    for (size_t i = 0; i < again.size(); ++i)
        if (!Same(again[i], resources[i])) std::abort();
    return 0;
}
