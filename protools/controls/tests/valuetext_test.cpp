/*
 * Checks the shared text routines for real values: the SI prefix table, formatting a number with a
 * prefix and units into a given room, and parsing such text back. As the room shrinks the
 * formatted text gives up the space, then the units, then decimals, and a number that cannot fit
 * at all shows as a star. Parsing accepts spaces around the parts, an optional prefix from the
 * allowed range and optional units, and throws the parse error code for anything else.
 */
#include "ValueText.h"

#include <gtest/gtest.h>

#include "DAEError.h"

namespace {

// kNone is the default range and allows no prefix; kFromOne runs from the unprefixed entry to the
// end of the table and kAll covers the whole table, each with its end one past the last entry.
const SUnitPrefixRange kNone;
const SUnitPrefixRange kFromOne{kUnitPrefixes + kUnitPrefixOne, kUnitPrefixes + kUnitPrefixCount};
const SUnitPrefixRange kAll{kUnitPrefixes, kUnitPrefixes + kUnitPrefixCount};

int32_t ParseStatus(const char* text, const char* units, SUnitPrefixRange prefixes) {
    try {
        ParseReal(text, units, prefixes);
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return 0;
}

}  // namespace

TEST(ValueText, PrefixTableIsAscendingSI) {
    const char* texts[] = {"f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P", "E"};
    const double factors[] = {1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18};
    // The entries run from femto to exa in ascending factor, and kUnitPrefixOne indexes the
    // unprefixed entry.
    for (int i = 0; i < kUnitPrefixCount; ++i) {
        EXPECT_STREQ(kUnitPrefixes[i].text, texts[i]);
        EXPECT_EQ(kUnitPrefixes[i].factor, factors[i]);
    }
    EXPECT_STREQ(kUnitPrefixes[kUnitPrefixOne].text, "");
}

TEST(ValueText, FormatRealFitsNumberPrefixAndUnits) {
    struct Case {
        double x;
        int32_t precision;
        const char* units;
        int32_t room;
        SUnitPrefixRange prefixes;
        bool spaced;
        const char* expected;
    };
    // "-6.0 dB" needs seven characters: room 6 drops the space, 5 the units, 3 the decimals, and 1
    // leaves a star. 1000 keeps no prefix while 1001 takes kilo, and a value below every factor,
    // such as 1e-20, takes the smallest prefix in the range. With no prefixes, 123.456 at two
    // decimals needs six characters, losing one decimal at room 5 and all of them at 3; a number
    // that cannot fit becomes a star that keeps the units while room remains.
    const Case cases[] = {
        {-6.0206, 1, "dB", 31, kFromOne, true, "-6.0 dB"},
        {-6.0206, 1, "dB", 6, kFromOne, true, "-6.0dB"},
        {-6.0206, 1, "dB", 5, kFromOne, true, "-6.0"},
        {-6.0206, 1, "dB", 3, kFromOne, true, "-6"},
        {-6.0206, 1, "dB", 1, kFromOne, true, "*"},
        {0.0, 1, "dB", 31, kFromOne, true, "0.0 dB"},
        {1000.0, 1, "", 31, kFromOne, false, "1000.0"},
        {1001.0, 1, "", 31, kFromOne, false, "1.0k"},
        {2500000.0, 2, "Hz", 31, kFromOne, true, "2.50 MHz"},
        {0.5, 1, "", 31, kFromOne, false, "0.5"},
        {0.005, 1, "s", 31, kAll, true, "5.0 ms"},
        {1e-20, 1, "", 31, kAll, false, "0.0f"},
        {-0.04, 1, "", 31, kNone, false, "0.0"},
        {-0.06, 1, "", 31, kNone, false, "0.0"},
        {-0.1, 1, "", 31, kNone, false, "-0.1"},
        {123.456, 2, "Hz", 6, kNone, true, "123.46"},
        {123.456, 2, "Hz", 5, kNone, true, "123.5"},
        {123.456, 2, "Hz", 3, kNone, true, "123"},
        {123.456, 2, "Hz", 2, kNone, true, "*"},
        {12345.0, 0, "Hz", 4, kNone, true, "* Hz"},
        {12345.0, 0, "Hz", 3, kNone, true, "*Hz"},
        {12345.0, 0, "", 2, kNone, false, "* "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReal(c.x, c.precision, c.units, c.room, c.prefixes, c.spaced), c.expected)
            << c.x << " room " << c.room;
}

TEST(ValueText, ParseRealReadsNumberPrefixAndUnits) {
    struct Case {
        const char* text;
        const char* units;
        SUnitPrefixRange prefixes;
        double expected;
    };
    // Spaces around the number and before the units are skipped, and a prefix may stand with or
    // without the units. With prefixes allowed, an upper-case E after the number is read as exa,
    // while a lower-case e followed by digits is an exponent.
    const Case cases[] = {
        {"6 dB", "dB", kFromOne, 6.0},      {"6dB", "dB", kFromOne, 6.0},
        {"6", "dB", kFromOne, 6.0},         {"  -6.5  dB  ", "dB", kFromOne, -6.5},
        {"6 kdB", "dB", kFromOne, 6000.0},  {"6k", "dB", kFromOne, 6000.0},
        {"2.5 MHz", "Hz", kFromOne, 2.5e6}, {"5 ms", "s", kAll, 0.005},
        {"1e3", "", kNone, 1000.0},         {"+.5", "", kNone, 0.5},
        {"7E", "", kFromOne, 7.0e18},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseReal(c.text, c.units, c.prefixes), c.expected) << c.text;
}

TEST(ValueText, ParseRealRefusesWhatIsNoValue) {
    struct Case {
        const char* text;
        const char* units;
        SUnitPrefixRange prefixes;
    };
    // Each of these throws the parse error code: empty text, units alone, trailing words, a prefix
    // that is unknown or outside the range, units where none are given, infinity and NaN,
    // hexadecimal, a value too large for double, a space after the point, and a lower-case e with
    // no exponent digits.
    const Case cases[] = {
        {"", "dB", kFromOne},      {"dB", "dB", kFromOne},    {"6 dB more", "dB", kFromOne},
        {"6 xdB", "dB", kFromOne}, {"6 mdB", "dB", kFromOne}, {"6 dB", "", kNone},
        {"-INF", "dB", kFromOne},  {"nan", "", kNone},        {"0x10", "", kNone},
        {"1e999", "", kNone},      {". 5", "", kNone},        {"7e", "", kFromOne},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseStatus(c.text, c.units, c.prefixes), -7401) << c.text;
}
