#include "CentralPath.h"

#include <cstring>

bool ComposeCentralPath(const char* folder, const char* fileName, char* path, size_t size) {
    if (size == 0) return false;
    const size_t folderLength = std::strlen(folder);
    // Only a backslash counts as already ending the folder, so "C:\Packs/" still gets one added.
    const bool separator = folderLength > 0 && folder[folderLength - 1] != '\\';
    const size_t nameLength = std::strlen(fileName);
    const size_t total = folderLength + (separator ? 1 : 0) + nameLength;
    // The total leaves out the terminator, so it must be below size: "C:\a" plus "b.dll" makes 10
    // characters and needs 11 bytes.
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

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
}  // namespace

bool IsAbsoluteFolder(const char* folder) {
    if (!folder) return false;
    const char drive = folder[0];
    // folder[1] is read only after folder[0] is a letter, and folder[2] only after folder[1] is a
    // colon or separator, so a short folder is never read past its terminator.
    if (((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) && folder[1] == ':')
        return IsSeparator(folder[2]);
    // A UNC name: two separators, then a server name.
    return IsSeparator(folder[0]) && IsSeparator(folder[1]) && folder[2] && !IsSeparator(folder[2]);
}
