/*
 * Builds one wildcard search path from the given folder or the executable's folder, folds its
 * parent references, and walks the system's matches, collecting file names or full paths while
 * skipping folders.
 */
#include "FileFinder.h"

#include <windows.h>

#include "PathLibrary.h"

TDUnicodeStringList FileFinder::Find(const TDUnicodeString& pattern, const TDUnicodeString& folder,
                                     bool fullPaths) {
    const TDUnicodeString search = PathLibrary::FoldParentRefs(
        folder.IsNotEmpty() ? PathLibrary::JoinPath(folder, pattern)
                            : PathLibrary::ModuleFolderFile(nullptr, pattern));

    TDUnicodeStringList found;
    if (!search.IsNotEmpty()) return found;
    WIN32_FIND_DATAW entry;
    const HANDLE handle = FindFirstFileW(search.GetBuffer(), &entry);
    if (handle == INVALID_HANDLE_VALUE) return found;

    // Taken from the folded search, not from folder, so a pattern such as "sub\*.txt" gives full
    // paths inside sub.
    const TDUnicodeString searchFolder = PathLibrary::FolderOf(search);
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const TDUnicodeString name(entry.cFileName);
        found.Add(fullPaths ? PathLibrary::JoinPath(searchFolder, name) : name);
    } while (FindNextFileW(handle, &entry));
    FindClose(handle);
    return found;
}
