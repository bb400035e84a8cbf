#pragma once

#include <windows.h>

#include <cstddef>

// Lets the user choose a folder. The confirmation window asks through this interface, so that a
// test can stand in for the shell's folder browser.
class FolderPicker {
public:
    // The smallest buffer a picker accepts, in units.
    static constexpr size_t kBufferUnits = MAX_PATH;

    virtual ~FolderPicker() = default;

    // buffer holds at least bufferUnits units; it receives the chosen folder's path (or, for an
    // item without a file-system path, its display name). True when the buffer is not empty.
    virtual bool BrowseForFolder(wchar_t* buffer, size_t bufferUnits, HWND owner,
                                 const wchar_t* title, const wchar_t* initialFolder,
                                 bool allowNewFolder) = 0;
};
