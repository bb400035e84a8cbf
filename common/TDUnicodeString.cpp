/*
 * Comparison, concatenation, search, replacement and UTF-8 conversion for the UTF-16 string. Every
 * change builds a fresh exact-size buffer and swaps it in, so the length-counted, NUL-terminated
 * layout of TTextStorage holds after each call. Find, FindNoCase and ReverseFind share MatchesAt,
 * which compares in place. Both conversions measure first, then write into a buffer one unit
 * larger for the NUL, and give an empty result on any failure.
 */
#include "TDUnicodeString.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "TextUnits.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "Utf8.h"
#endif

namespace {

// The system converters take counts as int; longer texts cannot be converted and give an empty
// result instead of a truncated count.
constexpr size_t kMaxConvertible = static_cast<size_t>(INT_MAX);

}  // namespace

bool TDUnicodeString::Equals(const TDUnicodeString& other) const {
    return length_ == other.length_ && TextUnits::EqualUnits(buffer_, other.buffer_, length_);
}

bool TDUnicodeString::EqualsNoCase(const TDUnicodeString& other) const {
    return length_ == other.length_ && TextUnits::EqualNoCase(buffer_, other.buffer_, length_);
}

// other is a copy, so s.Append(s) still reads the old text after delete[] frees it; an empty other
// returns before allocating, so an empty string stays without a buffer.
void TDUnicodeString::Append(TDUnicodeString other) {
    if (other.length_ == 0) return;
    const size_t total = length_ + other.length_;
    TDWideChar* joined = new TDWideChar[total + 1];
    std::copy(buffer_, buffer_ + length_, joined);
    std::copy(other.buffer_, other.buffer_ + other.length_, joined + length_);
    joined[total] = 0;
    delete[] buffer_;
    buffer_ = joined;
    length_ = total;
}

TDUnicodeString TDUnicodeString::operator+(const TDWideChar* text) const {
    TDUnicodeString result(*this);
    result.Append(TDUnicodeString(text));
    return result;
}

TDUnicodeString TDUnicodeString::operator+(const TDUnicodeString& other) const {
    TDUnicodeString result(*this);
    result.Append(other);
    return result;
}

// Clamps the count: "abc".Mid(1) has 2 units available and gives "bc", which is why npos means to
// the end.
TDUnicodeString TDUnicodeString::Mid(size_t start, size_t count) const {
    if (start >= length_) return TDUnicodeString();
    const size_t available = length_ - start;
    return TDUnicodeString(buffer_ + start, count < available ? count : available);
}

// Callers keep position + sub.length_ within length_; an empty sub returns before either buffer,
// which may be null, is read.
bool TDUnicodeString::MatchesAt(size_t position, const TDUnicodeString& sub, bool foldCase) const {
    if (sub.length_ == 0) return true;
    return foldCase ? TextUnits::EqualNoCase(buffer_ + position, sub.buffer_, sub.length_)
                    : TextUnits::EqualUnits(buffer_ + position, sub.buffer_, sub.length_);
}

size_t TDUnicodeString::FindFrom(const TDUnicodeString& sub, size_t start, bool foldCase) const {
    // This check keeps length_ - sub.length_ from wrapping below zero in the loop bound.
    if (length_ < sub.length_ || start >= length_) return npos;
    for (size_t i = start; i <= length_ - sub.length_; ++i) {
        if (MatchesAt(i, sub, foldCase)) return i;
    }
    return npos;
}

size_t TDUnicodeString::Find(const TDUnicodeString& sub, size_t start) const {
    return FindFrom(sub, start, false);
}

size_t TDUnicodeString::FindNoCase(const TDUnicodeString& sub, size_t start) const {
    return FindFrom(sub, start, true);
}

size_t TDUnicodeString::ReverseFind(const TDUnicodeString& sub) const {
    if (length_ < sub.length_) return npos;
    // Counts down from the last start that fits, so an empty sub matches first at length_; for
    // "a\b\c" and "\" it returns 3.
    for (size_t i = length_ - sub.length_ + 1; i-- > 0;) {
        if (MatchesAt(i, sub, false)) return i;
    }
    return npos;
}

TDUnicodeString TDUnicodeString::Replace(const TDUnicodeString& from,
                                         const TDUnicodeString& to) const {
    TDUnicodeString result(*this);
    if (from.length_ == 0) return result;  // nothing to replace; searching for it would never end
    size_t position = result.Find(from, 0);
    while (result.IsValidIndex(position)) {
        TDUnicodeString replaced = result.Mid(0, position);
        replaced.Append(to);
        replaced.Append(result.Mid(position + from.length_));
        result = std::move(replaced);
        // Searching resumes after the inserted text: "a/b/c" with "/" to "\" matches at 1, then
        // searches from 2 and finds 3. A position past the end gives npos and ends the loop.
        position = result.Find(from, position + to.length_);
    }
    return result;
}

void TDUnicodeString::SetFromUTF8(const char* text, size_t count) {
    // Cleared first so that every early return leaves the string empty.
    Clear();
    if (!text) return;
    if (count == npos) count = TextUnits::LengthOf(text);
    if (count == 0 || count > kMaxConvertible) return;

#if defined(_WIN32)
    // The first call, with no buffer, returns the number of units needed; the second writes them.
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(count), nullptr, 0);
    if (units <= 0) return;
    // unique_ptr frees the buffer on an early return; buffer_ takes ownership only after the NUL
    // is written.
    std::unique_ptr<TDWideChar[]> converted(new TDWideChar[static_cast<size_t>(units) + 1]);
    const int written =
        MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(count), converted.get(), units);
    if (written <= 0) return;
    const size_t length = static_cast<size_t>(written);
#else
    const size_t units = Utf8::ToUtf16(text, count, nullptr);
    std::unique_ptr<TDWideChar[]> converted(new TDWideChar[units + 1]);
    const size_t length = Utf8::ToUtf16(text, count, converted.get());
#endif
    converted[length] = 0;
    buffer_ = converted.release();
    length_ = length;
}

TDString TDUnicodeString::ToUTF8() const {
    if (length_ == 0 || length_ > kMaxConvertible) return TDString();

#if defined(_WIN32)
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer_, static_cast<int>(length_), nullptr,
                                          0, nullptr, nullptr);
    if (bytes <= 0) return TDString();
    std::unique_ptr<char[]> converted(new char[static_cast<size_t>(bytes) + 1]);
    const int written = WideCharToMultiByte(CP_UTF8, 0, buffer_, static_cast<int>(length_),
                                            converted.get(), bytes, nullptr, nullptr);
    if (written <= 0) return TDString();
    // Built from the written count rather than a NUL search, so the copy has exactly that length.
    return TDString(converted.get(), static_cast<size_t>(written));
#else
    const size_t bytes = Utf8::FromUtf16(buffer_, length_, nullptr);
    if (bytes > kMaxConvertible) return TDString();
    std::unique_ptr<char[]> converted(new char[bytes + 1]);
    Utf8::FromUtf16(buffer_, length_, converted.get());
    return TDString(converted.get(), bytes);
#endif
}
