/*
 * A vector of strings whose Add and Append take their arguments by value and move them in, so a
 * list appended to itself copies first.
 */
#include "TDUnicodeStringList.h"

#include <utility>

void TDUnicodeStringList::Add(TDUnicodeString text) {
    entries_.push_back(std::move(text));
}

void TDUnicodeStringList::Append(TDUnicodeStringList other) {
    for (TDUnicodeString& entry : other.entries_) entries_.push_back(std::move(entry));
}

const TDUnicodeString& TDUnicodeStringList::At(size_t index) const {
    // One static empty string gives out-of-range calls a reference that stays valid after the
    // call.
    static const TDUnicodeString none;
    return IsValidIndex(index) ? entries_[index] : none;
}

size_t TDUnicodeStringList::Find(const TDUnicodeString& text) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Equals(text)) return i;
    }
    return npos;
}

void TDUnicodeStringList::RemoveAt(size_t index) {
    if (IsValidIndex(index)) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}
