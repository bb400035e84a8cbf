/*
 * Pure string operations on backslash-separated paths, used by both builds; none of them touch the
 * file system. The two private helpers supply the separator and test for it at the end, and
 * ParentFolder is built from StripTrailingBackslash and FolderOf.
 */
#include "PathLibrary.h"

namespace {

const TDUnicodeString& Backslash() {
    static const TDUnicodeString backslash(TDW("\\"));
    return backslash;
}

bool EndsWithBackslash(const TDUnicodeString& path) {
    return path.IsNotEmpty() && path.GetBuffer()[path.GetLength() - 1] == TDW('\\');
}

}  // namespace

TDUnicodeString PathLibrary::StripTrailingBackslash(const TDUnicodeString& path) {
    return EndsWithBackslash(path) ? path.Mid(0, path.GetLength() - 1) : path;
}

TDUnicodeString PathLibrary::FoldParentRefs(const TDUnicodeString& path) {
    static const TDUnicodeString parentRef(TDW("\\..\\"));
    TDUnicodeString folded(path);
    for (;;) {
        const size_t ref = folded.Find(parentRef, 0);
        // npos fails IsValidIndex and ends the loop; a match at index 0 has no folder before it to
        // fold.
        if (!folded.IsValidIndex(ref) || ref == 0) break;
        const size_t folderStart = folded.Mid(0, ref).ReverseFind(Backslash());
        if (folderStart == npos) break;
        folded = folded.Mid(0, folderStart + 1) + folded.Mid(ref + parentRef.GetLength());
    }
    return folded;
}

TDUnicodeString PathLibrary::FolderOf(const TDUnicodeString& path) {
    const size_t last = path.ReverseFind(Backslash());
    return last == npos ? TDUnicodeString() : path.Mid(0, last + 1);
}

TDUnicodeString PathLibrary::JoinPath(const TDUnicodeString& folder, const TDUnicodeString& name) {
    return EndsWithBackslash(folder) ? folder + name : folder + Backslash() + name;
}

TDUnicodeString PathLibrary::FileNameOf(const TDUnicodeString& path) {
    const size_t last = path.ReverseFind(Backslash());
    return (last == npos || last + 1 == path.GetLength()) ? path : path.Mid(last + 1);
}

TDUnicodeString PathLibrary::ParentFolder(const TDUnicodeString& folder) {
    const TDUnicodeString parent = FolderOf(StripTrailingBackslash(folder));
    const size_t length = parent.GetLength();
    if (length < 3) return TDUnicodeString();
    // A drive root ("C:\") keeps its backslash; deeper folders of a drive lose it.
    const size_t colon = parent.Find(TDUnicodeString(TDW(":")), 0);
    return (colon != npos && colon < length - 2) ? StripTrailingBackslash(parent) : parent;
}
