#pragma once

#include <windows.h>

#include <vector>

#include "TDUnicodeString.h"
#include "TDUnicodeStringList.h"

// Decides what uninstall may delete. The install log is outside input: a damaged or edited log
// must not make uninstall delete anything but the regular files that the installer copied, nor
// prune folders that the system or the setup program itself depend on.
class RemovalGuard {
public:
    // programFolder: the setup program's folder (with or without its trailing backslash);
    // keptFiles: every logged path marked to keep.
    RemovalGuard(const TDUnicodeString& programFolder, const TDUnicodeStringList& keptFiles);
    virtual ~RemovalGuard() = default;

    // An accepted absolute path naming an existing regular file (no folder, device or reparse
    // point) that is neither marked to keep nor the setup program, the launcher or a description.
    bool MayDeleteFile(const TDUnicodeString& path) const;
    // An accepted absolute path of a file, not marked to keep, at which nothing exists any more
    // (deleted by other means since it was installed): its folders are still pruned when empty.
    bool IsGoneFile(const TDUnicodeString& path) const;
    // An accepted absolute path of an existing folder that is no reparse point, no drive or share
    // root, not the program folder and no special folder of the shell, however it is spelled:
    // folders are compared as Windows resolves them and by their identity on the volume.
    bool MayPruneFolder(const TDUnicodeString& folder) const;

private:
    struct FileIdentity {
        DWORD volume;
        DWORD indexHigh;
        DWORD indexLow;
    };

    void Protect(const TDUnicodeString& path);
    void ProtectFolder(const TDUnicodeString& folder);
    bool IsProtected(const std::vector<FileIdentity>& identities,
                     const TDUnicodeString& path) const;
    static bool ReadIdentity(const TDUnicodeString& path, FileIdentity& identity);
    // The folder as Windows resolves it: full path, "/" folded into "\", doubled separators,
    // "." parts and the trailing dots and spaces of its parts dropped, no trailing backslash.
    static TDUnicodeString ResolvedFolder(const TDUnicodeString& folder);

    TDUnicodeStringList protectedNames_;
    std::vector<FileIdentity> protectedFiles_;
    TDUnicodeStringList protectedFolders_;
    std::vector<FileIdentity> protectedFolderIdentities_;
};
