// Four-character codes of the Pro Tools host: a 32-bit value whose first character is the most
// significant byte ('elck' is 0x656C636B), whatever the machine's byte order.
#pragma once

#include <cstdint>

constexpr uint32_t FourCharCode(const char (&text)[5]) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// The code as text: its four bytes, high byte first, then a zero byte. A zero byte inside the code
// ends the text early.
inline void FourCharCodeToText(uint32_t code, char text[5]) {
    text[0] = char(code >> 24);
    text[1] = char(code >> 16);
    text[2] = char(code >> 8);
    text[3] = char(code);
    text[4] = 0;
}
