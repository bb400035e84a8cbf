#pragma once

#include "TDUnicodeString.h"
#include "TDUnicodeStringList.h"

// The recursive folder search of "recursiveSearch" targets: every folder below a root whose path
// ends with the search name or, with partial matching, whose own name contains it (ignoring
// case), depth first in the order the system lists the entries.
class CPathFinder {
public:
    virtual ~CPathFinder() = default;

    // One leading and one trailing backslash of name are ignored. The root itself never matches.
    // Reparse points (links, junctions) are neither matched nor entered, and a folder whose path
    // leaves no room for its own search pattern within the system's path limit is skipped.
    TDUnicodeStringList Search(const TDUnicodeString& root, const TDUnicodeString& name,
                               bool partial);

private:
    void Walk(const TDUnicodeString& folder, TDUnicodeStringList& found) const;
    bool Matches(const TDUnicodeString& full, const TDUnicodeString& entryName) const;

    TDUnicodeString searchName_;
    bool partial_ = false;
};
