#include "FileHelpers.h"

#include <windows.h>

#include "PathLibrary.h"

namespace {

bool FolderExistsOrCreated(const TDUnicodeString& folder) {
    return FolderExists(folder) || CreateDirectoryW(folder.GetBuffer(), nullptr) != 0;
}

}  // namespace

void RemoveFile(const TDUnicodeString& path) {
    if (path.IsNotEmpty()) DeleteFileW(path.GetBuffer());
}

bool CopyFileTo(const TDUnicodeString& source, const TDUnicodeString& target) {
    if (!source.IsNotEmpty() || !target.IsNotEmpty()) return false;
    return CopyFileW(source.GetBuffer(), target.GetBuffer(), FALSE) != 0;
}

bool PathExists(const TDUnicodeString& path, bool foldersOnly) {
    if (!path.IsNotEmpty()) return false;
    const DWORD attributes = GetFileAttributesW(path.GetBuffer());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return !foldersOnly || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FolderExists(const TDUnicodeString& path) {
    return PathExists(PathLibrary::StripTrailingBackslash(path), true);
}

bool CreateFolder(const TDUnicodeString& path, bool withParents) {
    if (FolderExists(path)) return true;
    if (!path.IsNotEmpty()) return false;
    if (!withParents) return CreateDirectoryW(path.GetBuffer(), nullptr) != 0;

    const TDUnicodeString backslash(L"\\");
    const TDUnicodeString full = path.Replace(TDUnicodeString(L"/"), backslash);
    const size_t colon = full.Find(TDUnicodeString(L":"), 0);
    if (colon == npos) return false;
    // Skip the drive's root backslash; each later backslash ends one folder level.
    for (size_t end = full.Find(backslash, colon + 2); end != npos;
         end = full.Find(backslash, end + 1)) {
        if (!FolderExistsOrCreated(full.Mid(0, end))) return false;
    }
    return full.GetBuffer()[full.GetLength() - 1] == L'\\' || FolderExistsOrCreated(full);
}

bool RemoveFolder(const TDUnicodeString& path) {
    const TDUnicodeString folder = PathLibrary::StripTrailingBackslash(path);
    if (!FolderExists(folder)) return false;
    return RemoveDirectoryW(folder.GetBuffer()) != 0 || !FolderExists(folder);
}
