/*
 * Keeps the library's pack-wide options in one function-local object: Init fills the help file
 * name, product title, logo bitmap and knob preference once. ShowOptionsDialog runs the modal
 * dialog through OptionsDialogProc, which finds the object again from the dialog's user data and
 * passes each message to HandleDialog. ShowHelp builds an HTML Help command line from the install
 * folder read from the registry.
 */
#include "PackOptions.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "SettingsStore.h"
#include "TDString.h"

const wchar_t kMakerWebAddress[] = L"https://www.tidemar.example/";

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 3;
// Computed during static initialisation of this library, before any dialog can show it.
const int gBuild = GetBuildNumber();

const char kNotice[] =
    "Copyright (c) Tidemar, Inc. All rights reserved.\n"
    "Click the logo to visit the Tidemar web site.";

enum {
    kDialogId = 1115,
    kLogoBitmap = 5237,
    kIdHelp = 9,
    kIdVersion = 2002,
    kIdNotice = 2023,
    kIdLogo = 2150,
    kIdKnobMode = 2230,
    kIdTitle = 2234,
};

// The default logo action; ShellExecuteW's result is dropped.
void ShellOpen(HWND parent, const wchar_t* address) {
    ShellExecuteW(parent, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Copies at most 259 characters and a terminator.
void CopyText(char (&out)[260], const char* text) {
    // A null text gives an empty string rather than a crash in strlen.
    size_t n = text ? std::strlen(text) : 0;
    if (n > 259) n = 259;
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}

}  // namespace

CPackOptions& GetPackOptions() {
    static CPackOptions options;
    return options;
}

const char* InstallPathValueName() {
#if defined(_WIN64) && !defined(TD_PROTOOLS_BUILD)
    return "Install Path 64";
#else
    return "Install Path";
#endif
}

void CPackOptions::Init(HINSTANCE module, const char* helpFileName, const char* productTitle) {
    // A module already stored marks Init as done, so only the first successful call has any
    // effect.
    if (module_) return;
    // The registry is read first: when memory runs out there, nothing is stored and a later call
    // starts again.
    bool vertical = GetSettingString("Common", "Knobs Drag Vertical").EqualsNoCase(TDString("yes"));
    module_ = module;
    knobsDragVertical_ = vertical;
    CopyText(helpFileName_, helpFileName);
    CopyText(productTitle_, productTitle);
    // A missing resource leaves logo_ null, which is then what the logo button is created with.
    logo_ = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kLogoBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    RegisterBitButtonClass(module);
}

void CPackOptions::SetKnobsDragVertical(bool on) {
    knobsDragVertical_ = on;
    SetSetting("Common", "Knobs Drag Vertical", on ? "yes" : "no");
}

long CPackOptions::ShowOptionsDialog(HWND parent) {
    // Guards against a second dialog while one is open, for example from another editor of the
    // same library.
    if (dialogShowing_) return 1;
    dialogShowing_ = true;
    RegisterBitButtonClass(module_);
    INT_PTR result =
        DialogBoxParamW(module_, MAKEINTRESOURCEW(kDialogId), parent,
                        &CPackOptions::OptionsDialogProc, reinterpret_cast<LPARAM>(this));
    dialogShowing_ = false;
    return static_cast<long>(result);
}

long CPackOptions::ShowHelp(HWND parent, int mapId) {
    char folder[kMaxPathChars];
    if (!GetSetting(productTitle_, InstallPathValueName(), folder, sizeof folder)) return 0;
    size_t n = std::strlen(folder);
    // A separator is added only when the folder does not already end in a backslash; an empty
    // folder gets none, so the path is the bare file name.
    const char* separator = (n > 0 && folder[n - 1] != '\\') ? "\\" : "";
    char path[kMaxPathChars];
    if (!FormatMaxPath(path, "%s%s%s", folder, separator, helpFileName_)) return 0;
    char arguments[kMaxPathChars + 32];
    // For folder "Folder", file "Help.chm" and mapId 5 this gives "-mapid 5
    // ms-its:Folder\Help.chm"; a truncated result returns 0.
    int length = std::snprintf(arguments, sizeof arguments, "-mapid %d ms-its:%s", mapId, path);
    if (length < 0 || static_cast<size_t>(length) >= sizeof arguments) return 0;
    HINSTANCE result = ShellExecuteA(parent, "open", "hh", arguments, nullptr, SW_SHOWNORMAL);
    return static_cast<long>(reinterpret_cast<INT_PTR>(result));
}

INT_PTR CALLBACK CPackOptions::OptionsDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    // Messages that arrive before WM_INITDIALOG find no stored object and return FALSE, so they
    // get default handling.
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lp);
    auto* self = reinterpret_cast<CPackOptions*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->HandleDialog(dialog, msg, wp) : FALSE;
}

INT_PTR CPackOptions::HandleDialog(HWND dialog, UINT msg, WPARAM wp) {
    switch (msg) {
        case WM_INITDIALOG: {
            RECT logo = {35, 42, 0, 0};
            // Converts the logo position from dialog units to pixels; only left and top are used.
            MapDialogRect(dialog, &logo);
            logoButton_.Create(dialog, kIdLogo, logo_, logo.left, logo.top);
            CheckDlgButton(dialog, kIdKnobMode, knobsDragVertical_ ? BST_CHECKED : BST_UNCHECKED);
            SetDlgItemTextA(dialog, kIdTitle, productTitle_);
            SetWindowTextA(dialog, productTitle_);
            char version[64];
            std::snprintf(version, sizeof version, "Version %d.%d Build %d", kVersionMajor,
                          kVersionMinor, gBuild);
            SetDlgItemTextA(dialog, kIdVersion, version);
            SetDlgItemTextA(dialog, kIdNotice, kNotice);
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case IDOK:
                    // The preference is stored, and written to the registry, only on OK; Cancel
                    // keeps the old value.
                    SetKnobsDragVertical(IsDlgButtonChecked(dialog, kIdKnobMode) == BST_CHECKED);
                    EndDialog(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                case kIdHelp:
                    ShowHelp(dialog, 300);
                    return TRUE;
                case kIdLogo:
                    (webOpener_ ? webOpener_ : ShellOpen)(dialog, kMakerWebAddress);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
