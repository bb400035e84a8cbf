// The i686 uninstall launcher itself, run by the PE32 runner from its C runtime's start-up to its
// exit: the setup program it starts through the shell (captured here, nothing is started) from
// the folder it finds itself in, whatever its own command line holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Implementation.h"
#include "Pe32Files.h"
#include "Runner.h"

namespace {

// SHELLEXECUTEINFOW as a 32-bit program lays it out (60 bytes).
struct ShellExecuteInfo32 {
    uint32_t cbSize, fMask, hwnd, lpVerb, lpFile, lpParameters, lpDirectory;
    int32_t nShow;
    uint32_t hInstApp, lpIDList, lpClass, hkeyClass, dwHotKey, hIcon, hProcess;
};
static_assert(sizeof(ShellExecuteInfo32) == 60, "the 32-bit record");

struct Started {
    uint32_t size, mask, window, show;
    std::string verb, file, parameters, directory;
};
std::vector<Started> gStarted;

std::string Text(uint32_t address) {
    if (!address) return "(null)";
    return pe32::Narrow(reinterpret_cast<const pe32::char16*>(static_cast<uintptr_t>(address)));
}

PE32_WINAPI int32_t CapturedShellExecuteExW(ShellExecuteInfo32* info) {
    gStarted.push_back({info->cbSize, info->fMask, info->hwnd, static_cast<uint32_t>(info->nShow),
                        Text(info->lpVerb), Text(info->lpFile), Text(info->lpParameters),
                        Text(info->lpDirectory)});
    info->hInstApp = 42;  // success, as the shell reports it
    return 1;
}

void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) break;
    }
}

void CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::string(PE32_SCRATCH_FOLDER) + "/launcher" + std::to_string(getpid());
        MakeFolders(scratch_);
        pe32::MapDrive('C', scratch_);
        gStarted.clear();
        pe32::Implement("shell32.dll", "ShellExecuteExW",
                        reinterpret_cast<const void*>(&CapturedShellExecuteExW));
    }
    void TearDown() override {
        pe32::Unimplement("shell32.dll");
        pe32::Unimplement("kernel32.dll");  // the runner's own functions again
        std::system(("rm -rf '" + scratch_ + "'").c_str());
    }

    // Places the launcher (and SetupMate.exe when `withSetup`) in a folder below C:\ and runs it
    // with `arguments` after its own quoted path; answers its exit code.
    uint32_t Run(const std::string& folder, bool withSetup, const std::string& arguments) {
        std::string linuxFolder = pe32::ToLinuxPath("C:\\" + folder);
        MakeFolders(linuxFolder);
        CopyFile(PE32_LAUNCHER, linuxFolder + "/SetupMateLauncher.exe");
        if (withSetup) std::ofstream(linuxFolder + "/SetupMate.exe") << "setup";
        const std::string path = "C:\\" + folder + "\\SetupMateLauncher.exe";
        const pe32::Handle program = pe32::Load(path);
        uint32_t code = 0xffffffffu;
        try {
            code = pe32::RunProgram(program, "\"" + path + "\"" + arguments);
        } catch (...) {
            pe32::Free(program);
            throw;
        }
        pe32::Free(program);
        return code;
    }

    std::string scratch_;
};

// From its own folder (spaces and all), with or without arguments of its own: SetupMate.exe
// beside it, "-u", its folder as the working directory, no window, the environment substituted.
TEST_F(Launcher, StartsTheSetupBesideItselfWithUninstallOnly) {
    const struct {
        const char* folder;
        const char* arguments;
    } cases[] = {
        {"Program Files\\Tidemar Audio\\Mirelle Uninstall", ""},
        {"Program Files\\Tidemar Audio\\Mirelle Uninstall", " --install now \"C:\\Other Folder\""},
        {"Tidemar", " -u -x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " |" + c.arguments);
        gStarted.clear();
        EXPECT_EQ(Run(c.folder, true, c.arguments), 0u);
        ASSERT_EQ(gStarted.size(), 1u);
        const Started& s = gStarted[0];
        EXPECT_EQ(s.size, 60u);
        EXPECT_EQ(s.mask, 0x200u);  // SEE_MASK_DOENVSUBST
        EXPECT_EQ(s.window, 0u);
        EXPECT_EQ(s.verb, "open");
        EXPECT_EQ(s.file, std::string("C:\\") + c.folder + "\\SetupMate.exe");
        EXPECT_EQ(s.parameters, "-u");
        EXPECT_EQ(s.directory, std::string("C:\\") + c.folder);
        EXPECT_EQ(s.show, 1u);  // SW_SHOWNORMAL
    }
}

TEST_F(Launcher, WithoutTheSetupStartsNothing) {
    EXPECT_EQ(Run("Program Files\\Tidemar Audio\\Empty Folder", false, " now"), 0u);
    EXPECT_TRUE(gStarted.empty());
}

// An environment with one variable, %PACKS%, for the shell's substitution.
PE32_WINAPI uint32_t ExpandWithPacks(const pe32::char16* text, pe32::char16* out, uint32_t size) {
    std::string expanded = pe32::Narrow(text);
    for (size_t at; (at = expanded.find("%PACKS%")) != std::string::npos;)
        expanded.replace(at, 7, "C:\\Packs");
    const std::u16string wide = pe32::Wide(expanded);
    const uint32_t units = static_cast<uint32_t>(wide.size() + 1);
    if (units <= size) std::copy(wide.c_str(), wide.c_str() + units, out);
    return units;
}

// A folder whose name the environment would rewrite is not started from: the substitution the
// launcher asks of the shell would let the environment choose the program.
TEST_F(Launcher, AFolderTheEnvironmentRewritesStartsNothing) {
    pe32::Implement("kernel32.dll", "ExpandEnvironmentStringsW",
                    reinterpret_cast<const void*>(&ExpandWithPacks));
    const uint32_t rewritten = Run("Tidemar %PACKS%", true, "");
    const uint32_t kept = Run("Tidemar %OTHER%", true, "");
    EXPECT_EQ(rewritten, 0u);
    EXPECT_EQ(kept, 0u);
    ASSERT_EQ(gStarted.size(), 1u);
    EXPECT_EQ(gStarted[0].file, "C:\\Tidemar %OTHER%\\SetupMate.exe");
}

}  // namespace
