// Length-prefixed strings as the Pro Tools host exchanges them (one length byte, then that many
// characters, no terminator), and the choice of the variant of a multi-line name that fits a width.
#pragma once

#include <cstdint>

// Copies the length byte and the characters.
void CopyPString(const unsigned char* source, unsigned char* destination);
// Copies at most 63 characters (the destination holds 64 bytes).
void CopyStr63(const unsigned char* source, unsigned char* destination);
// Appends as much of the source as fits in maximum characters (never more than 255).
void AppendPString(int16_t maximum, const unsigned char* source, unsigned char* destination);
// True when both are null, or both hold the same bytes (case matters).
bool EqualPStrings(const unsigned char* first, const unsigned char* second);
// Appends the decimal text of number (from the host toolbox), led by zeros up to digits
// characters; the destination holds 256 bytes.
void AppendNumberToPString(int32_t number, unsigned char* destination, int16_t digits);
// Copies the first line of source (lines end at line feeds) that has at most maximum characters,
// or the last line cut to maximum when none fits; a null source gives an empty text. The
// destination holds maximum + 1 bytes and is always terminated.
void CopyFittingName(char* destination, const char* source, int32_t maximum);
