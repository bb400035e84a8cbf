/*
 * Checks FileFinder::Find against a scratch folder rebuilt for each test. It holds three .ixml
 * files (one hidden and system), a .txt file, a folder whose name matches the pattern and a
 * subfolder with one file. Results are sorted before comparison, and the third argument chooses
 * bare names or full paths.
 */
#include "FileFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PathLibrary.h"
#include "ScratchFolder.h"
#include "UnitText.h"

namespace {

// The listing in sorted order: the system's order is its own.
std::vector<std::u16string> Sorted(const TDUnicodeStringList& list) {
    std::vector<std::u16string> entries;
    for (const TDUnicodeString& entry : list) entries.push_back(Units(entry));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Copies each wchar_t unit across, which matches UTF-16 where wchar_t is 16 bits, as on Windows.
std::u16string U16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

class FileFinderTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so the files are made and removed around each
    // one.
    FileFinderTest() : scratch_(L"finder") {
        ScratchFolder::WriteFile(scratch_.Child(L"a.ixml"), "a");
        ScratchFolder::WriteFile(scratch_.Child(L"b.ixml"), "b");
        ScratchFolder::WriteFile(scratch_.Child(L"c.txt"), "c");
        ScratchFolder::WriteFile(scratch_.Child(L"h.ixml"), "h",
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        CreateDirectoryW(scratch_.Child(L"folder.ixml").c_str(), nullptr);
        CreateDirectoryW(scratch_.Child(L"sub").c_str(), nullptr);
        ScratchFolder::WriteFile(scratch_.Child(L"sub\\d.ixml"), "d");
    }

    ScratchFolder scratch_;
};

TEST_F(FileFinderTest, ListsMatchingFilesButNoFolders) {
    // The hidden system file is listed, the folder "folder.ixml" is not, and a trailing backslash
    // on the folder changes nothing.
    EXPECT_EQ(Sorted(FileFinder::Find(TDUnicodeString(L"*.ixml"), scratch_.Path(), false)),
              (std::vector<std::u16string>{u"a.ixml", u"b.ixml", u"h.ixml"}));
    EXPECT_EQ(Sorted(FileFinder::Find(TDUnicodeString(L"*.ixml"), scratch_.Path() + L"\\", false)),
              (std::vector<std::u16string>{u"a.ixml", u"b.ixml", u"h.ixml"}));
}

TEST_F(FileFinderTest, FullPathsFollowFolderPartsOfThePattern) {
    EXPECT_EQ(Sorted(FileFinder::Find(TDUnicodeString(L"*.txt"), scratch_.Path(), true)),
              (std::vector<std::u16string>{U16(scratch_.Child(L"c.txt"))}));
    // With full paths, the folder part of the pattern appears in each path.
    EXPECT_EQ(Sorted(FileFinder::Find(TDUnicodeString(L"sub\\*.ixml"), scratch_.Path(), true)),
              (std::vector<std::u16string>{U16(scratch_.Child(L"sub\\d.ixml"))}));
    // "sub\..\" is folded out of the search, so the paths name the files directly.
    EXPECT_EQ(
        Sorted(FileFinder::Find(TDUnicodeString(L"*.txt"), scratch_.Path() + L"\\sub\\..", true)),
        (std::vector<std::u16string>{U16(scratch_.Child(L"c.txt"))}));
}

TEST_F(FileFinderTest, NothingFoundGivesAnEmptyList) {
    EXPECT_TRUE(FileFinder::Find(TDUnicodeString(L"*.none"), scratch_.Path(), true).IsEmpty());
    EXPECT_TRUE(FileFinder::Find(TDUnicodeString(L"*.ixml"), scratch_.Path() + L"\\missing", false)
                    .IsEmpty());
    // A name that matches only a folder finds nothing.
    EXPECT_TRUE(
        FileFinder::Find(TDUnicodeString(L"folder.ixml"), scratch_.Path(), false).IsEmpty());
}

// An empty folder argument searches the folder given by ModuleFolder(nullptr). The probe's name
// carries the process id, so parallel runs do not collide.
TEST(FileFinder, EmptyFolderSearchesBesideTheProgram) {
    const TDUnicodeString folder = PathLibrary::ModuleFolder(nullptr);
    ASSERT_TRUE(folder.IsNotEmpty());
    const std::wstring name =
        L"filefinder_probe_" + std::to_wstring(GetCurrentProcessId()) + L".probe";
    const std::wstring path = std::wstring(folder.GetBuffer()) + L"\\" + name;
    ScratchFolder::WriteFile(path, "x");
    const TDUnicodeStringList found =
        FileFinder::Find(TDUnicodeString(name.c_str()), TDUnicodeString(), false);
    const TDUnicodeStringList foundPaths =
        FileFinder::Find(TDUnicodeString(name.c_str()), TDUnicodeString(), true);
    // The probe is deleted before the comparisons because it sits beside the program rather than
    // in a scratch folder.
    DeleteFileW(path.c_str());
    EXPECT_EQ(Sorted(found), (std::vector<std::u16string>{U16(name)}));
    EXPECT_EQ(Sorted(foundPaths), (std::vector<std::u16string>{U16(path)}));
}

}  // namespace
