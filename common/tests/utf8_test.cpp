#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TDUnicodeString.h"
#include "UnitText.h"

namespace {

std::string Bytes(const TDString& text) {
    return text.GetBuffer() ? std::string(text.GetBuffer(), text.GetLength()) : std::string();
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

TDUnicodeString FromUtf8(const std::string& bytes) {
    TDUnicodeString s(TDW("previous"));
    s.SetFromUTF8(bytes.data(), bytes.size());
    return s;
}

// Well-formed text converts both ways unchanged.
TEST(Utf8, RoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"C:\\Programme\\Kl\xC3\xA4nge", u"C:\\Programme\\Kl\u00E4nge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Units(FromUtf8(c.utf8)), c.utf16) << Hex(c.utf8);
        EXPECT_EQ(Bytes(Wide(c.utf16).ToUTF8()), c.utf8) << Printable(c.utf16);
    }
}

// Malformed UTF-8 decodes as the system decoder answers without strict validation: one U+FFFD
// for each ill-formed sequence, where a cut-off sequence takes the rest of the input and a
// non-continuation byte starts a new sequence.
TEST(Utf8, MalformedInputDecodesToReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"\x80", u"\uFFFD"},
        {"a\x80"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xBF\xBF", u"\uFFFD\uFFFD"},
        {"\xC3", u"\uFFFD"},  // cut off by the end
        {"\xE2\x82", u"\uFFFD"},
        {"\xF0\x9F\x8E", u"\uFFFD"},
        {"\xF0"
         "ab",
         u"\uFFFD"},  // the cut-off sequence takes the rest
        {"\xE2\x82"
         "Ab",
         u"\uFFFD"
         "Ab"},                             // interrupted by ASCII
        {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},  // interrupted by a new lead byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong two-byte form
        {"\xE0\x80\x80", u"\uFFFD\uFFFD"},  // overlong: lead and second byte, then 80
        {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF5\x80", u"\uFFFD\uFFFD"},
        {"\xFE\xFF", u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Units(FromUtf8(c.utf8)), c.utf16) << Hex(c.utf8);
}

// Unpaired surrogates encode as U+FFFD.
TEST(Utf8, UnpairedSurrogatesEncodeAsReplacementCharacter) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"\xD800", "\xEF\xBF\xBD"},
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"\xD800"
         "A",
         "\xEF\xBF\xBD"
         "A"},
        {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83C\xD83C\xDFB5", "\xEF\xBF\xBD\xF0\x9F\x8E\xB5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(Wide(c.utf16).ToUTF8()), c.utf8) << Printable(c.utf16);
}

TEST(Utf8, CountsAndEmptyInput) {
    TDUnicodeString s;
    s.SetFromUTF8("abc");
    EXPECT_EQ(Units(s), u"abc");
    s.SetFromUTF8("abc", 2);
    EXPECT_EQ(Units(s), u"ab");
    s.SetFromUTF8("abc", 0);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    s.SetFromUTF8("x");
    s.SetFromUTF8(nullptr);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    s.SetFromUTF8("x");
    s.SetFromUTF8("");
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(TDUnicodeString().ToUTF8().GetBuffer(), nullptr);
}

// A count beyond what the system converter takes fails cleanly instead of being truncated; the
// count is checked before any byte is read.
TEST(Utf8, CountBeyondConverterLimitGivesEmptyString) {
    if (sizeof(size_t) <= sizeof(int)) GTEST_SKIP() << "size_t cannot exceed the limit here";
    TDUnicodeString s(TDW("previous"));
    s.SetFromUTF8("abc", static_cast<size_t>(INT_MAX) + 1);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetLength(), 0u);
}

}  // namespace
