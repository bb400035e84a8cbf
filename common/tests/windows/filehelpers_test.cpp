#include "FileHelpers.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"

namespace {

TDUnicodeString Str(const std::wstring& text) {
    return TDUnicodeString(text.c_str());
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileHelpers, PathExistsAndFolderExists) {
    ScratchFolder scratch(L"exists");
    const std::wstring file = scratch.Child(L"f.txt");
    ScratchFolder::WriteFile(file, "x");
    const std::wstring root = scratch.Child(L"");  // with a trailing backslash

    struct Case {
        std::wstring path;
        bool exists, folderOnly, folder;
    };
    const Case cases[] = {
        {file, true, false, false},
        {scratch.Child(L"missing"), false, false, false},
        {root.substr(0, root.size() - 1), true, true, true},
        {root, true, true, true},
        {L"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathExists(Str(c.path), false), c.exists)
            << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(PathExists(Str(c.path), true), c.folderOnly)
            << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(FolderExists(Str(c.path)), c.folder) << std::string(c.path.begin(), c.path.end());
    }
}

TEST(FileHelpers, CopyFileToReplacesTargetAndRemoveFileDeletes) {
    ScratchFolder scratch(L"copy");
    const std::wstring source = scratch.Child(L"source.txt"), target = scratch.Child(L"target.txt");
    ScratchFolder::WriteFile(source, "new");
    ScratchFolder::WriteFile(target, "old contents");

    EXPECT_TRUE(CopyFileTo(Str(source), Str(target)));
    EXPECT_EQ(ScratchFolder::ReadFile(target), "new");
    EXPECT_FALSE(CopyFileTo(Str(scratch.Child(L"missing.txt")), Str(target)));
    EXPECT_FALSE(CopyFileTo(TDUnicodeString(), Str(target)));
    EXPECT_FALSE(CopyFileTo(Str(source), TDUnicodeString()));

    RemoveFile(Str(target));
    EXPECT_FALSE(PathExists(Str(target), false));
    RemoveFile(TDUnicodeString());
    RemoveFile(Str(scratch.Child(L"missing.txt")));
    EXPECT_TRUE(PathExists(Str(source), false));
}

TEST(FileHelpers, CreateFolderWithParentsCreatesEachLevel) {
    ScratchFolder scratch(L"create");
    std::wstring forward = scratch.Child(L"y/z");
    for (wchar_t& unit : forward)
        if (unit == L'\\') unit = L'/';

    EXPECT_TRUE(CreateFolder(Str(forward), true));
    EXPECT_TRUE(IsFolder(scratch.Child(L"y")));
    EXPECT_TRUE(IsFolder(scratch.Child(L"y\\z")));
    EXPECT_TRUE(CreateFolder(Str(forward), true));  // exists already

    EXPECT_TRUE(CreateFolder(Str(scratch.Child(L"p\\q\\")), true));
    EXPECT_TRUE(IsFolder(scratch.Child(L"p\\q")));

    EXPECT_FALSE(CreateFolder(Str(L"x\\y"), true));
    EXPECT_FALSE(IsFolder(L"x"));
    EXPECT_FALSE(CreateFolder(TDUnicodeString(), true));
    EXPECT_FALSE(CreateFolder(TDUnicodeString(), false));
}

TEST(FileHelpers, CreateFolderStopsAtALevelThatIsAFile) {
    ScratchFolder scratch(L"blocked");
    ScratchFolder::WriteFile(scratch.Child(L"file"), "x");
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"file\\sub")), true));
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"file")), false));
}

TEST(FileHelpers, CreateFolderWithoutParentsCreatesOnlyTheLastLevel) {
    ScratchFolder scratch(L"single");
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"a\\b")), false));
    EXPECT_FALSE(IsFolder(scratch.Child(L"a")));
    EXPECT_TRUE(CreateFolder(Str(scratch.Child(L"a")), false));
    EXPECT_TRUE(IsFolder(scratch.Child(L"a")));
}

TEST(FileHelpers, RemoveFolderRemovesOnlyEmptyFolders) {
    ScratchFolder scratch(L"remove");
    const std::wstring full = scratch.Child(L"full"), empty = scratch.Child(L"empty");
    CreateDirectoryW(full.c_str(), nullptr);
    CreateDirectoryW(empty.c_str(), nullptr);
    ScratchFolder::WriteFile(full + L"\\f.txt", "x");

    EXPECT_FALSE(RemoveFolder(Str(full)));
    EXPECT_TRUE(IsFolder(full));
    EXPECT_TRUE(RemoveFolder(Str(empty + L"\\")));
    EXPECT_FALSE(IsFolder(empty));
    EXPECT_FALSE(RemoveFolder(Str(empty)));
    EXPECT_FALSE(RemoveFolder(Str(full + L"\\f.txt")));
    EXPECT_FALSE(RemoveFolder(TDUnicodeString()));
}

}  // namespace
