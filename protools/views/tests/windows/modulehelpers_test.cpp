// Module helpers on the test program itself, which carries version 1.2.3.4 and a DSPCODE resource.
#include "ModuleHelpers.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeModulePath.h"
#include "ViewDescription.h"

namespace {

// The full path of the test executable. GetModuleFileNameW returns the number of units it copied,
// so the string ends at the path and holds no trailing NUL.
std::wstring ProgramPath() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

TEST(ModuleHelpersTest, VersionOfAFileAndOfAModule) {
    // The out value starts at nines, so the checks below show that GetFileVersion wrote each field
    // rather than leaving an earlier value.
    FileVersion version{9, 9, 9, 9};
    ASSERT_TRUE(GetFileVersion(ProgramPath().c_str(), version));
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 2);
    EXPECT_EQ(version.release, 3);
    EXPECT_EQ(version.build, 4);
    // The value is zeroed so that a build of 4 can only come from GetModuleVersion. A null module
    // here stands for the executable, as it does for GetModuleHandleW(nullptr).
    version = FileVersion{0, 0, 0, 0};
    ASSERT_TRUE(GetModuleVersion(nullptr, version));
    EXPECT_EQ(version.build, 4);
    // In this test program the plug-in module is the executable itself.
    EXPECT_EQ(GetPlugInModule(), GetModuleHandleW(nullptr));
}

TEST(ModuleHelpersTest, AFileWithoutVersionInformationKeepsTheOutValue) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"modulehelpers_plain.txt";
    // CREATE_ALWAYS replaces any file left by an earlier run. The file holds only five bytes of
    // text, so it has no version resource.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "plain", 5, &written, nullptr);
    CloseHandle(file);
    FileVersion version{5, 6, 7, 8};
    // A file without version information and a null path both give false, and neither touches the
    // out value.
    EXPECT_FALSE(GetFileVersion(path.c_str(), version));
    EXPECT_FALSE(GetFileVersion(nullptr, version));
    EXPECT_EQ(version.major, 5);
    EXPECT_EQ(version.build, 8);
    DeleteFileW(path.c_str());
}

TEST(ModuleHelpersTest, TheVersionFunctionsPrintTheModuleVersion) {
    char text[24];
    // The buffer receives the dotted version text with its terminating NUL.
    GetModuleVersionText(text);
    EXPECT_STREQ(text, "1.2.3.4");
}

TEST(ModuleHelpersTest, ModuleFolderEndsInASeparator) {
    std::wstring folder = GetModuleFolder(nullptr);
    std::wstring path = ProgramPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
    // The folder is a prefix of the program path and no separator follows it in the path. So it is
    // exactly the directory part, with its trailing backslash.
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
    EXPECT_EQ(path.find_first_of(L"\\/", folder.size()), std::wstring::npos);
    // The callback joins its relative name onto the module folder: "Presets\Default.txt" becomes
    // folder + "Presets\Default.txt".
    DefaultPathFileNameCallback callback(L"Presets\\Default.txt");
    std::wstring name;
    callback.GetFileName(name);
    EXPECT_EQ(name, folder + L"Presets\\Default.txt");
}

// The folder of a module path of up to 255 characters; none of a longer one.
TEST(ModuleHelpersTest, ModuleFolderOfPathsOfUpTo255Characters) {
    const std::wstring folder = L"C:\\Plug-Ins\\";
    const struct {
        size_t length;
        bool taken;
    } cases[] = {{254, true}, {255, true}, {256, false}};
    for (const auto& c : cases) {
        // The filler makes the path exactly the case's length. For 254: 12 units of folder + 238
        // 'p' + 4 for ".dpm" = 254.
        const std::wstring path =
            folder + std::wstring(c.length - folder.size() - 4, L'p') + L".dpm";
        ASSERT_EQ(path.size(), c.length);
        // The streamed length names the failing case in the test output.
        EXPECT_EQ(GetModuleFolderFrom(ReaderOf(path)), c.taken ? folder : std::wstring())
            << c.length;
    }
}

TEST(ModuleHelpersTest, ResourcesByIntegerId) {
    long size = -1;
    // Resource type DSPCODE with integer id 7; size receives the resource's byte count.
    const void* bytes = LoadModuleResource(nullptr, L"DSPCODE", 7, &size);
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(size, 6);
    const unsigned char expected[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(bytes, expected, 6), 0);
    // A null size pointer is accepted and still gives the data.
    EXPECT_NE(LoadModuleResource(nullptr, L"DSPCODE", 7, nullptr), nullptr);
    size = -1;
    // There is no id 8, so the result is null and size stays at -1, untouched.
    EXPECT_EQ(LoadModuleResource(nullptr, L"DSPCODE", 8, &size), nullptr);
    EXPECT_EQ(size, -1);
}

}  // namespace
