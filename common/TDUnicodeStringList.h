#pragma once

#include <cstddef>
#include <vector>

#include "TDUnicodeString.h"

// An ordered list of UTF-16 strings. Entries are deep copies of what was added.
class TDUnicodeStringList {
public:
    using const_iterator = std::vector<TDUnicodeString>::const_iterator;

    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const TDUnicodeString& operator[](size_t index) const { return entries_[index]; }
    TDUnicodeString& operator[](size_t index) { return entries_[index]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void Add(TDUnicodeString text);
    // Appends copies of all entries of the other list, in order (appending a list to itself
    // doubles it).
    void Append(TDUnicodeStringList other);

    bool IsEmpty() const { return entries_.empty(); }
    bool IsNotEmpty() const { return !entries_.empty(); }
    bool IsValidIndex(size_t index) const { return index < entries_.size(); }
    // The entry at index; an empty string for an index outside the list.
    const TDUnicodeString& At(size_t index) const;

    // Index of the first entry equal to text (case-sensitive), or npos.
    size_t Find(const TDUnicodeString& text) const;
    bool Contains(const TDUnicodeString& text) const { return IsValidIndex(Find(text)); }
    // Removes the entry at index, keeping the order of the others; nothing when index >= size.
    void RemoveAt(size_t index);

private:
    std::vector<TDUnicodeString> entries_;
};
