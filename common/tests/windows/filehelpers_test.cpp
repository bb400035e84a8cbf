/*
 * Checks the file helpers against real files, folders and hard links made in a scratch folder,
 * using the Win32 calls directly to set up each case and to check the result. Paths are built as
 * std::wstring and passed in through Str. Each test expects a fixed set of answers, including for
 * empty and missing paths. The copy and remove tests look at attributes before and after each
 * call, so that read-only, hidden and system bits are shown to be handled and not lost.
 */
#include "FileHelpers.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"

namespace {

// Wraps a wide string for the helpers under test, which take TDUnicodeString.
TDUnicodeString Str(const std::wstring& text) {
    return TDUnicodeString(text.c_str());
}

// Reads the attributes directly from the system, so the check does not depend on FolderExists. A
// missing path gives INVALID_FILE_ATTRIBUTES and counts as no folder.
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileHelpers, PathExistsAndFolderExists) {
    ScratchFolder scratch(L"exists");
    const std::wstring file = scratch.Child(L"f.txt");
    ScratchFolder::WriteFile(file, "x");
    // The same folder is then tried both with and without its trailing backslash.
    const std::wstring root = scratch.Child(L"");  // with a trailing backslash

    struct Case {
        std::wstring path;
        // Expected answers: PathExists(path, false), PathExists(path, true) and
        // FolderExists(path). A folder passes all three, and a file passes only the first.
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
        // The failure message narrows each wide unit to a char, which is enough for the ASCII
        // scratch paths.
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
    // A failed copy from a missing source must return false. The target keeps "new" from the copy
    // above.
    EXPECT_FALSE(CopyFileTo(Str(scratch.Child(L"missing.txt")), Str(target)));
    EXPECT_FALSE(CopyFileTo(TDUnicodeString(), Str(target)));
    EXPECT_FALSE(CopyFileTo(Str(source), TDUnicodeString()));

    RemoveFile(Str(target));
    EXPECT_FALSE(PathExists(Str(target), false));
    // An empty path and a missing file are both accepted without effect, and the source is left
    // untouched.
    RemoveFile(TDUnicodeString());
    RemoveFile(Str(scratch.Child(L"missing.txt")));
    EXPECT_TRUE(PathExists(Str(source), false));
}

DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

std::wstring Hex(DWORD value) {
    wchar_t text[16];
    // "%#lx" adds a 0x prefix for non-zero values, so READONLY|HIDDEN (0x1|0x2) gives "0x3".
    // Sixteen units hold any 32-bit value.
    swprintf(text, 16, L"%#lx", static_cast<unsigned long>(value));
    return text;
}

// Kit files may be read-only (copied from a disc, unpacked with their attributes). A copy keeps
// the source's other attributes but is never read-only, and a read-only file left by an earlier
// install is replaced. The source is left as it is.
TEST(FileHelpers, CopyFileToGivesWritableCopiesAndReplacesReadOnlyTargets) {
    const DWORD kReadOnly = FILE_ATTRIBUTE_READONLY, kHidden = FILE_ATTRIBUTE_HIDDEN,
                kSystem = FILE_ATTRIBUTE_SYSTEM, kArchive = FILE_ATTRIBUTE_ARCHIVE;
    struct Case {
        DWORD source;
        // SetFileAttributesW replaces the whole attribute set, so each case gives the exact bits
        // named here.
        DWORD target;  // 0: no target yet
    };
    const Case cases[] = {
        {kReadOnly, 0},
        {kReadOnly | kHidden, 0},
        {kReadOnly | kSystem | kArchive, 0},
        {kHidden | kArchive, 0},
        {kArchive, kReadOnly},
        {kReadOnly, kReadOnly},
        {kReadOnly | kHidden, kReadOnly | kHidden},
    };
    ScratchFolder scratch(L"readonly_copy");
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring number = std::to_wstring(index++);
        const std::wstring source = scratch.Child(L"source" + number + L".dll");
        const std::wstring target = scratch.Child(L"target" + number + L".dll");
        // index was already incremented to build the names, so the trace shows index - 1.
        SCOPED_TRACE(std::string("case ") + std::to_string(index - 1));
        ScratchFolder::WriteFile(source, "new version");
        ASSERT_TRUE(SetFileAttributesW(source.c_str(), c.source));
        // Recorded after setting, so the check at the end of the loop compares the source with
        // what the system actually kept.
        const DWORD sourceAttributes = Attributes(source);
        if (c.target != 0) {
            ScratchFolder::WriteFile(target, "old version");
            ASSERT_TRUE(SetFileAttributesW(target.c_str(), c.target));
        }

        EXPECT_TRUE(CopyFileTo(Str(source), Str(target)));
        EXPECT_EQ(ScratchFolder::ReadFile(target), "new version");
        const DWORD copied = Attributes(target);
        ASSERT_NE(copied, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(copied & kReadOnly, 0u) << Hex(copied);
        // Hidden and system must match the source exactly. Archive is only required when the
        // source had it, because a new file may get archive anyway.
        EXPECT_EQ(copied & (kHidden | kSystem), c.source & (kHidden | kSystem)) << Hex(copied);
        if (c.source & kArchive) EXPECT_NE(copied & kArchive, 0u) << Hex(copied);
        EXPECT_EQ(Attributes(source), sourceAttributes);
        // DeleteFileW fails on a read-only file, so a successful delete also proves the copy was
        // left writable.
        EXPECT_TRUE(DeleteFileW(target.c_str()));  // writable: an uninstall can delete it
    }

    // A copy that fails leaves a read-only target read-only.
    const std::wstring target = scratch.Child(L"kept.dll");
    ScratchFolder::WriteFile(target, "old version");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), kReadOnly | kHidden));
    const DWORD before = Attributes(target);
    // The source does not exist, so the copy fails before the target is touched.
    EXPECT_FALSE(CopyFileTo(Str(scratch.Child(L"missing.dll")), Str(target)));
    EXPECT_EQ(Attributes(target), before);
    EXPECT_EQ(ScratchFolder::ReadFile(target), "old version");
}

// Read-only files are deleted as any other. A file that stays keeps its attributes: one that is
// held open, and one that another hard link still reaches (the attributes belong to the file).
TEST(FileHelpers, RemoveFileDeletesReadOnlyFilesAndChangesNothingThatStays) {
    ScratchFolder scratch(L"readonly_remove");
    const DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
    for (DWORD attributes : {kReadOnly, kReadOnly | FILE_ATTRIBUTE_HIDDEN,
                             kReadOnly | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE}) {
        const std::wstring file = scratch.Child(L"file" + Hex(attributes) + L".dll");
        ScratchFolder::WriteFile(file, "installed");
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), attributes));
        RemoveFile(Str(file));
        EXPECT_FALSE(PathExists(Str(file), false)) << Hex(attributes);
    }

    const std::wstring linked = scratch.Child(L"linked.dll"), other = scratch.Child(L"other.dll");
    ScratchFolder::WriteFile(linked, "installed");
    // The second name reaches the same file, so attributes set through linked can be read back
    // through other.
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), linked.c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesW(linked.c_str(), kReadOnly | FILE_ATTRIBUTE_HIDDEN));
    const DWORD linkedAttributes = Attributes(other);
    RemoveFile(Str(linked));
    EXPECT_FALSE(PathExists(Str(linked), false));
    // Removing one name leaves the file alive through the other name, so its read-only and hidden
    // bits must still be set.
    EXPECT_EQ(Attributes(other), linkedAttributes);
    EXPECT_EQ(ScratchFolder::ReadFile(other), "installed");

    const std::wstring held = scratch.Child(L"held.dll");
    // The third argument creates the file with these attributes, and the assertion below checks
    // that read-only took effect.
    ScratchFolder::WriteFile(held, "installed", kReadOnly);
    const DWORD heldAttributes = Attributes(held);
    ASSERT_NE(heldAttributes & kReadOnly, 0u);
    // Sharing only for read, with no delete sharing, makes the delete fail while this handle is
    // open.
    const HANDLE handle = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    RemoveFile(Str(held));
    CloseHandle(handle);
    // The file survived the failed delete, so it must still be read-only after the handle is
    // closed.
    EXPECT_EQ(Attributes(held), heldAttributes);

    const std::wstring folder = scratch.Child(L"folder");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(SetFileAttributesW(folder.c_str(), kReadOnly));
    const DWORD folderAttributes = Attributes(folder);
    // RemoveFile works on files only. A folder stays, and its read-only bit is not cleared.
    RemoveFile(Str(folder));
    EXPECT_EQ(Attributes(folder), folderAttributes);
}

TEST(FileHelpers, CreateFolderWithParentsCreatesEachLevel) {
    ScratchFolder scratch(L"create");
    // Child uses backslashes. Turning them into forward slashes checks that CreateFolder accepts
    // either separator.
    std::wstring forward = scratch.Child(L"y/z");
    for (wchar_t& unit : forward)
        if (unit == L'\\') unit = L'/';

    EXPECT_TRUE(CreateFolder(Str(forward), true));
    EXPECT_TRUE(IsFolder(scratch.Child(L"y")));
    EXPECT_TRUE(IsFolder(scratch.Child(L"y\\z")));
    // Creating a folder that already exists still counts as success.
    EXPECT_TRUE(CreateFolder(Str(forward), true));  // exists already

    EXPECT_TRUE(CreateFolder(Str(scratch.Child(L"p\\q\\")), true));
    EXPECT_TRUE(IsFolder(scratch.Child(L"p\\q")));

    // A relative path is refused, and nothing may be created under the current folder.
    EXPECT_FALSE(CreateFolder(Str(L"x\\y"), true));
    EXPECT_FALSE(IsFolder(L"x"));
    EXPECT_FALSE(CreateFolder(TDUnicodeString(), true));
    EXPECT_FALSE(CreateFolder(TDUnicodeString(), false));
}

TEST(FileHelpers, CreateFolderStopsAtALevelThatIsAFile) {
    ScratchFolder scratch(L"blocked");
    ScratchFolder::WriteFile(scratch.Child(L"file"), "x");
    // The level "file" is a file, so no folder can be made beneath it. A plain create of that same
    // path fails too.
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"file\\sub")), true));
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"file")), false));
}

TEST(FileHelpers, CreateFolderWithoutParentsCreatesOnlyTheLastLevel) {
    ScratchFolder scratch(L"single");
    // Without parents, a missing "a" makes "a\b" fail, and "a" itself is not created as a side
    // effect.
    EXPECT_FALSE(CreateFolder(Str(scratch.Child(L"a\\b")), false));
    EXPECT_FALSE(IsFolder(scratch.Child(L"a")));
    EXPECT_TRUE(CreateFolder(Str(scratch.Child(L"a")), false));
    EXPECT_TRUE(IsFolder(scratch.Child(L"a")));
}

TEST(FileHelpers, RemoveFolderRemovesOnlyEmptyFolders) {
    ScratchFolder scratch(L"remove");
    const std::wstring full = scratch.Child(L"full"), empty = scratch.Child(L"empty");
    // Setup only, so the return values are not checked. The file below makes "full" non-empty.
    CreateDirectoryW(full.c_str(), nullptr);
    CreateDirectoryW(empty.c_str(), nullptr);
    ScratchFolder::WriteFile(full + L"\\f.txt", "x");

    EXPECT_FALSE(RemoveFolder(Str(full)));
    EXPECT_TRUE(IsFolder(full));
    // A trailing backslash is accepted. A second removal fails because the folder is already gone,
    // and a file path is never removed as a folder.
    EXPECT_TRUE(RemoveFolder(Str(empty + L"\\")));
    EXPECT_FALSE(IsFolder(empty));
    EXPECT_FALSE(RemoveFolder(Str(empty)));
    EXPECT_FALSE(RemoveFolder(Str(full + L"\\f.txt")));
    EXPECT_FALSE(RemoveFolder(TDUnicodeString()));
}

}  // namespace
