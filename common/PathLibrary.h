#pragma once

#include "TDUnicodeString.h"

#if defined(_WIN32)
#include <windows.h>
#endif

// Path, special-folder, module-path and registry functions. Paths are Windows paths with "\" as
// the separator; every function returns a new string, and an empty string means none. The path
// manipulation is portable; the functions that ask the system exist only in the Windows builds.
class PathLibrary {
public:
    virtual ~PathLibrary() = default;

    // The path without its last unit when that is "\" (one backslash at most).
    static TDUnicodeString StripTrailingBackslash(const TDUnicodeString& path);
    // Folds each "folder\..\" away: C:\a\b\..\c gives C:\a\c. A "\..\" at the very start, or one
    // with no backslash before it, stays as it is.
    static TDUnicodeString FoldParentRefs(const TDUnicodeString& path);
    // The text up to and including the last "\"; empty when there is none.
    static TDUnicodeString FolderOf(const TDUnicodeString& path);
    // folder + name, with one "\" between them unless the folder already ends with one.
    static TDUnicodeString JoinPath(const TDUnicodeString& folder, const TDUnicodeString& name);
    // The text after the last "\" unless that backslash ends the path; otherwise the whole path.
    static TDUnicodeString FileNameOf(const TDUnicodeString& path);
    // The folder one level up: C:\a\b gives C:\a, C:\a gives C:\, C:\ gives empty. A result
    // without a drive colon (a network path) keeps its trailing backslash.
    static TDUnicodeString ParentFolder(const TDUnicodeString& folder);

#if defined(_WIN32)
    // A string value's text (REG_SZ or REG_EXPAND_SZ, not expanded; any other type gives an empty
    // result); terminating NULs are dropped, and a value with a NUL inside its text gives an empty
    // result, as does any failure. An empty sub-key reads from the root key itself; an empty value
    // name reads the key's default value.
    static TDUnicodeString ReadRegistryString(HKEY root, const TDUnicodeString& subKey,
                                              const TDUnicodeString& valueName);
    // The file-system path of a shell folder (a CSIDL number), without a trailing backslash.
    static TDUnicodeString GetSpecialFolder(int folderId);
    // The program-files folder of this program's bitness.
    static TDUnicodeString GetProgramFilesFolder();
    // The module's full file path (null: the program's own executable); empty on failure,
    // including a path longer than the system buffer of MAX_PATH units.
    static TDUnicodeString ModuleFileName(HMODULE module);
    // The module's path up to, not including, its last "\".
    static TDUnicodeString ModuleFolder(HMODULE module);
    // The module's folder with its trailing backslash followed by name.
    static TDUnicodeString ModuleFolderFile(HMODULE module, const TDUnicodeString& name);
#endif
};
