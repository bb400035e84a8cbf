/*
 * Wraps the shell's folder browser. It fills the caller's buffer with the chosen folder's
 * file-system path and, when the browser fails to start, initialises COM for the thread and tries
 * once more.
 */
#include "CShellDialog.h"

#include <cderr.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

int CALLBACK ExpandToInitialFolder(HWND browser, UINT message, LPARAM, LPARAM data) {
    // data is the initial folder string that was passed as lParam.
    if (message == BFFM_INITIALIZED && data) SendMessageW(browser, BFFM_SETEXPANDED, TRUE, data);
    return 0;
}

}  // namespace

bool CShellDialog::BrowseForFolder(wchar_t* buffer, size_t bufferUnits, HWND owner,
                                   const wchar_t* title, const wchar_t* initialFolder,
                                   bool allowNewFolder) {
    if (!buffer || bufferUnits < kBufferUnits) return false;
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator) return false;
    // Cleared first so that the result reflects only what the browser or the copy below writes.
    buffer[0] = L'\0';

    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    // The browser writes the chosen item's display name here. It stays in the buffer when the item
    // has no file-system path.
    browse.pszDisplayName = buffer;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_NEWDIALOGSTYLE | BIF_SHAREABLE;
    if (!allowNewFolder) browse.ulFlags |= BIF_NONEWFOLDERBUTTON;
    if (initialFolder) {
        browse.lpfn = ExpandToInitialFolder;
        browse.lParam = reinterpret_cast<LPARAM>(initialFolder);
    }

    LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
    const DWORD error = CommDlgExtendedError();
    if (!chosen && (error == CDERR_DIALOGFAILURE || error == CDERR_INITIALIZATION)) {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        chosen = SHBrowseForFolderW(&browse);
        // COM is uninitialised only if this call initialised it.
        if (SUCCEEDED(com)) CoUninitialize();
    }
    if (chosen) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path))
            lstrcpynW(buffer, path, static_cast<int>(bufferUnits));
        // The item list belongs to the caller and is freed with the shell's allocator.
        allocator->Free(chosen);
    }
    allocator->Release();
    return buffer[0] != L'\0';
}
