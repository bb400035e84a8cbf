#pragma once

#include <cstddef>

#include "TextStorage.h"

// An 8-bit string owning an exact-size heap copy of its text (TTextStorage).
// Used for XML names, UTF-8 text and the registry settings store.
class TDString : public TTextStorage<char> {
public:
    TDString() = default;
    // A null text gives an empty string; a count of npos takes the text up to its NUL.
    TDString(const char* text, size_t count = npos) : TTextStorage<char>(text, count) {}
    virtual ~TDString() = default;
    TDString(const TDString&) = default;
    TDString(TDString&&) noexcept = default;
    TDString& operator=(const TDString&) = default;
    TDString& operator=(TDString&&) noexcept = default;

    // Equal lengths and equal bytes, folding only 'A'-'Z' to 'a'-'z'; stops at a NUL.
    bool EqualsNoCase(const TDString& other) const;
};
