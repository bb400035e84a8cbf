#pragma once

#include "TDUnicodeString.h"
#include "TDUnicodeStringList.h"

// Lists the regular files that match a wildcard pattern (Windows builds).
class FileFinder {
public:
    virtual ~FileFinder() = default;

    // Names (or, with fullPaths, full paths) of the files matching pattern in folder, in the
    // order the system returns them; hidden and system files included, folders never. An empty
    // folder searches beside the program's own executable. The pattern may hold folder parts,
    // and "folder\..\" in the search is folded away. Nothing found gives an empty list.
    static TDUnicodeStringList Find(const TDUnicodeString& pattern, const TDUnicodeString& folder,
                                    bool fullPaths);
};
