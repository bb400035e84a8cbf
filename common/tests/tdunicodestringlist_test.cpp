/*
 * Checks TDUnicodeStringList: Add and Append copy entries in order, Find and Contains compare
 * case-sensitively, and RemoveAt keeps the order and ignores bad indexes. ListOf builds a list
 * from UTF-16 literals, and Entries reads one back into a vector.
 */
#include "TDUnicodeStringList.h"

#include <gtest/gtest.h>

#include "UnitText.h"

namespace {

TDUnicodeStringList ListOf(std::initializer_list<std::u16string> entries) {
    TDUnicodeStringList list;
    for (const std::u16string& entry : entries) list.Add(Wide(entry));
    return list;
}

std::vector<std::u16string> Entries(const TDUnicodeStringList& list) {
    std::vector<std::u16string> entries;
    for (const TDUnicodeString& entry : list) entries.push_back(Units(entry));
    return entries;
}

TEST(TDUnicodeStringList, AddCopiesAndKeepsOrder) {
    TDUnicodeStringList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.IsNotEmpty());

    TDUnicodeString text(TDW("first"));
    list.Add(text);
    text.SetText(TDW("changed"), 7);
    list.Add(TDUnicodeString(TDW("second")));
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"first", u"second"}));
    // Changing text after Add leaves the entry unchanged, and the entry has its own buffer.
    EXPECT_NE(list.At(0).GetBuffer(), text.GetBuffer());
    EXPECT_TRUE(list.IsNotEmpty());
    EXPECT_TRUE(list.IsValidIndex(1));
    EXPECT_FALSE(list.IsValidIndex(2));
    // At past the end gives an empty string.
    EXPECT_FALSE(list.At(2).IsNotEmpty());
}

TEST(TDUnicodeStringList, AppendCopiesAllEntries) {
    TDUnicodeStringList list = ListOf({u"a", u"b"});
    list.Append(ListOf({u"c"}));
    list.Append(TDUnicodeStringList());
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    // Appending a list to itself must copy the three original entries once, not follow the growing
    // list.
    list.Append(list);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"a", u"b", u"c", u"a", u"b", u"c"}));

    TDUnicodeStringList copy(list);
    copy.RemoveAt(0);
    EXPECT_EQ(list.size(), 6u);
    copy = list;
    EXPECT_EQ(Entries(copy), Entries(list));
    copy.clear();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(TDUnicodeStringList, FindIsCaseSensitive) {
    const TDUnicodeStringList list = ListOf({u"C:\\A", u"x", u"C:\\A"});
    struct Case {
        std::u16string text;
        size_t index;
    };
    // Find gives the first match, so the duplicate at 2 is never reported.
    const Case cases[] = {{u"C:\\A", 0}, {u"x", 1}, {u"c:\\a", npos}, {u"", npos}, {u"C:\\", npos}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.Find(Wide(c.text)), c.index) << Printable(c.text);
        EXPECT_EQ(list.Contains(Wide(c.text)), c.index != npos) << Printable(c.text);
    }
    EXPECT_EQ(TDUnicodeStringList().Find(TDUnicodeString()), npos);
}

TEST(TDUnicodeStringList, RemoveAtKeepsOrderAndIgnoresBadIndexes) {
    TDUnicodeStringList list = ListOf({u"a", u"b", u"c", u"d"});
    list.RemoveAt(1);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"a", u"c", u"d"}));
    // After the first removal, 3 is past the end, and so is npos; neither changes the list.
    list.RemoveAt(3);
    list.RemoveAt(npos);
    EXPECT_EQ(list.size(), 3u);
    list.RemoveAt(2);
    list.RemoveAt(0);
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"c"}));
}

}  // namespace
