/*
 * Table-driven checks of the single-argument path functions and of JoinPath. Each input literal
 * goes through Wide into a TDUnicodeString, the function runs, and Units turns the result back for
 * comparison with the expected literal. Printable labels a failing row with its input.
 */
#include "PathLibrary.h"

#include <gtest/gtest.h>

#include "UnitText.h"

namespace {

// One row of a table: an input path and the exact text the function must return.
struct PathCase {
    std::u16string path, expected;
};

// Runs one single-argument path function over a table.
void Check(TDUnicodeString (*function)(const TDUnicodeString&),
           std::initializer_list<PathCase> cases) {
    // EXPECT_EQ rather than ASSERT_EQ, so every row runs and each failure names its own input.
    for (const PathCase& c : cases)
        EXPECT_EQ(Units(function(Wide(c.path))), c.expected) << Printable(c.path);
}

TEST(PathLibrary, StripTrailingBackslash) {
    // Only one trailing backslash goes per call: "C:\a\\" keeps one, "C:\" becomes "C:", and a
    // forward slash is not treated as a separator.
    Check(PathLibrary::StripTrailingBackslash, {
                                                   {u"C:\\a\\", u"C:\\a"},
                                                   {u"C:\\a\\\\", u"C:\\a\\"},
                                                   {u"C:\\a", u"C:\\a"},
                                                   {u"C:\\", u"C:"},
                                                   {u"\\", u""},
                                                   {u"", u""},
                                                   {u"C:/a/", u"C:/a/"},
                                               });
}

TEST(PathLibrary, FoldParentRefs) {
    // The rows expect "name\..\" to fold only below a root: a trailing "..", a ".." straight after
    // the root and any relative path stay as they are, while a UNC path folds below its share.
    Check(PathLibrary::FoldParentRefs,
          {
              {u"C:\\a\\b\\..\\c", u"C:\\a\\c"},
              {u"C:\\a\\b\\..\\..\\c", u"C:\\c"},
              {u"C:\\a\\..\\b\\..\\c", u"C:\\c"},
              {u"C:\\a\\b\\..\\", u"C:\\a\\"},
              {u"C:\\a\\b\\..", u"C:\\a\\b\\.."},
              {u"C:\\..\\x", u"C:\\..\\x"},
              {u"C:\\a\\..\\..\\x", u"C:\\..\\x"},
              {u"..\\x", u"..\\x"},
              {u"\\..\\x", u"\\..\\x"},
              {u"a\\..\\x", u"a\\..\\x"},
              {u"\\\\server\\share\\dir\\..\\x", u"\\\\server\\share\\x"},
              {u"C:\\a\\b", u"C:\\a\\b"},
              {u"", u""},
          });
}

TEST(PathLibrary, FolderOf) {
    // The folder keeps its trailing backslash, and a path with no backslash, "C:b.txt" included,
    // gives an empty folder.
    Check(PathLibrary::FolderOf, {
                                     {u"C:\\a\\b.txt", u"C:\\a\\"},
                                     {u"C:\\a\\", u"C:\\a\\"},
                                     {u"C:\\", u"C:\\"},
                                     {u"b.txt", u""},
                                     {u"C:b.txt", u""},
                                     {u"\\\\server\\share\\f", u"\\\\server\\share\\"},
                                     {u"", u""},
                                 });
}

TEST(PathLibrary, FileNameOf) {
    // The name is what follows the last backslash, but "C:\a\" comes back whole rather than as an
    // empty name.
    Check(PathLibrary::FileNameOf, {
                                       {u"C:\\a\\b.txt", u"b.txt"},
                                       {u"C:\\a\\", u"C:\\a\\"},
                                       {u"b.txt", u"b.txt"},
                                       {u"\\b", u"b"},
                                       {u"\\\\server\\share\\f.ini", u"f.ini"},
                                       {u"", u""},
                                   });
}

TEST(PathLibrary, ParentFolder) {
    // A trailing backslash is ignored before the last part is dropped. The drive root keeps its
    // backslash ("C:\a" gives "C:\"), and a root or a bare name has no parent.
    Check(PathLibrary::ParentFolder, {
                                         {u"C:\\a\\b", u"C:\\a"},
                                         {u"C:\\a\\b\\", u"C:\\a"},
                                         {u"C:\\a\\b\\c.txt", u"C:\\a\\b"},
                                         {u"C:\\a", u"C:\\"},
                                         {u"C:\\a\\", u"C:\\"},
                                         {u"C:\\", u""},
                                         {u"C:", u""},
                                         {u"a", u""},
                                         {u"", u""},
                                         {u"\\\\server\\share\\dir", u"\\\\server\\share\\"},
                                         {u"\\\\server\\share", u"\\\\server\\"},
                                         {u"ab\\c", u"ab\\"},
                                     });
}

TEST(PathLibrary, JoinPath) {
    // Two inputs per row, so this table does not go through Check.
    struct Case {
        std::u16string folder, name, expected;
    };
    // Exactly one backslash joins the parts: none is added when the folder already ends in one,
    // and an empty folder still gives a leading backslash.
    const Case cases[] = {
        {u"C:\\a", u"b", u"C:\\a\\b"},
        {u"C:\\a\\", u"b", u"C:\\a\\b"},
        {u"", u"b", u"\\b"},
        {u"C:\\a", u"", u"C:\\a\\"},
        {u"C:\\a\\", u"", u"C:\\a\\"},
        {u"C:\\a", u"sub\\*.txt", u"C:\\a\\sub\\*.txt"},
        {u"\\\\server\\share", u"f", u"\\\\server\\share\\f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Units(PathLibrary::JoinPath(Wide(c.folder), Wide(c.name))), c.expected)
            << Printable(c.folder) << " + " << Printable(c.name);
}

}  // namespace
