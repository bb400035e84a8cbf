#include "CentralPath.h"

#include <cstring>

bool ComposeCentralPath(const char* folder, const char* fileName, char* path, size_t size) {
    if (size == 0) return false;
    const size_t folderLength = std::strlen(folder);
    const bool separator = folderLength > 0 && folder[folderLength - 1] != '\\';
    const size_t nameLength = std::strlen(fileName);
    const size_t total = folderLength + (separator ? 1 : 0) + nameLength;
    if (total >= size) {
        path[0] = 0;
        return false;
    }
    std::memcpy(path, folder, folderLength);
    size_t at = folderLength;
    if (separator) path[at++] = '\\';
    std::memcpy(path + at, fileName, nameLength);
    path[total] = 0;
    return true;
}
