// Registry, shell-folder and module-path functions, under a scratch registry key of the current
// user that is deleted afterwards.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

#include "FileHelpers.h"
#include "PathLibrary.h"
#include "ScratchFolder.h"
#include "UnitText.h"

namespace {

// Gives each test its own registry key under the current user, named with the process id so that
// parallel runs do not share it. The key is opened with full access for Store and deleted in the
// destructor.
class RegistryTest : public ::testing::Test {
protected:
    RegistryTest()
        : subKey_(L"Software\\TidemarCommonTest" + std::to_wstring(GetCurrentProcessId())) {
        // The result is not checked here. Each test asserts that key_ is set before it uses the
        // key.
        RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
    }
    ~RegistryTest() override {
        if (key_) RegCloseKey(key_);
        // RegDeleteTreeW clears what lies beneath the key, and RegDeleteKeyW then removes the key
        // if it is still there.
        RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, subKey_.c_str());
    }

    // Stores units as a REG_SZ value of exactly that many bytes, terminator or not.
    void Store(const wchar_t* name, const std::wstring& units, DWORD type = REG_SZ) {
        // The byte count is units.size() * 2, so any NULs in units are stored exactly, and none is
        // added. A null name writes the key's default value.
        RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(units.data()),
                       static_cast<DWORD>(units.size() * sizeof(wchar_t)));
    }

    // Reads through the function under test by path from HKEY_CURRENT_USER, not through the open
    // key_.
    std::u16string Read(const wchar_t* name) const {
        return Units(PathLibrary::ReadRegistryString(
            HKEY_CURRENT_USER, TDUnicodeString(subKey_.c_str()), TDUnicodeString(name)));
    }

    std::wstring subKey_;
    HKEY key_ = nullptr;
};

TEST_F(RegistryTest, ReadsValueTextWithoutItsTerminator) {
    ASSERT_NE(key_, nullptr);
    // Nine units: the eight characters of the path plus one explicit NUL, stored as 18 bytes.
    Store(L"Terminated", std::wstring(L"C:\\Tools\0", 9));
    Store(L"Unterminated", L"C:\\Tools");
    Store(L"Padded", std::wstring(L"abc\0\0\0", 6));
    Store(L"Expand", std::wstring(L"%TEMP%\0", 7), REG_EXPAND_SZ);
    Store(L"OneNul", std::wstring(L"\0", 1));
    Store(L"NoData", L"");
    // "a\0b\0" has a NUL before the last character, which the expected results treat as refused
    // text, not as "a".
    Store(L"Embedded", std::wstring(L"a\0b\0", 4));
    // A REG_MULTI_SZ value is expected to read as empty even though its first string is "a".
    Store(L"Multi", std::wstring(L"a\0b\0\0", 5), REG_MULTI_SZ);
    Store(nullptr, std::wstring(L"default\0", 8));

    struct Case {
        const wchar_t* name;
        std::u16string expected;
    };
    const Case cases[] = {
        {L"Terminated", u"C:\\Tools"},
        {L"Unterminated", u"C:\\Tools"},  // the last character is text, not a terminator
        {L"Padded", u"abc"},
        {L"Expand", u"%TEMP%"},
        {L"OneNul", u""},
        {L"NoData", u""},
        {L"Embedded", u""},  // a NUL inside the text: refused
        {L"Multi", u""},
        {L"Missing", u""},
        {nullptr, u"default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.name), c.expected)
            << (c.name ? std::string(c.name, c.name + wcslen(c.name)) : "(default)");
}

TEST_F(RegistryTest, MissingKeyOrEmptySubKey) {
    ASSERT_NE(key_, nullptr);
    Store(L"Value", L"v");
    // A subkey that does not exist yields an empty string rather than a failure.
    const TDUnicodeString missing((subKey_ + L"\\Missing").c_str());
    EXPECT_EQ(Units(PathLibrary::ReadRegistryString(HKEY_CURRENT_USER, missing,
                                                    TDUnicodeString(L"Value"))),
              u"");
    // With an empty subkey, the value is read straight from the given open key.
    EXPECT_EQ(
        Units(PathLibrary::ReadRegistryString(key_, TDUnicodeString(), TDUnicodeString(L"Value"))),
        u"v");
}

TEST(SpecialFolders, AreExistingFoldersWithoutTrailingBackslash) {
    const TDUnicodeString folders[] = {PathLibrary::GetSpecialFolder(CSIDL_WINDOWS),
                                       PathLibrary::GetSpecialFolder(CSIDL_APPDATA),
                                       PathLibrary::GetProgramFilesFolder()};
    for (const TDUnicodeString& folder : folders) {
        ASSERT_TRUE(folder.IsNotEmpty());
        // The last unit must not be a backslash, so callers can append "\\name" themselves.
        EXPECT_NE(folder.GetBuffer()[folder.GetLength() - 1], L'\\') << Printable(Units(folder));
        EXPECT_TRUE(FolderExists(folder)) << Printable(Units(folder));
    }
    wchar_t expected[MAX_PATH] = {};
    // The ProgramFiles environment variable gives an independent expected value, and it is
    // compared ignoring case.
    ASSERT_NE(GetEnvironmentVariableW(L"ProgramFiles", expected, MAX_PATH), 0u);
    EXPECT_TRUE(PathLibrary::GetProgramFilesFolder().EqualsNoCase(TDUnicodeString(expected)));
    // The test expects an empty result for this CSIDL value.
    EXPECT_FALSE(PathLibrary::GetSpecialFolder(0x7F).IsNotEmpty());
}

TEST(ModulePaths, NameTheRunningProgram) {
    // A null module gives the running test program, which is checked to exist and to end in
    // ".EXE".
    const TDUnicodeString file = PathLibrary::ModuleFileName(nullptr);
    ASSERT_TRUE(PathExists(file, false));
    EXPECT_TRUE(file.Mid(file.GetLength() - 4).EqualsNoCase(TDUnicodeString(L".EXE")));

    const TDUnicodeString folder = PathLibrary::ModuleFolder(nullptr);
    EXPECT_TRUE(FolderExists(folder));
    // Joining the folder, one backslash and the file name rebuilds the full path, so the folder
    // carries no trailing backslash.
    EXPECT_EQ(Units(folder + L"\\" + PathLibrary::FileNameOf(file)), Units(file));
    EXPECT_EQ(Units(PathLibrary::ModuleFolderFile(nullptr, TDUnicodeString(L"x.ini"))),
              Units(folder + L"\\x.ini"));
    // An empty file name still gives the folder with its trailing backslash.
    EXPECT_EQ(Units(PathLibrary::ModuleFolderFile(nullptr, TDUnicodeString())),
              Units(folder + L"\\"));

    // kernel32.dll is loaded in every Win32 process, so its handle is always valid here.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    EXPECT_TRUE(PathLibrary::FileNameOf(PathLibrary::ModuleFileName(kernel))
                    .EqualsNoCase(TDUnicodeString(L"kernel32.dll")));
}

// A module whose path does not fit the system buffer has no usable path: a cut-off path would name
// another file.
TEST(ModulePaths, PathLongerThanTheSystemBufferGivesNothing) {
    const TDUnicodeString probe =
        PathLibrary::ModuleFolderFile(nullptr, TDUnicodeString(L"common_probe_module.dll"));
    ASSERT_TRUE(PathExists(probe, false));
    ScratchFolder scratch(L"modules");

    const std::wstring shortCopy = scratch.Child(L"probe.dll");
    ASSERT_TRUE(CopyFileW(probe.GetBuffer(), shortCopy.c_str(), FALSE));
    const HMODULE shortModule = LoadLibraryW(shortCopy.c_str());
    ASSERT_NE(shortModule, nullptr);
    // At a short path, the name reported for the loaded copy must match the path it was loaded
    // from.
    EXPECT_TRUE(
        PathLibrary::ModuleFileName(shortModule).EqualsNoCase(TDUnicodeString(shortCopy.c_str())));
    FreeLibrary(shortModule);

    std::wstring deep = L"\\\\?\\" + std::wstring(scratch.Path().GetBuffer());
    // Each level adds 41 units until the path reaches 280. For example, a 64-unit start needs six
    // levels and ends at 310 units, well past the system buffer.
    for (wchar_t level = L'a'; deep.size() < MAX_PATH + 20; ++level) {
        deep += L"\\" + std::wstring(40, level);
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    const std::wstring longCopy = deep + L"\\probe.dll";
    ASSERT_TRUE(CopyFileW(probe.GetBuffer(), longCopy.c_str(), FALSE));
    const HMODULE longModule = LoadLibraryW(longCopy.c_str());
    ASSERT_NE(longModule, nullptr);
    // The module loaded, but its path does not fit, so all three functions must return empty
    // rather than a cut-off path.
    EXPECT_FALSE(PathLibrary::ModuleFileName(longModule).IsNotEmpty());
    EXPECT_FALSE(PathLibrary::ModuleFolder(longModule).IsNotEmpty());
    EXPECT_FALSE(PathLibrary::ModuleFolderFile(longModule, TDUnicodeString(L"x.ini")).IsNotEmpty());
    FreeLibrary(longModule);
}

}  // namespace
