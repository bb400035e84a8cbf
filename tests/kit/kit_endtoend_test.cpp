// The Workhaven kit the whole road, as a user takes it, on a machine of its own (a fresh Wine
// prefix, see scratch-prefix.sh) where a 64-bit VST host and Pro Tools already keep plug-ins of
// other makers: the kit's registry file imported, the kit copied to a folder of the user's,
// SetupMate run there with every window confirmed; an effect library loaded from the host's
// folder finds the pack's central (editor with its knobs, help at the effect's topic); the kit's
// launcher then uninstalls, and the machine is as it was before the install.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "KitPaths.h"
#include "ProgramWaits.h"
#include "ScratchFolder.h"
#include "TestHost.h"
#include "TestSupport.h"

namespace {

const std::wstring kKit = L"C:\\Kits\\Tidemar Workhaven";
const std::wstring kHostFolder = L"C:\\Audio\\VST Plug-Ins";
const std::wstring kDefaultFolder = L"C:\\Program Files\\VSTPlugins";
const std::wstring kDefaultFolder32 = L"C:\\Program Files (x86)\\VSTPlugins";
const std::wstring kCentralFolder = L"C:\\Program Files\\Tidemar\\Workhaven";
const std::wstring kProToolsFolder =
    L"C:\\Program Files (x86)\\Common Files\\Digidesign\\DAE\\Plug-Ins";
const char kProductKey[] = "Software\\Tidemar\\Tidemar Audio Workhaven for Windows";

const wchar_t* const kEffects64[] = {
    L"Bass Boost", L"Compactor", L"Crisper",   L"Dual Compressor", L"Dual Expander",
    L"Expander",   L"Monofier",  L"Sharpener", L"Tone Compressor", L"Tone Expander"};

std::wstring Library(const std::wstring& folder, const wchar_t* effect) {
    return folder + L"\\Tidemar " + effect + L".dll";
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

std::wstring StageFolder() {
    return WindowsPath(KIT_STAGE_FOLDER) + L"\\Workhaven";
}

void CopyTree(const std::wstring& from, const std::wstring& to) {
    ScratchFolder::MakeFolders(to);
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &entry);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << Narrow(from);
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + L"\\" + name, to + L"\\" + name);
        else
            EXPECT_TRUE(
                CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE))
                << Narrow(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// Every folder and file below root (files with their sizes), except the folders named in skip.
using Listing = std::map<std::wstring, long long>;
void List(const std::wstring& root, const std::vector<std::wstring>& skip, Listing& listing) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((root + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = entry.cFileName;
        const std::wstring path = root + L"\\" + name;
        if (name == L"." || name == L".." ||
            std::find(skip.begin(), skip.end(), path) != skip.end())
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            listing[path + L"\\"] = -1;
            List(path, skip, listing);
        } else
            listing[path] =
                (static_cast<long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// The machine as the user sees it: drive C without Windows' own folders, the user profiles
// (temporary files) and the kit.
Listing Machine() {
    Listing listing;
    List(L"C:", {L"C:\\windows", L"C:\\users", L"C:\\Kits"}, listing);
    return listing;
}

// Entries of a that b lacks or holds with another size, for the failure messages.
std::string Difference(const Listing& a, const Listing& b) {
    std::string text;
    for (const auto& entry : a)
        if (!b.count(entry.first) || b.at(entry.first) != entry.second)
            text += "  " + Narrow(entry.first) + "\n";
    return text;
}

// True when both files exist and hold the same bytes.
bool SameBytes(const std::wstring& a, const std::wstring& b) {
    const std::string bytes = ScratchFolder::ReadBytes(a);
    return bytes != "<missing>" && bytes == ScratchFolder::ReadBytes(b);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The host window lies below the top-left corner, where the other window tests of the suite put
// theirs, and above the centre, where the setup program's windows appear: a test running beside
// this one does not cover the editor while it is captured from the screen.
HWND MakeHostWindow(int width, int height) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"KitHostWindow";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(0, L"KitHostWindow", L"Host", WS_POPUP | WS_VISIBLE, 0, 160, width, height,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(window);
    return window;
}

// The installed effect in the test host: its central, the editor's knobs and the help topic.
void UseInstalledEffect(const std::wstring& path, int helpMapId) {
    CHostedLibrary library(Narrow(path));
    ASSERT_TRUE(library.IsLoaded()) << Narrow(path);
    AEffect* effect = library.Open();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->flags & effFlagsHasEditor);

    // The central came from the folder the setup program put it in.
    const HMODULE centralModule = GetModuleHandleW(L"WKH64.pkc");
    ASSERT_NE(centralModule, nullptr) << "the pack's central is not loaded";
    wchar_t central[MAX_PATH] = L"";
    GetModuleFileNameW(centralModule, central, MAX_PATH);
    EXPECT_EQ(std::wstring(central), kCentralFolder + L"\\WKH64.pkc");

    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effect, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    const int parameters = effect->numParams;
    const int width = 68 * std::max(3, parameters);
    EXPECT_EQ(rect->right - rect->left, width);
    const HWND host = MakeHostWindow(rect->right - rect->left, rect->bottom - rect->top);
    EXPECT_EQ(Dispatch(effect, effEditOpen, 0, 0, host), 1);
    Dispatch(effect, effEditIdle);
    PumpMessages(200);

    // One knob per parameter.
    const Image shot = CaptureWindow(host);
    for (int i = 0; i < parameters; ++i)
        EXPECT_GT(DistinctColours(shot, 10 + 68 * i, 35, 58 + 68 * i, 83), 20u) << "knob " << i;

    // The help button opens the effect's topic in the installed pack's help file.
    ResetHhLog();
    const HWND frame = GetWindow(host, GW_CHILD);
    PostMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width - 56 + 14, 14));
    PostMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(width - 56 + 14, 14));
    const std::vector<std::string> log = WaitForHhLog(1);
    EXPECT_EQ(log, std::vector<std::string>{"-mapid " + std::to_string(helpMapId) + " ms-its:" +
                                            Narrow(kCentralFolder) + "\\Tidemar Workhaven.chm"});

    Dispatch(effect, effEditClose);
    Close(effect);
    DestroyWindow(host);
}

TEST(Kit, WorkhavenInstallsFindsItsCentralAndUninstallsCleanly) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display for the setup program's windows";
    ASSERT_TRUE(FakeHhInstalled());

    // The machine: a 64-bit VST host that names its plug-in folder, and Pro Tools, each with a
    // plug-in of another maker.
    ScratchFolder::MakeFolders(kHostFolder);
    ScratchFolder::WriteBytes(kHostFolder + L"\\Other Maker.dll", "another maker's effect");
    ScratchFolder::MakeFolders(kProToolsFolder);
    ScratchFolder::WriteBytes(kProToolsFolder + L"\\Other Maker.dpm", "another maker's plug-in");
    ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VST", "VSTPluginsPath",
                             Narrow(kHostFolder).c_str()));

    // The user unpacks the kit and imports its registry file.
    CopyTree(StageFolder(), kKit);
    Listing kit;
    List(kKit, {}, kit);
    const Listing before = Machine();
    ASSERT_EQ(WaitForExit(Start(L"reg.exe", L"import \"" + kKit + L"\\Workhaven.reg\"", L"C:\\")),
              0u);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kProductKey, "Install Path 64"),
              Narrow(kCentralFolder));
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kProductKey, "Install Path"), Narrow(kCentralFolder));

    // SetupMate, started from the kit, shows one window per kind of file; each is confirmed.
    HANDLE setup = Start(kKit + L"\\SetupMate.exe", L"", L"C:\\");
    ASSERT_NE(setup, nullptr);
    const struct {
        const wchar_t* caption;
        LRESULT rows;
    } windows[] = {
        {L"Tidemar Workhaven Setup: effects for 64-bit VST hosts",
         2},  // the host's folder, the default
        {L"Tidemar Workhaven Setup: effects for 32-bit VST hosts", 1},
        {L"Tidemar Workhaven Setup: editor and help", 1},
        {L"Tidemar Workhaven Setup: Pro Tools plug-in", 1},
    };
    for (const auto& w : windows) {
        const HWND window = WaitForWindow(w.caption);
        ASSERT_NE(window, nullptr) << Narrow(w.caption);
        EXPECT_EQ(SendMessageW(GetDlgItem(window, 101), LVM_GETITEMCOUNT, 0, 0), w.rows)
            << Narrow(w.caption);
        PostMessageW(GetDlgItem(window, 103), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(WaitForExit(setup), 0u);

    // Every file where its kind belongs, the same bytes as in the kit.
    std::vector<std::pair<std::wstring, std::wstring>> installed;  // (installed copy, kit file)
    for (const wchar_t* effect : kEffects64)
        for (const std::wstring& folder : {kHostFolder, kDefaultFolder})
            installed.push_back({Library(folder, effect), Library(kKit + L"\\x64", effect)});
    installed.push_back(
        {Library(kDefaultFolder32, L"Stereoizer"), Library(kKit + L"\\x86", L"Stereoizer")});
    installed.push_back({kCentralFolder + L"\\WKH64.pkc", kKit + L"\\x64\\WKH64.pkc"});
    installed.push_back({kCentralFolder + L"\\WKH.pkc", kKit + L"\\x86\\WKH.pkc"});
    for (const wchar_t* name : {L"Workhaven.dpm", L"Workhaven.dpm.rsr"})
        installed.push_back({kProToolsFolder + L"\\" + name, kKit + L"\\ProTools\\" + name});
    for (const auto& file : installed)
        EXPECT_TRUE(SameBytes(file.first, file.second)) << Narrow(file.first);
    EXPECT_TRUE(ScratchFolder::Exists(kKit + L"\\InstallLog.ixml"));

    // A host loads the effect from its own folder: Dual Compressor, fourth in the pack's help.
    UseInstalledEffect(Library(kHostFolder, L"Dual Compressor"), 5);

    // The launcher in the kit folder uninstalls: the installed files are gone, the other makers'
    // plug-ins stay, no folder is left behind, and the kit is as it was unpacked.
    EXPECT_EQ(WaitForExit(Start(kKit + L"\\SetupMateLauncher.exe", L"", L"C:\\")), 0u);
    EXPECT_TRUE(WaitUntilGone(kKit + L"\\InstallLog.ixml"));
    for (const auto& file : installed)
        EXPECT_FALSE(ScratchFolder::Exists(file.first)) << Narrow(file.first);
    const Listing after = Machine();
    EXPECT_TRUE(after == before) << "left behind:\n"
                                 << Difference(after, before) << "gone:\n"
                                 << Difference(before, after);
    Listing kitAfter;
    List(kKit, {}, kitAfter);
    EXPECT_TRUE(kitAfter == kit) << "added:\n"
                                 << Difference(kitAfter, kit) << "gone:\n"
                                 << Difference(kit, kitAfter);
}

}  // namespace
