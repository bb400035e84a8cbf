// Texts of real control values: the SI unit prefixes, the formatting that fits a number, prefix
// and units into a given room, and the reading of a typed number with prefix and units.
#pragma once

#include <cstdint>
#include <string>

struct SUnitPrefix {
    const char* text;
    double factor;
};

// The SI prefixes from femto to exa in ascending order of factor; the entry with the empty text
// (factor 1) sits at kUnitPrefixOne.
extern const SUnitPrefix kUnitPrefixes[12];
constexpr int kUnitPrefixOne = 5;
constexpr int kUnitPrefixCount = 12;

// A contiguous, ascending part of the prefix table (begin, one past the last); may be empty.
struct SUnitPrefixRange {
    const SUnitPrefix* begin = nullptr;
    const SUnitPrefix* end = nullptr;
    bool empty() const { return begin == end; }
};

// The text of x with precision decimals (fewer when the room asks for it), prefix and units, in at
// most room characters where any form fits; "*" stands for a number that fits in no form.
std::string FormatReal(double x, int32_t precision, const std::string& units, int32_t room,
                       SUnitPrefixRange prefixes, bool spaced);

// Reads a number and an optional word made of a prefix and the units from text; throws
// CDAEError -7401 when the text holds no number, more than one word, a word that is no prefix of
// the range or a number that is not finite.
double ParseReal(const char* text, const std::string& units, SUnitPrefixRange prefixes);
