#pragma once

#include <cstddef>
#include <utility>

#include "TextUnits.h"

// "No position" when returned, "up to the terminating NUL" when given as a text count, "to the end"
// when given as the count of TDUnicodeString::Mid.
constexpr size_t npos = static_cast<size_t>(-1);

// The storage shared by the 8-bit and the UTF-16 string: an exact-size heap copy of the text,
// length units followed by a NUL, or no buffer at all when empty. Copies are deep; there is no
// sharing and no small-string buffer.
template <typename Unit>
class TTextStorage {
public:
    TTextStorage() = default;
    TTextStorage(const TTextStorage& other) {
        if (other.buffer_) SetText(other.buffer_, other.length_);
    }
    TTextStorage(TTextStorage&& other) noexcept
        : length_(std::exchange(other.length_, 0)),
          buffer_(std::exchange(other.buffer_, nullptr)) {}
    // A null text gives an empty string; a count of npos takes the text up to its NUL.
    TTextStorage(const Unit* text, size_t count) {
        if (!text) return;
        if (count == npos) count = TextUnits::LengthOf(text);
        SetText(text, count);
    }
    ~TTextStorage() { delete[] buffer_; }

    TTextStorage& operator=(TTextStorage other) noexcept {
        std::swap(length_, other.length_);
        std::swap(buffer_, other.buffer_);
        return *this;
    }

    void Clear() {
        delete[] buffer_;
        buffer_ = nullptr;
        length_ = 0;
    }

    // Replaces the text with count units of text (NULs included). The text may point into this
    // string's own buffer: it is copied before the old buffer is freed. When the copy cannot be
    // made the string is left empty and the allocator's exception propagates.
    void SetText(const Unit* text, size_t count) {
        Unit* copy = nullptr;
        try {
            copy = TextUnits::NewCopy(text, count);
        } catch (...) {
            Clear();
            throw;
        }
        Clear();
        if (copy) {
            buffer_ = copy;
            length_ = count;
        }
    }

    bool IsNotEmpty() const { return length_ != 0; }
    // Null for an empty string.
    const Unit* GetBuffer() const { return buffer_; }
    size_t GetLength() const { return length_; }

protected:
    size_t length_ = 0;
    Unit* buffer_ = nullptr;
};
