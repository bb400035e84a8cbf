#pragma once

#include <cstddef>

// Unit-level helpers shared by the 8-bit and the UTF-16 string: exact-size copies and the bounded
// comparisons that stop at a NUL unit, as the C runtime's bounded string comparisons do.
namespace TextUnits {

// Length of a NUL-terminated text in units.
template <typename Unit>
size_t LengthOf(const Unit* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// A new array of count + 1 units holding count units of text and a NUL; null when the text is null
// or the count is 0.
template <typename Unit>
Unit* NewCopy(const Unit* text, size_t count) {
    if (!text || count == 0) return nullptr;
    Unit* copy = new Unit[count + 1];
    for (size_t i = 0; i < count; ++i) copy[i] = text[i];
    copy[count] = 0;
    return copy;
}

// Only the capital letters A to Z are folded; every other unit compares by value.
template <typename Unit>
Unit FoldCapital(Unit unit) {
    return (unit >= 'A' && unit <= 'Z') ? static_cast<Unit>(unit + ('a' - 'A')) : unit;
}

// Compares at most count units and stops at the first NUL that both texts share.
template <typename Unit>
bool EqualUnits(const Unit* a, const Unit* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

template <typename Unit>
bool EqualNoCase(const Unit* a, const Unit* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Unit x = FoldCapital(a[i]);
        if (x != FoldCapital(b[i])) return false;
        if (x == 0) return true;
    }
    return true;
}

}  // namespace TextUnits
