// The install folder a registry value holds, as start-up uses it: only an absolute folder is taken,
// and the central's path is composed inside its buffer or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CentralPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder(reinterpret_cast<const char*>(data),
                             strnlen(reinterpret_cast<const char*>(data), size));
    // An absolute folder starts with a drive ("C:\\") or two separators and a server name.
    if (IsAbsoluteFolder(folder.c_str()) &&
        (folder.size() < 3 || (folder[1] != ':' && folder[1] != '\\' && folder[1] != '/')))
        std::abort();

    constexpr size_t kPath = 260;
    char* path = new char[kPath];
    const bool fits = ComposeCentralPath(folder.c_str(), "PRL64.pkc", path, kPath);
    const size_t length = std::strlen(path);  // terminated either way
    if (fits != (length > 0) || length >= kPath) std::abort();
    const bool separator = !folder.empty() && folder.back() != '\\';
    if (fits && std::string(path) != folder + (separator ? "\\" : "") + "PRL64.pkc") std::abort();
    delete[] path;
    return 0;
}
