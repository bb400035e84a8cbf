#pragma once

#include "CShellDialog.h"
#include "MessageLoop.h"
#include "TDUnicodeStringList.h"
#include "WinListView.h"
#include "Window.h"

class TiXmlElement;

// The path confirmation window: one checked row per proposed target folder under a text from the
// description, "Add path", "OK" and "Cancel". Modal by its own message loop; it has no owner and
// no dialog template. The confirmed folders are the window's own entries of the checked rows.
class CInstallPathDialogHelper : public Window {
public:
    static constexpr int kTextId = 100;
    static constexpr int kListId = 101;
    static constexpr int kAddPathId = 102;
    static constexpr int kOkId = 103;
    static constexpr int kCancelId = 104;

    CInstallPathDialogHelper();
    // Hides and destroys the window.
    ~CInstallPathDialogHelper() override;

    using Window::Show;

    // Appends the proposed folders.
    void SetPaths(const TDUnicodeStringList& paths);
    // Shows the window and runs its loop; the folders the user kept and added, or an empty list
    // after "Cancel", the close box or a window that could not be created. dialog is the
    // description's "Dialog" element (null for none). The window stays until the object goes.
    TDUnicodeStringList Show(const TiXmlElement* dialog, HINSTANCE instance, HWND owner,
                             int iconId);
    // The folder browser used by "Add path" and double clicks (the shell's by default).
    void SetFolderPicker(FolderPicker& picker) { picker_ = &picker; }

    const wchar_t* GetWindowClassName() const override;
    DWORD GetWindowStyle() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreate() override;
    void OnDestroy() override;
    LRESULT OnCommand(int id, int code, HWND control) override;

    void Layout();
    void FillList(const TDUnicodeStringList& paths);
    void OnOK();
    void OnCancel();
    void BrowseAddItem();
    void BrowseReplaceItem(size_t index);
    void QuitLoop();

private:
    // The chosen folder, or empty when the picker failed, was cancelled or chose no file-system
    // folder.
    TDUnicodeString BrowseFolder();

    TDUnicodeStringList paths_;
    MessageLoop loop_;
    WinListView list_;
    const TiXmlElement* dialog_ = nullptr;
    // The folder of every row, in row order: what "OK" returns, whatever the control shows.
    TDUnicodeStringList rows_;
    CShellDialog shellDialog_;
    FolderPicker* picker_;
};
