// The real programs: SetupMate installs from a folder of files, some read-only, into scratch
// targets through its confirmation windows (one confirmed, one cancelled), then uninstalls with
// "-u" while one file is held open, and the launcher twin finishes the uninstall from another
// working directory.
#include <gtest/gtest.h>

#include "ListMatchers.h"
#include "PathLibrary.h"
#include "ProgramWaits.h"
#include "ScratchFolder.h"

namespace {

// Registry key whose Root value holds the scratch targets folder; every target path in
// product.ixml starts with "[HKCU\Software\TidemarSetupEndToEnd::Root]", so the install lands
// inside the scratch folder, and TearDown deletes the key again.
const wchar_t kKey[] = L"Software\\TidemarSetupEndToEnd";

// SetupMate.exe and SetupMateLauncher.exe lie beside this test program.
std::wstring Beside(const wchar_t* name) {
    return Wide(PathLibrary::ModuleFolderFile(nullptr, Text(name)));
}

// Posting BM_CLICK returns at once, so the test never blocks while the dialog handles the press;
// the window is then found or waited on afresh.
void Press(HWND window, int id) {
    PostMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
}

// Each test gets its own scratch tree with Program holding both programs and the kit, Targets as
// the install destination, and Elsewhere as the working folder that every started program runs in.
class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ScratchFolder::MakeFolders(program_);
        ScratchFolder::MakeFolders(elsewhere_);
        // The programs run from Program, beside product.ixml and the product files, while their
        // working folder is Elsewhere.
        ASSERT_TRUE(CopyFileW(Beside(L"SetupMate.exe").c_str(),
                              (program_ + L"\\SetupMate.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(Beside(L"SetupMateLauncher.exe").c_str(),
                              (program_ + L"\\SetupMateLauncher.exe").c_str(), FALSE));
        for (const wchar_t* name : {L"a.dll", L"b.dll", L"readme.txt"})
            ScratchFolder::WriteBytes(program_ + L"\\" + name, "product file");
        // Unpacked with their attributes kept: part of the kit is read-only.
        for (const wchar_t* name : {L"a.dll", L"readme.txt"})
            ASSERT_TRUE(
                SetFileAttributesW((program_ + L"\\" + name).c_str(), FILE_ATTRIBUTE_READONLY));
        // The first section installs *.dll and readme.txt into two targets, each with subdir
        // Tidemar, so Vst(name) is Targets\VST\Tidemar\name; the Kept target carries
        // disableUninstall. The second section would install into Targets\Second, which cancelling
        // must leave absent.
        ScratchFolder::WriteBytes(
            program_ + L"\\product.ixml",
            "\xEF\xBB\xBF<SetupMate>"
            "<Platform><Dialog><Caption text=\"First\"/><MainText text=\"Folders:\"/></Dialog>"
            "<Files><Item name=\"*.dll\"/><Item name=\"readme.txt\"/></Files>"
            "<Targets subdir=\"Tidemar\">"
            "<Item path=\"[HKCU\\Software\\TidemarSetupEndToEnd::Root]\\VST\"/>"
            "<Item path=\"[HKCU\\Software\\TidemarSetupEndToEnd::Root]\\Kept\" "
            "disableUninstall=\"yes\"/>"
            "</Targets></Platform>"
            "<Platform><Dialog><Caption text=\"Second\"/></Dialog>"
            "<Files><Item name=\"*.dll\"/></Files>"
            "<Targets><Item path=\"[HKCU\\Software\\TidemarSetupEndToEnd::Root]\\Second\"/>"
            "</Targets></Platform>"
            "</SetupMate>");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // The byte count includes the terminating null, e.g. a 40-character folder gives (40 + 1)
        // * 2 = 82 bytes.
        RegSetValueExW(key, L"Root", 0, REG_SZ, reinterpret_cast<const BYTE*>(targets_.c_str()),
                       static_cast<DWORD>((targets_.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kKey); }

    // Splits the log at each CR LF and keeps the lines holding "<File "; a last line without CR LF
    // is dropped. Bytes are widened one by one, so the comparisons below hold only while the
    // scratch paths are plain ASCII.
    std::vector<std::wstring> LoggedLines() const {
        // One "File" element per line; the log is small.
        std::vector<std::wstring> lines;
        const std::string log = ScratchFolder::ReadBytes(LogPath());
        size_t start = 0;
        // For "a\r\nb\r\n" the loop yields "a" (start 0, end 1), then "b" (start 3, end 4), and
        // stops when no further CR LF follows position 6.
        for (size_t end = log.find("\r\n"); end != std::string::npos;
             start = end + 2, end = log.find("\r\n", start)) {
            const std::string line = log.substr(start, end - start);
            if (line.find("<File ") != std::string::npos)
                lines.push_back(std::wstring(line.begin(), line.end()));
        }
        return lines;
    }

    std::wstring LogPath() const { return program_ + L"\\InstallLog.ixml"; }
    std::wstring Vst(const wchar_t* name) const { return targets_ + L"\\VST\\Tidemar\\" + name; }
    std::wstring Kept(const wchar_t* name) const { return targets_ + L"\\Kept\\Tidemar\\" + name; }

    // Declared first so that it is built before program_, targets_ and elsewhere_, whose
    // initialisers call its Child.
    ScratchFolder scratch_{L"endtoend"};
    std::wstring program_ = scratch_.Child(L"Program");
    std::wstring targets_ = scratch_.Child(L"Targets");
    std::wstring elsewhere_ = scratch_.Child(L"Elsewhere");
};

TEST_F(EndToEnd, InstallThenUninstallWithAHeldFileThenThroughTheLauncher) {
    // Install: the first section confirmed, the second cancelled.
    HANDLE setup = Start(program_ + L"\\SetupMate.exe", L"", elsewhere_);
    ASSERT_NE(setup, nullptr);
    const HWND first = WaitForWindow(L"First");
    ASSERT_NE(first, nullptr);
    Press(first, 103);
    const HWND second = WaitForWindow(L"Second");
    ASSERT_NE(second, nullptr);
    Press(second, 104);
    // Cancelling the second section still ends with exit code 0.
    EXPECT_EQ(WaitForExit(setup), 0u);

    for (const wchar_t* name : {L"a.dll", L"b.dll", L"readme.txt"}) {
        EXPECT_EQ(ScratchFolder::ReadBytes(Vst(name)), "product file") << name;
        EXPECT_EQ(ScratchFolder::ReadBytes(Kept(name)), "product file") << name;
        // Copies of the read-only a.dll and readme.txt must arrive writable, or a later uninstall
        // could not delete them.
        EXPECT_FALSE(GetFileAttributesW(Vst(name).c_str()) & FILE_ATTRIBUTE_READONLY) << name;
        EXPECT_FALSE(GetFileAttributesW(Kept(name).c_str()) & FILE_ATTRIBUTE_READONLY) << name;
    }
    EXPECT_FALSE(ScratchFolder::Exists(targets_ + L"\\Second"));
    // Six records are expected, one per file and target, with disableUninstall only on the Kept
    // ones; both sides are sorted because the log's order is not fixed.
    std::vector<std::wstring> expected;
    for (const wchar_t* name : {L"a.dll", L"b.dll", L"readme.txt"}) {
        expected.push_back(L"    <File path=\"" + Vst(name) + L"\" />");
        expected.push_back(L"    <File path=\"" + Kept(name) + L"\" disableUninstall=\"yes\" />");
    }
    EXPECT_EQ(Sorted(LoggedLines()), Sorted(expected));

    // Uninstall with "-u" while b.dll is held open: it stays, and so does its record.
    const HANDLE held = CreateFileW(Vst(L"b.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    // Sharing only reading keeps the uninstall from deleting b.dll while this handle is open.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle stays open until the uninstall has exited.
    EXPECT_EQ(WaitForExit(Start(program_ + L"\\SetupMate.exe", L"-u", elsewhere_)), 0u);
    CloseHandle(held);
    EXPECT_FALSE(ScratchFolder::Exists(Vst(L"a.dll")));
    EXPECT_FALSE(ScratchFolder::Exists(Vst(L"readme.txt")));
    EXPECT_TRUE(ScratchFolder::Exists(Vst(L"b.dll")));
    for (const wchar_t* name : {L"a.dll", L"b.dll", L"readme.txt"})
        EXPECT_TRUE(ScratchFolder::Exists(Kept(name))) << name;
    // After "-u" only the record of the held file remains; the Kept files stay on disk but their
    // records are gone from the log.
    EXPECT_EQ(LoggedLines(),
              (std::vector<std::wstring>{L"    <File path=\"" + Vst(L"b.dll") + L"\" />"}));

    // The launcher, started from another folder with arguments of its own, finishes the job.
    EXPECT_EQ(
        WaitForExit(Start(program_ + L"\\SetupMateLauncher.exe", L"--install now", elsewhere_)),
        0u);
    // Both are polled for up to a minute, because only the launcher's exit is awaited and the
    // removal is checked after it.
    EXPECT_TRUE(WaitUntilGone(LogPath()));
    EXPECT_TRUE(WaitUntilGone(targets_ + L"\\VST"));
    EXPECT_TRUE(ScratchFolder::Exists(Kept(L"a.dll")));
    // The uninstall leaves the program folder's own files in place, including the a.dll source.
    for (const wchar_t* name :
         {L"SetupMate.exe", L"SetupMateLauncher.exe", L"product.ixml", L"a.dll"})
        EXPECT_TRUE(ScratchFolder::Exists(program_ + L"\\" + name)) << name;
}

// Loads each program as data only, without running it, and checks that icon group 107 exists and
// yields an icon at 16, 32 and 48 pixels.
TEST(Programs, CarryTheIconGroup) {
    for (const wchar_t* name : {L"SetupMate.exe", L"SetupMateLauncher.exe"}) {
        const HMODULE program =
            LoadLibraryExW(Beside(name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(107), RT_GROUP_ICON), nullptr) << name;
        for (int size : {16, 32, 48})
            EXPECT_NE(LoadImageW(program, MAKEINTRESOURCEW(107), IMAGE_ICON, size, size, 0),
                      nullptr)
                << size;
        FreeLibrary(program);
    }
}

// A launcher with a log beside it but no SetupMate.exe must exit with 0 and leave the log in
// place.
TEST_F(EndToEnd, LauncherWithoutTheSetupProgramDoesNothing) {
    const std::wstring alone = scratch_.Child(L"Alone");
    ScratchFolder::MakeFolders(alone);
    ASSERT_TRUE(CopyFileW(Beside(L"SetupMateLauncher.exe").c_str(),
                          (alone + L"\\SetupMateLauncher.exe").c_str(), FALSE));
    ScratchFolder::WriteBytes(alone + L"\\InstallLog.ixml", "<FileList/>");
    EXPECT_EQ(WaitForExit(Start(alone + L"\\SetupMateLauncher.exe", L"", elsewhere_)), 0u);
    // Nothing can be awaited when nothing should happen, so a fixed pause gives any delayed
    // removal time to show before the check.
    Sleep(2000);
    EXPECT_TRUE(ScratchFolder::Exists(alone + L"\\InstallLog.ixml"));
}

TEST_F(EndToEnd, LauncherRefusesAFolderThatTheEnvironmentWouldChange) {
    // "%TIDEMAR_E2E%" in the launcher's folder would let the environment pick the program.
    const std::wstring odd = scratch_.Child(L"%TIDEMAR_E2E%");
    ScratchFolder::MakeFolders(odd);
    for (const wchar_t* name : {L"SetupMate.exe", L"SetupMateLauncher.exe"})
        ASSERT_TRUE(CopyFileW(Beside(name).c_str(), (odd + L"\\" + name).c_str(), FALSE));
    ScratchFolder::WriteBytes(odd + L"\\InstallLog.ixml", "<FileList/>");
    // Start passes no environment block, so the launcher inherits this variable, under which the
    // folder name would expand to "Elsewhere".
    SetEnvironmentVariableW(L"TIDEMAR_E2E", L"Elsewhere");
    EXPECT_EQ(WaitForExit(Start(odd + L"\\SetupMateLauncher.exe", L"", elsewhere_)), 0u);
    Sleep(2000);
    EXPECT_TRUE(ScratchFolder::Exists(odd + L"\\InstallLog.ixml"));

    // Without the variable nothing would change the path, and the uninstall runs.
    SetEnvironmentVariableW(L"TIDEMAR_E2E", nullptr);
    EXPECT_EQ(WaitForExit(Start(odd + L"\\SetupMateLauncher.exe", L"", elsewhere_)), 0u);
    EXPECT_TRUE(WaitUntilGone(odd + L"\\InstallLog.ixml"));
}

}  // namespace
