/*
 * Tests the length-prefixed string helpers: a plain copy, a copy capped at 63 characters, an
 * append bounded by a maximum, equality, and a zero-padded number appended with a fake toolbox
 * present. It also checks CopyFittingName, which picks from newline-separated alternatives the
 * first that fits a C buffer. PStr builds each 256-byte buffer with the length byte first.
 */
#include "PString.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeHostToolbox.h"

namespace {

// A 256-byte length-prefixed buffer holding text.
struct PStr {
    // The length byte comes first and the characters follow; the remaining bytes stay zero.
    explicit PStr(const std::string& text = "") {
        bytes[0] = (unsigned char)text.size();
        std::copy(text.begin(), text.end(), bytes + 1);
    }
    std::string Text() const { return std::string((const char*)bytes + 1, bytes[0]); }
    unsigned char bytes[256] = {0};
};

}  // namespace

TEST(PString, CopyPStringCopiesLengthAndCharacters) {
    // The destination starts longer than the source, so the check shows that the length byte is
    // copied too.
    PStr source("Mirelle"), destination("xxxxxxxxxxxx");
    CopyPString(source.bytes, destination.bytes);
    EXPECT_EQ(destination.Text(), "Mirelle");
}

TEST(PString, CopyStr63CapsAt63Characters) {
    PStr source(std::string(100, 'a')), destination;
    CopyStr63(source.bytes, destination.bytes);
    EXPECT_EQ(destination.bytes[0], 63);
    EXPECT_EQ(destination.Text(), std::string(63, 'a'));
    PStr shortSource("abc");
    CopyStr63(shortSource.bytes, destination.bytes);
    EXPECT_EQ(destination.Text(), "abc");
}

TEST(PString, AppendPStringTakesWhatFits) {
    struct Case {
        int16_t maximum;
        size_t have, add, expected;
    };
    // The new length is the smallest of have + add, the maximum and 255, but never below have. So
    // {10, 12, 3} stays 12, {10, 8, 5} takes 2 characters, a maximum of 1000 still stops at 255,
    // and a negative maximum adds nothing.
    const Case cases[] = {
        {255, 3, 4, 7}, {255, 250, 10, 255},  {10, 12, 3, 12},
        {10, 8, 5, 10}, {1000, 250, 10, 255}, {-1, 0, 5, 0},
    };
    for (const Case& c : cases) {
        PStr destination(std::string(c.have, 'd')), source(std::string(c.add, 's'));
        AppendPString(c.maximum, source.bytes, destination.bytes);
        EXPECT_EQ(destination.bytes[0], c.expected) << c.maximum << " " << c.have << " " << c.add;
        EXPECT_EQ(destination.Text(),
                  std::string(std::min(c.have, c.expected), 'd') +
                      std::string(c.expected > c.have ? c.expected - c.have : 0, 's'));
    }
}

TEST(PString, EqualPStrings) {
    PStr empty1, empty2, abc("abc"), abd("abd"), abC("abC"), ab("ab");
    // Null equals only null; the comparison is case-sensitive, and the length counts.
    EXPECT_TRUE(EqualPStrings(empty1.bytes, empty2.bytes));
    EXPECT_TRUE(EqualPStrings(nullptr, nullptr));
    EXPECT_FALSE(EqualPStrings(nullptr, empty1.bytes));
    EXPECT_FALSE(EqualPStrings(empty1.bytes, nullptr));
    EXPECT_TRUE(EqualPStrings(abc.bytes, PStr("abc").bytes));
    EXPECT_FALSE(EqualPStrings(abc.bytes, abd.bytes));
    EXPECT_FALSE(EqualPStrings(abc.bytes, abC.bytes));
    EXPECT_FALSE(EqualPStrings(abc.bytes, ab.bytes));
}

TEST(PString, AppendNumberToPStringPadsWithZeros) {
    CFakeHostToolbox toolbox;
    struct Case {
        int32_t number;
        int16_t digits;
        const char* expected;
    };
    // digits is a minimum width: 7 becomes 007, 1234 stays whole, 0 digits means no padding, and
    // -5 keeps its sign.
    const Case cases[] = {
        {7, 3, "Inst007"}, {1234, 3, "Inst1234"}, {0, 0, "Inst0"},
        {-5, 0, "Inst-5"}, {12, 2, "Inst12"},
    };
    for (const Case& c : cases) {
        PStr text("Inst");
        AppendNumberToPString(c.number, text.bytes, c.digits);
        EXPECT_EQ(text.Text(), c.expected);
    }
    // Only one character fits after 254, so the padded "0042" is cut to "0".
    PStr full(std::string(254, 'x'));
    AppendNumberToPString(42, full.bytes, 4);
    EXPECT_EQ(full.Text(), std::string(254, 'x') + "0");
}

TEST(PString, CopyFittingNameChoosesTheFirstLineThatFits) {
    struct Case {
        const char* source;
        int32_t maximum;
        const char* expected;
    };
    // The first line no longer than the maximum is taken, so 13 fits "Master Volume". Failing
    // that, the last line is cut ("Frequency" to "Freq"). An empty line fits any maximum, so "Long
    // line\n\nX" with 3 gives "".
    const Case cases[] = {
        {"Master Volume\nVol", 4, "Vol"},
        {"Master Volume\nVol", 2, "Vo"},
        {"Master Volume\nVol", 40, "Master Volume"},
        {"Master Volume\nVol", 13, "Master Volume"},
        {"Master Bypass\nBypass", 31, "Master Bypass"},
        {"Master Bypass\nBypass", 8, "Bypass"},
        {"Frequency", 4, "Freq"},
        {"", 5, ""},
        {"abc", 0, ""},
        {"Long line\n\nX", 3, ""},
    };
    for (const Case& c : cases) {
        char text[64];
        // The '#' fill shows any missing terminator.
        std::fill(std::begin(text), std::end(text), '#');
        CopyFittingName(text, c.source, c.maximum);
        EXPECT_STREQ(text, c.expected) << c.source << " / " << c.maximum;
    }
    char text[8] = "xyz";
    // A null source gives an empty string.
    CopyFittingName(text, nullptr, 5);
    EXPECT_STREQ(text, "");
}
