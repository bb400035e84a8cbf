/*
 * Builds, once at construction, the sets of files and folders that uninstall must leave alone,
 * each held both as text and as a volume identity. Protect and ProtectFolder fill them from the
 * setup program's own files, every description, the kept files, the program folder and the shell's
 * special folders. The three queries compare a logged path against these sets: by name ignoring
 * case, by resolved full path for folders, and by the volume serial and file index that every
 * spelling of one file shares.
 */
#include "RemovalGuard.h"

#include <shlobj.h>

#include <string>

#include "FileFinder.h"
#include "PathLibrary.h"
#include "PathRules.h"

namespace {

// Shell folders that uninstall never removes, even when empty.
const int kSpecialFolders[] = {
    CSIDL_DESKTOPDIRECTORY,
    CSIDL_PROGRAMS,
    CSIDL_PERSONAL,
    CSIDL_STARTUP,
    CSIDL_STARTMENU,
    CSIDL_FONTS,
    CSIDL_TEMPLATES,
    CSIDL_COMMON_STARTMENU,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_COMMON_STARTUP,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,
    CSIDL_COMMON_APPDATA,
    CSIDL_WINDOWS,
    CSIDL_SYSTEM,
    CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILES,
    CSIDL_PROGRAM_FILESX86,
    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86,
    CSIDL_PROFILE,
    CSIDL_MYMUSIC,
    CSIDL_MYPICTURES,
    CSIDL_MYVIDEO,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_COMMON_MUSIC,
    CSIDL_COMMON_PICTURES,
    CSIDL_COMMON_VIDEO,
    CSIDL_ADMINTOOLS,
    CSIDL_COMMON_ADMINTOOLS,
    CSIDL_COMMON_TEMPLATES,
    CSIDL_INTERNET_CACHE,
    CSIDL_COOKIES,
    CSIDL_HISTORY,
    CSIDL_FAVORITES,
    CSIDL_SENDTO,
    CSIDL_RECENT,
    CSIDL_NETHOOD,
    CSIDL_PRINTHOOD,
    CSIDL_RESOURCES,
};

bool ListHoldsNoCase(const TDUnicodeStringList& list, const TDUnicodeString& text) {
    for (const TDUnicodeString& entry : list) {
        if (entry.EqualsNoCase(text)) return true;
    }
    return false;
}

bool EndsWithSeparator(const TDUnicodeString& path) {
    const size_t length = path.GetLength();
    const TDWideChar last = length > 0 ? path.GetBuffer()[length - 1] : L'\0';
    return last == L'\\' || last == L'/';
}

DWORD AttributesOf(const TDUnicodeString& path) {
    return path.IsNotEmpty() ? GetFileAttributesW(path.GetBuffer()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

RemovalGuard::RemovalGuard(const TDUnicodeString& programFolder,
                           const TDUnicodeStringList& keptFiles) {
    const TDUnicodeString folder = PathLibrary::JoinPath(programFolder, TDUnicodeString());
    Protect(PathLibrary::ModuleFileName(nullptr));
    Protect(folder + L"SetupMate.exe");
    Protect(folder + L"SetupMateLauncher.exe");
    // The install log also matches "*.ixml", so it is protected with the descriptions, and a log
    // that lists them cannot get them deleted through MayDeleteFile.
    for (const TDUnicodeString& description :
         FileFinder::Find(TDUnicodeString(L"*.ixml"), folder, true))
        Protect(description);
    // Kept files are protected by identity too, so a hard link or short name of a kept file is
    // refused as well.
    for (const TDUnicodeString& kept : keptFiles) Protect(kept);

    ProtectFolder(folder);
    for (int id : kSpecialFolders) ProtectFolder(PathLibrary::GetSpecialFolder(id));
}

void RemovalGuard::ProtectFolder(const TDUnicodeString& folder) {
    if (!folder.IsNotEmpty()) return;
    const TDUnicodeString resolved = ResolvedFolder(folder);
    if (resolved.IsNotEmpty()) protectedFolders_.Add(resolved);
    FileIdentity identity;
    if (ReadIdentity(folder, identity)) protectedFolderIdentities_.push_back(identity);
}

TDUnicodeString RemovalGuard::ResolvedFolder(const TDUnicodeString& folder) {
    if (!folder.IsNotEmpty()) return TDUnicodeString();
    // The first call returns the size needed, including the terminator; a second result larger
    // than that means the buffer fell short, and the folder is treated as unresolvable.
    const DWORD needed = GetFullPathNameW(folder.GetBuffer(), 0, nullptr, nullptr);
    if (needed == 0) return TDUnicodeString();
    std::vector<wchar_t> full(needed + 1, L'\0');
    const DWORD length = GetFullPathNameW(folder.GetBuffer(), needed + 1, full.data(), nullptr);
    if (length == 0 || length > needed) return TDUnicodeString();
    // GetFullPathNameW has already turned "/" into "\\".
    const std::wstring text(full.data(), length);
    // Doubled separators past a UNC name's leading pair name the same folder.
    std::wstring folded;
    for (size_t i = 0; i < text.size(); ++i) {
        // The i >= 2 test keeps a UNC path's leading pair: "C:\A\\B" folds to "C:\A\B", while
        // "\\srv\share" keeps both leading backslashes.
        if (text[i] == L'\\' && i >= 2 && !folded.empty() && folded.back() == L'\\') continue;
        folded += text[i];
    }
    return PathLibrary::StripTrailingBackslash(TDUnicodeString(folded.c_str()));
}

bool RemovalGuard::IsProtected(const std::vector<FileIdentity>& identities,
                               const TDUnicodeString& path) const {
    FileIdentity identity;
    if (!ReadIdentity(path, identity)) return false;
    for (const FileIdentity& other : identities) {
        // The volume serial and both halves of the file index identify one file on one volume,
        // whatever name reaches it.
        if (other.volume == identity.volume && other.indexHigh == identity.indexHigh &&
            other.indexLow == identity.indexLow)
            return true;
    }
    return false;
}

void RemovalGuard::Protect(const TDUnicodeString& path) {
    if (!path.IsNotEmpty()) return;
    protectedNames_.Add(path);
    FileIdentity identity;
    if (ReadIdentity(path, identity)) protectedFiles_.push_back(identity);
}

bool RemovalGuard::ReadIdentity(const TDUnicodeString& path, FileIdentity& identity) {
    // Only attribute access is asked for, with full sharing, so a file held open elsewhere still
    // yields its identity. Backup semantics lets folders open, and opening the reparse point
    // itself keeps a link from taking on its target's identity.
    const HANDLE file =
        CreateFileW(path.GetBuffer(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (known)
        identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
                    information.nFileIndexLow};
    return known;
}

bool RemovalGuard::MayDeleteFile(const TDUnicodeString& path) const {
    if (!IsAcceptedPath(path)) return false;
    const DWORD attributes = AttributesOf(path);
    // Missing paths, folders, reparse points and devices are all refused here, before any name or
    // identity check.
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
        return false;
    if (ListHoldsNoCase(protectedNames_, path)) return false;
    // Other spellings of a protected file (short names, "/" separators) share its identity.
    return !IsProtected(protectedFiles_, path);
}

bool RemovalGuard::IsGoneFile(const TDUnicodeString& path) const {
    if (!IsAcceptedPath(path) || EndsWithSeparator(path)) return false;
    if (ListHoldsNoCase(protectedNames_, path)) return false;
    // Nothing may run between GetFileAttributesW inside AttributesOf and GetLastError, or the
    // error code would no longer be the lookup's.
    if (AttributesOf(path) != INVALID_FILE_ATTRIBUTES) return false;
    // Only a definite "not there": a path that cannot be read (access denied) may still exist.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool RemovalGuard::MayPruneFolder(const TDUnicodeString& folder) const {
    const TDUnicodeString path = PathLibrary::StripTrailingBackslash(folder);
    if (!IsAcceptedPath(path)) return false;
    // "Music.", "Favorites\\" and "Pictures/" are the folders Music, Favorites and Pictures.
    const TDUnicodeString resolved = ResolvedFolder(path);
    // The root test runs on the resolved form, so a share written "\\srv\share\" is caught once it
    // resolves to "\\srv\share".
    if (!resolved.IsNotEmpty() || IsRootPath(resolved) ||
        ListHoldsNoCase(protectedFolders_, resolved))
        return false;
    const DWORD attributes = AttributesOf(path);
    // Attributes and identity are read from the path as given; the identity test catches spellings
    // of a protected folder that the text comparison misses.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           !IsProtected(protectedFolderIdentities_, path);
}
