#pragma once

#include <ostream>
#include <string>

#include "TDUnicodeString.h"

// Test helpers: UTF-16 text as std::u16string on every platform, so that tables can hold
// u"..." literals whatever TDWideChar is.
inline TDUnicodeString Wide(const std::u16string& units) {
    return TDUnicodeString(reinterpret_cast<const TDWideChar*>(units.data()), units.size());
}

inline std::u16string Units(const TDUnicodeString& text) {
    const TDWideChar* buffer = text.GetBuffer();
    if (!buffer) return std::u16string();
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), text.GetLength());
}

// Readable failure output: ASCII as is, other units as \uXXXX.
inline std::string Printable(const std::u16string& units) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t unit : units) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
    }
    return out;
}

inline void PrintTo(const TDUnicodeString& text, std::ostream* os) {
    *os << '"' << Printable(Units(text)) << '"';
}
