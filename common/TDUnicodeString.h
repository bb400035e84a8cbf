#pragma once

#include <cstddef>

#include "TDString.h"

// One UTF-16 code unit. Windows builds use wchar_t so that buffers go straight to the wide system
// calls; elsewhere wchar_t is 32-bit, so the portable build uses char16_t. TDW("x") spells a
// literal of this type.
#if defined(_WIN32)
using TDWideChar = wchar_t;
#define TDW(text) L##text
#else
using TDWideChar = char16_t;
#define TDW(text) u##text
#endif
static_assert(sizeof(TDWideChar) == 2, "TDWideChar must be one UTF-16 code unit");

// A UTF-16 string owning an exact-size heap copy of its text (TTextStorage).
// Used for every path, registry name, window text and XML value of the setup program.
class TDUnicodeString : public TTextStorage<TDWideChar> {
public:
    TDUnicodeString() = default;
    // A null text gives an empty string; a count of npos takes the text up to its NUL.
    TDUnicodeString(const TDWideChar* text, size_t count = npos)
        : TTextStorage<TDWideChar>(text, count) {}
    virtual ~TDUnicodeString() = default;
    TDUnicodeString(const TDUnicodeString&) = default;
    TDUnicodeString(TDUnicodeString&&) noexcept = default;
    TDUnicodeString& operator=(const TDUnicodeString&) = default;
    TDUnicodeString& operator=(TDUnicodeString&&) noexcept = default;

    bool IsValidIndex(size_t position) const { return position < length_; }

    // Equal lengths and equal units up to the first NUL; EqualsNoCase folds only 'A'-'Z'.
    bool Equals(const TDUnicodeString& other) const;
    bool EqualsNoCase(const TDUnicodeString& other) const;
    bool operator==(const TDUnicodeString& other) const { return Equals(other); }

    // Appends a copy of the other string (appending a string to itself doubles it).
    void Append(TDUnicodeString other);
    TDUnicodeString operator+(const TDWideChar* text) const;
    TDUnicodeString operator+(const TDUnicodeString& other) const;

    // The min(count, length - start) units from start; empty when start >= length.
    TDUnicodeString Mid(size_t start, size_t count = npos) const;
    // First position >= start where sub occurs, or npos. An empty sub matches at start when
    // start < length.
    size_t Find(const TDUnicodeString& sub, size_t start) const;
    size_t FindNoCase(const TDUnicodeString& sub, size_t start) const;
    // Last position where sub occurs, or npos; an empty sub gives the length.
    size_t ReverseFind(const TDUnicodeString& sub) const;
    // Every occurrence of from replaced by to, left to right; inserted text is not searched again.
    // An empty from gives the text unchanged.
    TDUnicodeString Replace(const TDUnicodeString& from, const TDUnicodeString& to) const;

    // Replaces the text with the UTF-16 form of count bytes of UTF-8; malformed sequences become
    // U+FFFD as the system decoder makes them. Any failure leaves the string empty.
    void SetFromUTF8(const char* text, size_t count = npos);
    // The UTF-8 form of the whole text; empty on failure.
    TDString ToUTF8() const;

private:
    bool MatchesAt(size_t position, const TDUnicodeString& sub, bool foldCase) const;
    size_t FindFrom(const TDUnicodeString& sub, size_t start, bool foldCase) const;
};
