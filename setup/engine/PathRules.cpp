/*
 * Checks path text against fixed rules without touching the file system. IsAcceptedPath scans
 * every unit for forbidden characters, requires a drive or share root through RootEnd, then
 * rejects any part made only of dots. IsRootPath recognises the bare roots at which folder pruning
 * must stop.
 */
#include "PathRules.h"

namespace {

bool IsSeparator(TDWideChar unit) {
    return unit == '\\' || unit == '/';
}

bool IsDriveLetter(TDWideChar unit) {
    return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

bool HasDrive(const TDWideChar* text, size_t length) {
    return length >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
}

bool IsUncStart(const TDWideChar* text, size_t length) {
    return length >= 2 && text[0] == '\\' && text[1] == '\\';
}

bool IsDotsOnly(const TDWideChar* part, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (part[i] != '.') return false;
    }
    // An empty part is not dots-only, so doubled separators such as "C:\A\\B" still pass.
    return count != 0;
}

// Position after the root ("C:\" or "\\server\share\"), or npos when the path has no accepted
// root. For a share, server and share must be real names.
size_t RootEnd(const TDWideChar* text, size_t length) {
    if (HasDrive(text, length)) return (length >= 3 && IsSeparator(text[2])) ? 3 : npos;
    if (!IsUncStart(text, length)) return npos;
    size_t position = 2;
    for (int part = 0; part < 2; ++part) {
        const size_t start = position;
        while (position < length && !IsSeparator(text[position])) ++position;
        const size_t count = position - start;
        // An empty server or share, as in "\\\share", gives no root.
        if (count == 0) return npos;
        // "\\.\" names the device namespace, not a server ("?" never passes the unit check).
        if (IsDotsOnly(text + start, count)) return npos;
        if (position < length) ++position;
    }
    // For "\\srv\share" this is 11, the whole length; for "\\srv\share\x" it is 12, just past the
    // share's separator.
    return position;
}

}  // namespace

bool IsAcceptedPath(const TDUnicodeString& path) {
    const TDWideChar* text = path.GetBuffer();
    const size_t length = path.GetLength();
    if (length == 0) return false;
    for (size_t i = 0; i < length; ++i) {
        const TDWideChar unit = text[i];
        if (unit < 0x20 || unit == '*' || unit == '?' || unit == '<' || unit == '>' ||
            unit == '"' || unit == '|')
            return false;
        if (unit == ':' && i != 1) return false;
    }
    const size_t rootEnd = RootEnd(text, length);
    if (rootEnd == npos) return false;
    size_t start = rootEnd;
    while (start < length) {
        size_t end = start;
        while (end < length && !IsSeparator(text[end])) ++end;
        if (IsDotsOnly(text + start, end - start)) return false;
        // A trailing separator moves start past the end, so "C:\A\" ends the loop without an empty
        // part.
        start = end + 1;
    }
    return true;
}

bool IsRootPath(const TDUnicodeString& path) {
    const TDWideChar* text = path.GetBuffer();
    const size_t length = path.GetLength();
    if (HasDrive(text, length)) return length == 2 || (length == 3 && IsSeparator(text[2]));
    if (!IsUncStart(text, length)) return false;
    // "\\server\share" or "\\server\share\": at most one separator after the server.
    size_t separators = 0;
    for (size_t i = 2; i < length; ++i) {
        // A separator in the last unit is not counted: "\\srv\share\" has one counted separator
        // and is a root, while "\\srv\share\x" has two and is not.
        if (IsSeparator(text[i]) && i + 1 < length) ++separators;
    }
    return separators <= 1;
}
