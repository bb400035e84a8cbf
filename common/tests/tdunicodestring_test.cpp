/*
 * Checks TDUnicodeString: the empty-buffer rule, comparison, copying, appending, Mid, the find
 * functions and Replace. Inputs are built from u"..." literals through Wide and results read back
 * through Units. Rows use npos both as a start or count past any text and as the expected
 * not-found result.
 */
#include "TDUnicodeString.h"

#include <gtest/gtest.h>

#include <string>

#include "UnitText.h"

namespace {

TEST(TDUnicodeString, EmptyStringsHoldNoBuffer) {
    const TDUnicodeString empties[] = {TDUnicodeString(), TDUnicodeString(TDW("")),
                                       TDUnicodeString(nullptr), TDUnicodeString(TDW("abc"), 0),
                                       TDUnicodeString(TDUnicodeString())};
    for (const TDUnicodeString& s : empties) {
        EXPECT_EQ(s.GetLength(), 0u);
        EXPECT_EQ(s.GetBuffer(), nullptr);
        EXPECT_FALSE(s.IsNotEmpty());
        // With no buffer, not even index 0 is valid.
        EXPECT_FALSE(s.IsValidIndex(0));
    }
}

TEST(TDUnicodeString, ExplicitCountKeepsNulsAndComparisonsStopAtThem) {
    const TDUnicodeString s(TDW("a\0b"), 3);
    ASSERT_EQ(Units(s), std::u16string(u"a\0b", 3));
    EXPECT_EQ(s.GetBuffer()[3], 0);
    // The rows expect the lengths to match, while units after the first NUL are not compared:
    // "a\0b" equals "a\0c", but not the four-unit "a\0bc" or "a".
    EXPECT_TRUE(s.Equals(TDUnicodeString(TDW("a\0c"), 3)));
    EXPECT_TRUE(s.EqualsNoCase(TDUnicodeString(TDW("A\0c"), 3)));
    EXPECT_FALSE(s.Equals(TDUnicodeString(TDW("a\0bc"), 4)));
    EXPECT_FALSE(s.Equals(TDUnicodeString(TDW("a"))));
}

TEST(TDUnicodeString, EqualsAndEqualsNoCase) {
    struct Case {
        std::u16string a, b;
        bool equal, equalNoCase;
    };
    // Folding covers ASCII only: É/é and İ/i stay distinct, and '[' against '{' tests the edge of
    // the range.
    const Case cases[] = {
        {u"", u"", true, true},          {u"path", u"path", true, true},
        {u"PATH", u"path", false, true}, {u"path", u"paths", false, false},
        {u"[", u"{", false, false},      {u"\u00C9", u"\u00E9", false, false},
        {u"\u0130", u"i", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wide(c.a).Equals(Wide(c.b)), c.equal)
            << Printable(c.a) << " vs " << Printable(c.b);
        EXPECT_EQ(Wide(c.a) == Wide(c.b), c.equal) << Printable(c.a) << " vs " << Printable(c.b);
        EXPECT_EQ(Wide(c.a).EqualsNoCase(Wide(c.b)), c.equalNoCase)
            << Printable(c.a) << " vs " << Printable(c.b);
    }
}

TEST(TDUnicodeString, CopiesAreDeepAndSelfAssignmentKeepsText) {
    TDUnicodeString original(TDW("text"));
    TDUnicodeString copy(original);
    EXPECT_NE(copy.GetBuffer(), original.GetBuffer());
    original.SetText(TDW("x"), 1);
    EXPECT_EQ(Units(copy), u"text");

    TDUnicodeString& alias = copy;
    // Assigning through an alias of itself must keep the text.
    copy = alias;
    EXPECT_EQ(Units(copy), u"text");
}

TEST(TDUnicodeString, SetTextFromOwnBufferCopiesBeforeFreeing) {
    TDUnicodeString s(TDW("prefix-tail"));
    s.SetText(s.GetBuffer() + 7, 4);
    EXPECT_EQ(Units(s), u"tail");
    s.SetText(s.GetBuffer(), s.GetLength());
    EXPECT_EQ(Units(s), u"tail");
    s = TDUnicodeString(s.GetBuffer() + 1);
    EXPECT_EQ(Units(s), u"ail");
}

TEST(TDUnicodeString, AppendAndConcatenation) {
    TDUnicodeString s(TDW("ab"));
    s.Append(TDUnicodeString());
    EXPECT_EQ(Units(s), u"ab");
    // Appending s to itself must read the old two units while the buffer grows.
    s.Append(s);
    EXPECT_EQ(Units(s), u"abab");

    TDUnicodeString empty;
    empty.Append(TDUnicodeString(TDW("x")));
    EXPECT_EQ(Units(empty), u"x");

    const TDUnicodeString base(TDW("C:\\a"));
    EXPECT_EQ(Units(base + TDW("\\b")), u"C:\\a\\b");
    EXPECT_EQ(Units(base + base), u"C:\\aC:\\a");
    // A null pointer appends nothing, and the next line shows operator+ leaves base unchanged.
    EXPECT_EQ(Units(base + static_cast<const TDWideChar*>(nullptr)), u"C:\\a");
    EXPECT_EQ(Units(base), u"C:\\a");
}

TEST(TDUnicodeString, Mid) {
    struct Case {
        size_t start, count;
        std::u16string expected;
    };
    // A count past the end is clipped, and a start at or past the length gives empty text. With
    // start 5 and count npos - 1, start plus count wraps to 3, yet "f" is expected.
    const Case cases[] = {
        {0, npos, u"abcdef"}, {2, npos, u"cdef"},  {4, 10, u"ef"},
        {1, 2, u"bc"},        {5, npos - 1, u"f"}, {0, 0, u""},
        {6, npos, u""},       {7, 1, u""},         {npos, 1, u""},
    };
    const TDUnicodeString text(TDW("abcdef"));
    for (const Case& c : cases)
        EXPECT_EQ(Units(text.Mid(c.start, c.count)), c.expected) << c.start << ", " << c.count;
    EXPECT_EQ(TDUnicodeString().Mid(0).GetBuffer(), nullptr);
}

TEST(TDUnicodeString, FindAndFindNoCase) {
    struct Case {
        std::u16string text, sub;
        size_t start, found, foundNoCase;
    };
    // An empty pattern is found at a start inside the text but not at the end ("ab" from 2) or in
    // empty text.
    const Case cases[] = {
        {u"abcb", u"b", 0, 1, 1},
        {u"abcb", u"b", 2, 3, 3},
        {u"abcb", u"b", 4, npos, npos},
        {u"abcb", u"b", npos, npos, npos},
        {u"ab", u"", 1, 1, 1},
        {u"ab", u"", 2, npos, npos},
        {u"", u"", 0, npos, npos},
        {u"ab", u"abc", 0, npos, npos},
        {u"abab", u"ab", 1, 2, 2},
        {u"setup -u", u"-U", 0, npos, 6},
        {u"C:\\Program Files", u"program", 0, npos, 3},
        {u"\u00C9t\u00E9", u"\u00E9t\u00E9", 0, npos, npos},
    };
    for (const Case& c : cases) {
        const TDUnicodeString text = Wide(c.text);
        EXPECT_EQ(text.Find(Wide(c.sub), c.start), c.found)
            << Printable(c.text) << " / " << Printable(c.sub);
        EXPECT_EQ(text.FindNoCase(Wide(c.sub), c.start), c.foundNoCase)
            << Printable(c.text) << " / " << Printable(c.sub);
    }
}

TEST(TDUnicodeString, ReverseFind) {
    struct Case {
        std::u16string text, sub;
        size_t found;
    };
    // ReverseFind gives the last start ("aaa"/"aa" gives 1), and an empty pattern is found at the
    // end, even in empty text.
    const Case cases[] = {
        {u"abcb", u"b", 3},    {u"ab", u"", 2},     {u"", u"", 0},
        {u"ab", u"abc", npos}, {u"abab", u"ab", 2}, {u"abc", u"x", npos},
        {u"aaa", u"aa", 1},    {u"abc", u"abc", 0}, {u"C:\\a\\b", u"\\", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wide(c.text).ReverseFind(Wide(c.sub)), c.found)
            << Printable(c.text) << " / " << Printable(c.sub);
}

TEST(TDUnicodeString, Replace) {
    struct Case {
        std::u16string text, from, to, expected;
    };
    // Matches are taken left to right without overlap, and inserted text is not rescanned: "aaaa"
    // with "aa"->"a" gives "aa", and "aaa" with "a"->"aa" gives six units.
    const Case cases[] = {
        {u"C:/a/b", u"/", u"\\", u"C:\\a\\b"},
        {u"aaaa", u"aa", u"a", u"aa"},
        {u"line\\nnext\\n", u"\\n", u"\n", u"line\nnext\n"},
        {u"aaa", u"a", u"aa", u"aaaaaa"},
        {u"abcabc", u"b", u"", u"acac"},
        {u"xyz", u"q", u"r", u"xyz"},
        {u"", u"a", u"b", u""},
        {u"abc", u"", u"x", u"abc"},  // an empty pattern leaves the text as it is
    };
    for (const Case& c : cases) {
        const TDUnicodeString text = Wide(c.text);
        EXPECT_EQ(Units(text.Replace(Wide(c.from), Wide(c.to))), c.expected)
            << Printable(c.text) << ": " << Printable(c.from) << " -> " << Printable(c.to);
        // Replace returns a new string and leaves the source unchanged.
        EXPECT_EQ(Units(text), c.text);
    }
}

}  // namespace
