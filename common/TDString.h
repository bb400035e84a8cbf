#pragma once

#include <cstddef>

// "No position" when returned, "up to the terminating NUL" when given as a text count, "to the end"
// when given as the count of TDUnicodeString::Mid.
constexpr size_t npos = static_cast<size_t>(-1);

// An 8-bit string owning an exact-size heap copy of its text: length bytes followed by a NUL, or no
// buffer at all when empty. Copies are deep; there is no sharing and no small-string buffer.
// Used for XML names, UTF-8 text and the registry settings store.
class TDString
{
public:
    TDString() = default;
    TDString(const TDString& other);
    TDString(TDString&& other) noexcept;
    // A null text gives an empty string; a count of npos takes the text up to its NUL.
    TDString(const char* text, size_t count = npos);
    virtual ~TDString();

    TDString& operator=(TDString other) noexcept;

    void Clear();
    // Replaces the text with count bytes of text (NULs included). The text may point into this
    // string's own buffer: it is copied before the old buffer is freed.
    void SetText(const char* text, size_t count);

    bool IsNotEmpty() const { return length_ != 0; }
    const char* GetBuffer() const { return buffer_; }
    size_t GetLength() const { return length_; }

    // Equal lengths and equal bytes, folding only 'A'-'Z' to 'a'-'z'; stops at a NUL.
    bool EqualsNoCase(const TDString& other) const;

private:
    size_t length_ = 0;
    char* buffer_ = nullptr;
};
