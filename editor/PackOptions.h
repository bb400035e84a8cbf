// The pack-wide options of one library: help file and product title, the knob mouse-mode
// preference, the modal options dialog (resource 1115) and the help launcher.
#pragma once

#include <windows.h>

#include "BitButton.h"

// The maker's web site, opened by the dialog's logo button.
extern const wchar_t kMakerWebAddress[];

// Opens a web address for the options dialog's logo (ShellExecuteW "open" unless replaced).
using WebOpener = void (*)(HWND parent, const wchar_t* address);

class CPackOptions {
public:
    // Once per library: later calls do nothing.
    void Init(HINSTANCE module, const char* helpFileName, const char* productTitle);

    bool GetKnobsDragVertical() const { return knobsDragVertical_; }
    // Stores the preference and writes "yes" or "no" to the registry (current user).
    void SetKnobsDragVertical(bool on);

    // The modal options dialog: 1 after OK, 0 after Cancel, 1 at once when one is already open,
    // -1 when it cannot be shown.
    long ShowOptionsDialog(HWND parent);

    // Opens the help file in the HTML Help viewer at topic mapId; 0 when the pack's install folder
    // is not registered or the help path does not fit, else ShellExecuteA's result.
    long ShowHelp(HWND parent, int mapId);

    const char* GetHelpFileName() const { return helpFileName_; }
    const char* GetProductTitle() const { return productTitle_; }

    void SetWebOpener(WebOpener opener) { webOpener_ = opener; }

private:
    static INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR HandleDialog(HWND dialog, UINT msg, WPARAM wp);

    HINSTANCE module_ = nullptr;
    char helpFileName_[260] = {};
    char productTitle_[260] = {};
    bool knobsDragVertical_ = false;
    HBITMAP logo_ = nullptr;
    CBitButton logoButton_;
    bool dialogShowing_ = false;
    WebOpener webOpener_ = nullptr;
};

// The library's one pack-options object.
CPackOptions& GetPackOptions();

// The registry value of the pack's install folder in this build: "Install Path 64" in the 64-bit
// VST builds, "Install Path" in the 32-bit and the Pro Tools builds.
const char* InstallPathValueName();
