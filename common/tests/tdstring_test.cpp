/*
 * Checks TDString's ownership rules: empty text holds no buffer, an explicit count keeps embedded
 * NULs, copies and assignments duplicate the bytes, and SetText copes with a source inside its own
 * buffer. Bytes reads a string back including its NULs and maps a null buffer to an empty
 * std::string.
 */
#include "TDString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const TDString& text) {
    return text.GetBuffer() ? std::string(text.GetBuffer(), text.GetLength()) : std::string();
}

TEST(TDString, EmptyStringsHoldNoBuffer) {
    // Every way of making empty text, including a zero count with a non-empty source, ends with a
    // null buffer.
    const TDString empties[] = {TDString(), TDString(""), TDString(nullptr), TDString("abc", 0),
                                TDString(TDString())};
    for (const TDString& s : empties) {
        EXPECT_EQ(s.GetLength(), 0u);
        EXPECT_EQ(s.GetBuffer(), nullptr);
        EXPECT_FALSE(s.IsNotEmpty());
    }
}

TEST(TDString, ExplicitCountKeepsEmbeddedNuls) {
    const TDString s("a\0b", 3);
    ASSERT_EQ(s.GetLength(), 3u);
    EXPECT_EQ(Bytes(s), std::string("a\0b", 3));
    // The buffer holds one byte beyond the count, a NUL.
    EXPECT_EQ(s.GetBuffer()[3], '\0');
}

TEST(TDString, CopiesAreDeep) {
    TDString original("text");
    TDString copy(original);
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());
    original.SetText("other", 5);
    EXPECT_EQ(Bytes(copy), "text");
    copy = original;
    EXPECT_EQ(Bytes(copy), "other");
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());
}

TEST(TDString, SelfAssignmentKeepsText) {
    TDString s("keep");
    TDString& alias = s;
    s = alias;
    EXPECT_EQ(Bytes(s), "keep");
}

TEST(TDString, SetTextFromOwnBufferCopiesBeforeFreeing) {
    TDString s("prefix-tail");
    // The source lies inside the buffer being replaced, so its bytes must be copied before the old
    // buffer is freed.
    s.SetText(s.GetBuffer() + 7, 4);
    EXPECT_EQ(Bytes(s), "tail");
    s.SetText(s.GetBuffer(), s.GetLength());
    EXPECT_EQ(Bytes(s), "tail");
}

TEST(TDString, ClearAndSetTextWithNothing) {
    TDString s("x");
    s.SetText(nullptr, 5);
    EXPECT_EQ(s.GetBuffer(), nullptr);
    s.SetText("x", 1);
    s.Clear();
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.GetBuffer(), nullptr);
}

TEST(TDString, EqualsNoCaseFoldsAsciiCapitalsOnly) {
    struct Case {
        TDString a, b;
        bool equal;
    };
    const Case cases[] = {
        {"PATH", "path", true},
        {"Path", "pATh", true},
        {"", "", true},
        {"path", "paths", false},
        {"[", "{", false},                                 // '[' is 'Z' + 1: not folded
        {"@", "`", false},                                 // '@' is 'A' - 1: not folded
        {"\xC9", "\xE9", false},                           // Latin-1 capital and small e acute
        {TDString("a\0X", 3), TDString("A\0y", 3), true},  // stops at the NUL
    };
    // The failure message shows both operands' bytes.
    for (const Case& c : cases)
        EXPECT_EQ(c.a.EqualsNoCase(c.b), c.equal) << Bytes(c.a) << " vs " << Bytes(c.b);
}

}  // namespace
