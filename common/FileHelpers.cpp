#include "FileHelpers.h"

#include <windows.h>

#include "PathLibrary.h"

namespace {

bool FolderExistsOrCreated(const TDUnicodeString& folder) {
    return FolderExists(folder) || CreateDirectoryW(folder.GetBuffer(), nullptr) != 0;
}

// A regular file (no folder, no reparse point) that carries the read-only attribute.
bool IsReadOnlyFile(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

// The same attributes without the read-only one. None at all is spelled "normal": the system
// takes 0 as "leave the attributes as they are".
DWORD WithoutReadOnly(DWORD attributes) {
    const DWORD others = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    return others != 0 ? others : FILE_ATTRIBUTE_NORMAL;
}

// Clears the read-only attribute of a regular file and keeps every other one.
void ClearReadOnly(const TDUnicodeString& path) {
    const DWORD attributes = GetFileAttributesW(path.GetBuffer());
    if (IsReadOnlyFile(attributes))
        SetFileAttributesW(path.GetBuffer(), WithoutReadOnly(attributes));
}

bool SetAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic = {};  // times of 0 stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Deletes a file that the system refused to delete because it is read-only. The attribute is
// cleared and the file marked for deletion through one handle, so that nothing but the file
// opened is changed. A file that stays, because it cannot be deleted or because another hard
// link still reaches it, keeps its attributes.
void RemoveReadOnlyFile(const TDUnicodeString& path) {
    // Without backup semantics a folder cannot be opened; a link is opened as itself.
    const HANDLE file =
        CreateFileW(path.GetBuffer(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file, &information) &&
        IsReadOnlyFile(information.dwFileAttributes) &&
        SetAttributes(file, WithoutReadOnly(information.dwFileAttributes))) {
        FILE_DISPOSITION_INFO disposition = {};
        disposition.DeleteFile = TRUE;
        const bool deleted = SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                                        sizeof disposition) != 0;
        if (!deleted || information.nNumberOfLinks > 1)
            SetAttributes(file, information.dwFileAttributes);
    }
    CloseHandle(file);
}

}  // namespace

void RemoveFile(const TDUnicodeString& path) {
    if (!path.IsNotEmpty()) return;
    if (DeleteFileW(path.GetBuffer()) || GetLastError() != ERROR_ACCESS_DENIED) return;
    RemoveReadOnlyFile(path);
}

bool CopyFileTo(const TDUnicodeString& source, const TDUnicodeString& target) {
    if (!source.IsNotEmpty() || !target.IsNotEmpty()) return false;
    // The system does not replace a read-only target; it gets its attribute back when the copy
    // fails.
    const DWORD targetAttributes = GetFileAttributesW(target.GetBuffer());
    const bool unlocked = IsReadOnlyFile(targetAttributes) &&
                          SetFileAttributesW(target.GetBuffer(), WithoutReadOnly(targetAttributes));
    if (!CopyFileW(source.GetBuffer(), target.GetBuffer(), FALSE)) {
        if (unlocked) SetFileAttributesW(target.GetBuffer(), targetAttributes);
        return false;
    }
    // The copy takes the source's attributes; an installed file is never read-only.
    ClearReadOnly(target);
    return true;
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
