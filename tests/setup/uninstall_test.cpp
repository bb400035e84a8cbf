// Uninstall in-process: reverse order with two folder levels pruned, the keep marks, a tampered
// log (nothing but the installed files is deleted), protected folders, read-only installed files,
// and a partial uninstall that keeps the record of what remains.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "InstallLog.h"
#include "InstallManager.h"
#include "ListMatchers.h"
#include "PathLibrary.h"
#include "ScratchFolder.h"

namespace {

class Uninstall : public testing::Test {
protected:
    void SetUp() override {
        ScratchFolder::MakeFolders(program_);
        for (const wchar_t* name :
             {L"SetupMate.exe", L"SetupMateLauncher.exe", L"product.ixml", L"plugin.dll"})
            ScratchFolder::WriteBytes(program_ + L"\\" + name, "product");
    }

    // Writes the log with the given entries (path, keep) through InstallLog itself.
    void WriteLog(const std::vector<std::pair<std::wstring, bool>>& entries) {
        InstallLog log;
        ASSERT_TRUE(log.Load(Text(LogPath())));
        for (const auto& entry : entries) log.AddFile(Text(entry.first), entry.second);
        ASSERT_TRUE(log.Save());
    }

    std::wstring Installed(const std::wstring& name) {
        const std::wstring path = target_ + L"\\" + name;
        ScratchFolder::MakeFolders(path.substr(0, path.rfind(L'\\')));
        ScratchFolder::WriteBytes(path, "installed");
        return path;
    }

    std::wstring LogPath() const { return program_ + L"\\InstallLog.ixml"; }

    void RunUninstall() {
        InstallManager manager(nullptr, 107, Text(program_ + L"\\"));
        manager.Run(Text(L"/x -U"));
    }

    // Uninstalls while the file is held open (without sharing delete), so it cannot go.
    void RunUninstallHolding(const std::wstring& path) {
        const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << path;
        RunUninstall();
        CloseHandle(held);
    }

    ScratchFolder scratch_{L"uninstall"};
    std::wstring program_ = scratch_.Child(L"Program");
    std::wstring target_ = scratch_.Child(L"P");
};

TEST_F(Uninstall, DeletesInReverseAndPrunesTwoEmptyLevels) {
    const std::wstring x = Installed(L"A\\x.dll");
    const std::wstring y = Installed(L"A\\B\\y.dll");
    WriteLog({{x, false}, {y, false}, {y, false}});
    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(x));
    EXPECT_FALSE(ScratchFolder::Exists(target_ + L"\\A"));
    EXPECT_FALSE(ScratchFolder::Exists(target_));
    EXPECT_TRUE(ScratchFolder::Exists(scratch_.Path()));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

// Names with U+FEFF, U+FFFE, U+FFFF and characters past the basic Latin range: the log of such
// files reads back, and uninstall removes them and their folders.
TEST_F(Uninstall, DeletesFilesWhoseNamesHoldAnyCharacter) {
    const std::vector<std::wstring> names = {
        L"\ufeffZero width\\a.dll", L"x\ufffe\\b\uffff.dll",
        L"\u00c5ngstr\u00f6m\\\u97f3\u697d.dll",
        L"\U0001F3B5\\\ufeff\u05e2\u05d1\u05e8\u05d9\u05ea\ufeff.dll"};
    std::vector<std::pair<std::wstring, bool>> entries;
    for (const std::wstring& name : names) entries.push_back({Installed(name), false});
    WriteLog(entries);
    RunUninstall();
    for (const auto& entry : entries) EXPECT_FALSE(ScratchFolder::Exists(entry.first));
    EXPECT_FALSE(ScratchFolder::Exists(target_));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

TEST_F(Uninstall, KeepsFilesMarkedInAnyEntry) {
    const std::wstring kept = Installed(L"kept.dll");
    const std::wstring removed = Installed(L"removed.dll");
    std::wstring otherSpelling = kept;
    for (wchar_t& unit : otherSpelling) unit = towupper(unit);
    WriteLog({{kept, true}, {otherSpelling, false}, {removed, false}});
    RunUninstall();
    EXPECT_TRUE(ScratchFolder::Exists(kept));
    EXPECT_FALSE(ScratchFolder::Exists(removed));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

TEST_F(Uninstall, TamperedLogDeletesNothingOutsideTheInstalledFiles) {
    const std::wstring installed = Installed(L"Sub\\x.dll");
    const std::wstring outside = scratch_.Child(L"Outside");
    ScratchFolder::MakeFolders(outside + L"\\Empty");
    ScratchFolder::WriteBytes(outside + L"\\victim.txt", "keep me");
    wchar_t shortName[MAX_PATH] = {};
    GetShortPathNameW((program_ + L"\\SetupMateLauncher.exe").c_str(), shortName, MAX_PATH);

    SetCurrentDirectoryW(outside.c_str());
    WriteLog({
        {L"victim.txt", false},                                               // relative
        {L"\\" + outside.substr(3) + L"\\victim.txt", false},                 // root-relative
        {outside.substr(0, 2) + outside.substr(3) + L"\\victim.txt", false},  // drive-relative
        {target_ + L"\\Sub\\..\\..\\Outside\\victim.txt", false},             // climbs out
        {L"\\\\?\\" + outside + L"\\victim.txt", false},                      // raw namespace
        {outside + L"\\*.txt", false},                                        // wildcard
        {outside + L"\\victim.txt:stream", false},                            // stream
        {outside, false},                                                     // a folder
        {target_ + L"\\Sub\\..\\..\\Outside\\Empty\\gone.dll", false},        // missing, climbs out
        {program_ + L"\\SetupMate.exe", false},                               // the setup program
        {program_ + L"\\setupmate.EXE", false},
        {shortName, false},  // the launcher, short name
        {program_ + L"\\SetupMateLauncher.exe", false},
        {program_ + L"/product.ixml", false},  // a description
        {LogPath(), false},                    // the log itself
        {installed, false},
    });
    RunUninstall();
    SetCurrentDirectoryW(scratch_.Path().c_str());

    EXPECT_EQ(ScratchFolder::ReadBytes(outside + L"\\victim.txt"), "keep me");
    EXPECT_TRUE(ScratchFolder::Exists(outside + L"\\Empty"));
    for (const wchar_t* name :
         {L"SetupMate.exe", L"SetupMateLauncher.exe", L"product.ixml", L"plugin.dll"})
        EXPECT_TRUE(ScratchFolder::Exists(program_ + L"\\" + name)) << name;
    EXPECT_FALSE(ScratchFolder::Exists(installed));
    EXPECT_FALSE(ScratchFolder::Exists(target_));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

TEST_F(Uninstall, NeverPrunesSpecialFoldersOrTheProgramFolder) {
    const std::wstring templates = Wide(PathLibrary::GetSpecialFolder(CSIDL_TEMPLATES));
    ASSERT_FALSE(templates.empty());
    ScratchFolder::MakeFolders(templates);
    const std::wstring inSpecial = templates + L"\\tidemar-test.dll";
    ScratchFolder::WriteBytes(inSpecial, "x");
    const std::wstring inProgram = program_ + L"\\plugin.dll";
    WriteLog({{inSpecial, false}, {inProgram, false}});
    for (const wchar_t* name : {L"SetupMate.exe", L"SetupMateLauncher.exe", L"product.ixml"})
        DeleteFileW((program_ + L"\\" + name).c_str());
    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(inSpecial));
    EXPECT_TRUE(ScratchFolder::Exists(templates));
    EXPECT_FALSE(ScratchFolder::Exists(inProgram));
    EXPECT_TRUE(ScratchFolder::Exists(program_));
}

// Other spellings of a special folder, as a log may hold them: a doubled separator, a trailing dot
// or space (which Windows drops) and a "/" before the separator all name the same folder.
TEST_F(Uninstall, NeverPrunesASpecialFolderSpelledAnotherWay) {
    const struct {
        int id;
        const wchar_t* spelling;  // between the folder and the file name
    } cases[] = {
        {CSIDL_FAVORITES, L"\\\\"},
        {CSIDL_MYMUSIC, L".\\"},
        {CSIDL_MYPICTURES, L"/\\"},
        {CSIDL_TEMPLATES, L" \\"},
    };
    for (const auto& c : cases) {
        wchar_t created[MAX_PATH] = {};  // the shell names a special folder only while it exists
        SHGetFolderPathW(nullptr, c.id | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, created);
        const std::wstring special = Wide(PathLibrary::GetSpecialFolder(c.id));
        ASSERT_FALSE(special.empty()) << c.id;
        SCOPED_TRACE(special + c.spelling);
        const std::wstring file = special + L"\\tidemar-test.dll";
        ScratchFolder::WriteBytes(file, "x");
        WriteLog({{special + c.spelling + L"tidemar-test.dll", false}});
        RunUninstall();
        EXPECT_TRUE(ScratchFolder::Exists(special));
        DeleteFileW(file.c_str());
    }
}

// A logged file that someone deleted by hand still has its empty folders pruned, two levels up,
// with the same protection of special folders as a file that uninstall deletes itself.
TEST_F(Uninstall, PrunesTheFoldersOfFilesDeletedByHand) {
    wchar_t created[MAX_PATH] = {};  // the shell names a special folder only while it exists
    SHGetFolderPathW(nullptr, CSIDL_FAVORITES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                     created);
    const std::wstring special = Wide(PathLibrary::GetSpecialFolder(CSIDL_FAVORITES));
    ASSERT_FALSE(special.empty());
    ScratchFolder::MakeFolders(special + L"\\TidemarGone");
    const std::wstring inSpecial = special + L"\\TidemarGone\\gone.dll";
    ScratchFolder::WriteBytes(inSpecial, "installed");

    const std::wstring deep = Installed(L"A\\B\\gone.dll");  // B goes, A keeps x.dll until it goes
    const std::wstring beside = Installed(L"A\\x.dll");
    const std::wstring shared = Installed(L"C\\gone.dll");  // C also holds a file of the user's
    ScratchFolder::WriteBytes(target_ + L"\\C\\mine.txt", "the user's");
    const std::wstring alone = Installed(L"D\\E\\gone.dll");  // E and D go
    WriteLog({{beside, false}, {deep, false}, {shared, false}, {alone, false}, {inSpecial, false}});
    for (const std::wstring& path : {deep, shared, alone, inSpecial})
        ASSERT_TRUE(DeleteFileW(path.c_str())) << path;

    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(special + L"\\TidemarGone"));
    EXPECT_TRUE(ScratchFolder::Exists(special));
    EXPECT_FALSE(ScratchFolder::Exists(target_ + L"\\D"));
    EXPECT_TRUE(ScratchFolder::Exists(target_ + L"\\C\\mine.txt"));
    EXPECT_FALSE(ScratchFolder::Exists(target_ + L"\\A"));
    EXPECT_TRUE(ScratchFolder::Exists(target_));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

TEST_F(Uninstall, NeverPrunesALinkedFolder) {
    const std::wstring real = scratch_.Child(L"Real");
    ScratchFolder::MakeFolders(real);
    ScratchFolder::MakeFolders(target_);
    const std::wstring link = target_ + L"\\Link";
    if (!CreateSymbolicLinkW(link.c_str(), real.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        GTEST_SKIP() << "no directory links here";
    ScratchFolder::WriteBytes(link + L"\\x.dll", "installed");
    WriteLog({{link + L"\\x.dll", false}});
    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(real + L"\\x.dll"));
    EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_TRUE(ScratchFolder::Exists(target_));
}

TEST_F(Uninstall, PartialUninstallKeepsALogOfWhatRemains) {
    const std::wstring first = Installed(L"first.dll");
    const std::wstring locked = Installed(L"locked.dll");
    const std::wstring readOnly = Installed(L"Sub\\readonly.dll");
    const std::wstring last = Installed(L"last.dll");
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    WriteLog({{first, false}, {locked, false}, {readOnly, false}, {last, false}, {locked, false}});

    ASSERT_NO_FATAL_FAILURE(RunUninstallHolding(locked));

    EXPECT_FALSE(ScratchFolder::Exists(first));
    EXPECT_FALSE(ScratchFolder::Exists(last));
    EXPECT_TRUE(ScratchFolder::Exists(locked));
    EXPECT_FALSE(ScratchFolder::Exists(readOnly));  // read-only is no reason to stay
    EXPECT_FALSE(ScratchFolder::Exists(target_ + L"\\Sub"));
    InstallLog log;
    ASSERT_TRUE(log.Load(Text(LogPath())));
    EXPECT_EQ(Strings(log.GetFiles()), (std::vector<std::wstring>{locked}));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath() + L".tmp"));

    // Once the file is free, a second run removes it and the log.
    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(locked));
    EXPECT_FALSE(ScratchFolder::Exists(target_));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

// Copies of a read-only kit, as an earlier install left them, go like any other installed file;
// read-only files that uninstall is not to delete keep their attributes and contents: one the log
// does not list, one it marks to keep, and one that is held open (it stays in the log).
TEST_F(Uninstall, RemovesReadOnlyInstalledFilesAndNothingElse) {
    const DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;
    const std::wstring plain = Installed(L"plain.dll");
    const std::wstring hidden = Installed(L"A\\B\\hidden.dll");
    const std::wstring unlisted = Installed(L"unlisted.dll");
    const std::wstring kept = Installed(L"kept.dll");
    const std::wstring held = Installed(L"held.dll");
    const struct {
        std::wstring path;
        DWORD attributes;
    } files[] = {
        {plain, kReadOnly},
        {hidden, kReadOnly | FILE_ATTRIBUTE_HIDDEN},
        {unlisted, kReadOnly | FILE_ATTRIBUTE_HIDDEN},
        {kept, kReadOnly},
        {held, kReadOnly},
    };
    for (const auto& file : files)
        ASSERT_TRUE(SetFileAttributesW(file.path.c_str(), file.attributes)) << file.path;
    const DWORD unlistedAttributes = GetFileAttributesW(unlisted.c_str());
    const DWORD keptAttributes = GetFileAttributesW(kept.c_str());
    const DWORD heldAttributes = GetFileAttributesW(held.c_str());
    WriteLog({{plain, false}, {hidden, false}, {kept, true}, {held, false}});

    ASSERT_NO_FATAL_FAILURE(RunUninstallHolding(held));

    EXPECT_FALSE(ScratchFolder::Exists(plain));
    EXPECT_FALSE(ScratchFolder::Exists(target_ + L"\\A"));
    EXPECT_EQ(GetFileAttributesW(unlisted.c_str()), unlistedAttributes);
    EXPECT_EQ(ScratchFolder::ReadBytes(unlisted), "installed");
    EXPECT_EQ(GetFileAttributesW(kept.c_str()), keptAttributes);
    EXPECT_EQ(ScratchFolder::ReadBytes(kept), "installed");
    EXPECT_EQ(GetFileAttributesW(held.c_str()), heldAttributes);
    InstallLog log;
    ASSERT_TRUE(log.Load(Text(LogPath())));
    EXPECT_EQ(Strings(log.GetFiles()), (std::vector<std::wstring>{held}));
}

TEST_F(Uninstall, NothingWithoutALogAndADamagedLogIsStillRemoved) {
    const std::wstring file = Installed(L"x.dll");
    RunUninstall();
    EXPECT_TRUE(ScratchFolder::Exists(file));

    ScratchFolder::WriteBytes(LogPath(), "<FileList><File path=\"" +
                                             std::string(file.begin(), file.end()) +
                                             "\"/><File path=\"C:\\unterminated");
    RunUninstall();
    EXPECT_FALSE(ScratchFolder::Exists(file));
    EXPECT_FALSE(ScratchFolder::Exists(LogPath()));
}

}  // namespace
