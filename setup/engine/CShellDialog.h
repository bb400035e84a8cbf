#pragma once

#include "FolderPicker.h"

// The shell's folder browser (new, resizable style).
class CShellDialog : public FolderPicker {
public:
    // A missing or too small buffer, or no shell allocator, gives false at once. With an initial
    // folder, the browser's tree is expanded to it. When the browser fails to start for want of
    // COM, COM is initialised for the thread and the browser opened once more.
    bool BrowseForFolder(wchar_t* buffer, size_t bufferUnits, HWND owner, const wchar_t* title,
                         const wchar_t* initialFolder, bool allowNewFolder) override;
};
