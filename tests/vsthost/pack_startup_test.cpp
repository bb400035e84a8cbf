// Start-up of real libraries of one pack (Workhaven): the 64-bit Bass Boost reads "Install Path 64"
// and loads "WKH64.pkc"; the 32-bit Stereoizer (its x86_64 twin) reads "Install Path" and loads
// "WKH.pkc". Only the current user's values are written, and only these two are removed again.
#include <gtest/gtest.h>

#include <string>

#include "FixturePaths.h"
#include "PackLibraryPaths.h"
#include "TestCentralLog.h"
#include "TestHost.h"

namespace {

constexpr char kWorkhavenKey[] = "Software\\Tidemar\\Tidemar Audio Workhaven for Windows";

std::string WindowsFolder(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

void RemoveValues() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kWorkhavenKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, "Install Path 64");
    RegDeleteValueA(key, "Install Path");
    RegCloseKey(key);
}

TEST(PackStartup, EachBuildReadsItsValueAndLoadsItsCentral) {
    const std::string folder = WindowsFolder(CENTRAL_FOLDER_A);
    SetInstallPath(HKEY_CURRENT_USER, "Tidemar Audio Workhaven for Windows", "Install Path 64",
                   folder.c_str());
    SetInstallPath(HKEY_CURRENT_USER, "Tidemar Audio Workhaven for Windows", "Install Path",
                   folder.c_str());
    struct Case {
        const char* library;
        const char* central;
        const char* other;
    };
    for (const Case& c : {Case{WORKHAVEN_LIBRARY_64, "WKH64.pkc", "WKH.pkc"},
                          Case{WORKHAVEN_LIBRARY_32, "WKH.pkc", "WKH64.pkc"}}) {
        SCOPED_TRACE(c.library);
        CHostedLibrary library(c.library);
        ASSERT_TRUE(library.IsLoaded());
        EXPECT_EQ(GetModuleHandleA(c.other), nullptr);
        HMODULE central = GetModuleHandleA(c.central);
        ASSERT_NE(central, nullptr);
        auto getLog = reinterpret_cast<GetTestCentralLogProc>(
            reinterpret_cast<void*>(GetProcAddress(central, "GetTestCentralLog")));
        ASSERT_NE(getLog, nullptr);
        EXPECT_STRCASEEQ(getLog()->modulePath, (folder + "\\" + c.central).c_str());
        AEffect* effect = library.Open();
        ASSERT_NE(effect, nullptr);
        EXPECT_STREQ(getLog()->packName, "Tidemar Workhaven");
        EXPECT_NE(effect->flags & effFlagsHasEditor, 0);
        Close(effect);
    }
    RemoveValues();
}

}  // namespace
