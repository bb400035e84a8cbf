/*
 * Searches a folder tree for folders whose path ends with a given name or, with partial matching,
 * whose own name contains it. Search trims the name and stores it with the partial flag in members
 * that Walk and Matches read. Walk then recurses depth first through FindFirstFileW listings,
 * adding matches to the caller's list.
 */
#include "CPathFinder.h"

#include <windows.h>

#include "PathLibrary.h"

namespace {

bool EndsWithNoCase(const TDUnicodeString& text, const TDUnicodeString& tail) {
    if (tail.GetLength() > text.GetLength()) return false;
    // The comparison covers only the last tail.GetLength() units and ignores case:
    // "C:\Audio\Plug-Ins" ends with "plug-ins".
    return text.Mid(text.GetLength() - tail.GetLength()).EqualsNoCase(tail);
}

bool IsDotEntry(const wchar_t* name) {
    // True only for "." and "..".
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// The folder's search pattern "\*.*" must fit in MAX_PATH units with its NUL.
const size_t kPatternUnits = 5;

}  // namespace

TDUnicodeStringList CPathFinder::Search(const TDUnicodeString& root, const TDUnicodeString& name,
                                        bool partial) {
    const TDUnicodeString backslash(L"\\");
    searchName_ = name;
    if (searchName_.IsNotEmpty() && searchName_.GetBuffer()[searchName_.GetLength() - 1] == L'\\')
        searchName_ = searchName_.Mid(0, searchName_.GetLength() - 1);
    if (searchName_.IsNotEmpty() && searchName_.GetBuffer()[0] == L'\\')
        searchName_ = searchName_.Mid(1);
    partial_ = partial;

    TDUnicodeStringList found;
    // An empty root, or a name that is empty after trimming, gives an empty list without
    // searching.
    if (root.IsNotEmpty() && searchName_.IsNotEmpty())
        Walk(PathLibrary::JoinPath(root, TDUnicodeString()), found);
    return found;
}

void CPathFinder::Walk(const TDUnicodeString& folder, TDUnicodeStringList& found) const {
    const TDUnicodeString pattern = PathLibrary::JoinPath(folder, TDUnicodeString(L"*.*"));
    // The +1 is for the NUL terminator.
    if (pattern.GetLength() + 1 > MAX_PATH) return;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.GetBuffer(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(entry.cFileName))
            continue;
        // Reparse points are skipped, so links and junctions cannot send the walk round in a loop.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        const TDUnicodeString entryName(entry.cFileName);
        const TDUnicodeString full = PathLibrary::JoinPath(folder, entryName);
        // A child is skipped when "\*.*" and its NUL would not fit after its path: a 256-unit path
        // plus 5 gives 261, which exceeds 260.
        if (full.GetLength() + kPatternUnits > MAX_PATH) continue;
        if (Matches(full, entryName)) found.Add(full);
        // Each subfolder, matched or not, is searched in turn.
        Walk(full, found);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

bool CPathFinder::Matches(const TDUnicodeString& full, const TDUnicodeString& entryName) const {
    // Partial matching looks only at the entry's own name, not at the whole path.
    return EndsWithNoCase(full, searchName_) ||
           (partial_ && entryName.FindNoCase(searchName_, 0) != npos);
}
