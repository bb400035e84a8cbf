/*
 * Runs a window that lists proposed install folders as checked rows and returns the folders the
 * user keeps. Show creates the window, whose OnCreate builds the text, list and buttons from the
 * description. Show then fills the list from paths_ and runs the window's own message loop until
 * OK, Cancel, the close box or destruction quits it. paths_ holds the proposals going in and the
 * result coming out. rows_ mirrors the list row by row, so that OK reads the folders from it. "Add
 * path" and double clicks browse through the picker and append or replace a row.
 */
#include "CInstallPathDialogHelper.h"

#include <commctrl.h>

#include "Controls.h"
#include "XmlFile.h"

namespace {

// The window's starting size. The minimums bound resizing through WM_GETMINMAXINFO.
const int kWidth = 600;
const int kHeight = 400;
const int kMinimumWidth = 350;
const int kMinimumHeight = 250;

}  // namespace

// The picker defaults to the object's own shell dialog until SetFolderPicker replaces it.
CInstallPathDialogHelper::CInstallPathDialogHelper() : picker_(&shellDialog_) {}

CInstallPathDialogHelper::~CInstallPathDialogHelper() {
    Window::Show(false, false);
    Destroy();
}

void CInstallPathDialogHelper::SetPaths(const TDUnicodeStringList& paths) {
    // Appends, so repeated calls add up. It must come before Show, which reads paths_ both for the
    // text and for the rows.
    paths_.Append(paths);
}

TDUnicodeStringList CInstallPathDialogHelper::Show(const TiXmlElement* dialog, HINSTANCE instance,
                                                   HWND owner, int iconId) {
    dialog_ = dialog;
    // dialog_ is set before Create because OnCreate reads it for the main text.
    const RECT area = CenterRect(owner, kWidth, kHeight);
    const TDUnicodeString title = ChildText(dialog_, "Caption");
    if (!Create(owner, area.left, area.top, kWidth, kHeight, title, 0, false))
        return TDUnicodeStringList();
    SetIcon(ResolveInstance(instance), iconId);
    FillList(TDUnicodeStringList(paths_));
    Window::Show(true, true);
    // Blocks until QuitLoop. By then paths_ holds the checked folders after OK and is empty
    // otherwise.
    loop_.Run();
    return paths_;
}

const wchar_t* CInstallPathDialogHelper::GetWindowClassName() const {
    return L"TDSMPathConfirmWndClass";
}

DWORD CInstallPathDialogHelper::GetWindowStyle() const {
    // The window keeps the base style without a minimize box.
    return Window::GetWindowStyle() & ~WS_MINIMIZEBOX;
}

LRESULT CInstallPathDialogHelper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            Layout();
            return 0;
        case WM_CLOSE:
            OnCancel();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinimumWidth;
            info->ptMinTrackSize.y = kMinimumHeight;
            return 0;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // Only the list's notifications are handled here; all others go to the base window
            // procedure.
            if (header->idFrom != static_cast<UINT_PTR>(kListId)) break;
            if (header->code == NM_DBLCLK) {
                const std::vector<size_t> selected = list_.GetSelectedIndexes(false);
                // A double click with nothing selected adds a new row; with a selection, it
                // replaces the first selected row.
                if (selected.empty())
                    BrowseAddItem();
                else
                    BrowseReplaceItem(selected.front());
            }
            return 0;
        }
        default:
            break;
    }
    return Window::WindowProc(message, wParam, lParam);
}

void CInstallPathDialogHelper::OnCreate() {
    SetDefaultFont();
    const HINSTANCE instance = ResolveInstance(nullptr);
    // The wording for an empty list is used when no folders were proposed.
    const TDUnicodeString text =
        ChildText(dialog_, paths_.IsEmpty() ? "MainTextEmpty" : "MainText");
    // The controls start with an empty rectangle, and Layout places them at the end of OnCreate.
    const RECT none = {};
    CreateStaticControl(instance, hwnd_, kTextId, text, none, SS_LEFT);
    if (CreateListViewControl(instance, hwnd_, kListId, none, list_)) {
        const RECT client = list_.GetClientArea();
        // A provisional column width; Layout resets it to the list's full client width.
        list_.InsertColumn(0, client.right - 20, TDUnicodeString(L"Path"), true);
    }
    CreateButtonControl(instance, hwnd_, kAddPathId, TDUnicodeString(L"Add path"), none);
    CreateButtonControl(instance, hwnd_, kOkId, TDUnicodeString(L"OK"), none);
    CreateButtonControl(instance, hwnd_, kCancelId, TDUnicodeString(L"Cancel"), none);
    Layout();
}

void CInstallPathDialogHelper::Layout() {
    const RECT client = GetClientArea();
    // The client area starts at 0,0, so right and bottom are its width and height.
    const int w = client.right;
    const int h = client.bottom;
    struct Place {
        int id, x, y, width, height;
    };
    // With a client of 500 by 300, the list is 480 by 150 at y 60, "Add path" sits at y 218, OK at
    // (410, 268) and Cancel at (322, 268), 8 pixels to its left.
    const Place places[] = {
        {kTextId, 10, 10, w - 20, 40},        {kListId, 10, 60, w - 20, h - 150},
        {kAddPathId, 10, h - 82, 120, 24},    {kOkId, w - 90, h - 32, 80, 24},
        {kCancelId, w - 178, h - 32, 80, 24},
    };
    for (const Place& place : places) {
        const HWND child = GetChild(place.id);
        // A control that failed to create has no child window and is skipped.
        if (child)
            SetWindowPos(child, nullptr, place.x, place.y, place.width, place.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (list_.IsValid()) list_.SetColumnWidth(0, list_.GetClientArea().right);
}

void CInstallPathDialogHelper::FillList(const TDUnicodeStringList& paths) {
    // The control and rows_ are cleared together so that row n of one stays row n of the other.
    list_.DeleteAllItems();
    rows_.clear();
    for (const TDUnicodeString& path : paths) {
        TDUnicodeStringList cells;
        cells.Add(path);
        list_.AppendRow(cells);
        rows_.Add(path);
    }
    // Every proposed row starts checked.
    list_.SetCheckAll(true);
}

void CInstallPathDialogHelper::OnOK() {
    paths_.clear();
    const size_t count = list_.GetItemCount();
    // Bounded by both counts in case the control and rows_ ever differ in length.
    for (size_t row = 0; row < count && row < rows_.size(); ++row) {
        if (list_.IsChecked(row)) paths_.Add(rows_[row]);
    }
    QuitLoop();
}

void CInstallPathDialogHelper::OnCancel() {
    paths_.clear();
    QuitLoop();
}

void CInstallPathDialogHelper::BrowseAddItem() {
    const TDUnicodeString folder = BrowseFolder();
    // An empty result from the browser adds nothing.
    if (!folder.IsNotEmpty()) return;
    TDUnicodeStringList cells;
    cells.Add(folder);
    // The new row's index is the count before the append.
    const size_t row = list_.GetItemCount();
    list_.AppendRow(cells);
    rows_.Add(folder);
    list_.SetCheck(row, true);
}

void CInstallPathDialogHelper::BrowseReplaceItem(size_t index) {
    // An index beyond rows_ is ignored.
    if (index >= rows_.size()) return;
    const TDUnicodeString folder = BrowseFolder();
    if (!folder.IsNotEmpty()) return;
    list_.SetCell(folder, index, 0, false);
    rows_[index] = folder;
    list_.SetCheck(index, true);
}

TDUnicodeString CInstallPathDialogHelper::BrowseFolder() {
    wchar_t buffer[FolderPicker::kBufferUnits] = {};
    if (!picker_->BrowseForFolder(buffer, FolderPicker::kBufferUnits, hwnd_,
                                  L"Select extra folder to install", nullptr, true))
        return TDUnicodeString();
    // Forces a terminator even if the picker filled the whole buffer.
    buffer[FolderPicker::kBufferUnits - 1] = L'\0';
    const TDUnicodeString folder(buffer);
    // Items without a file-system path leave only their display name, which holds no backslash.
    return folder.Find(TDUnicodeString(L"\\"), 0) != npos ? folder : TDUnicodeString();
}

void CInstallPathDialogHelper::QuitLoop() {
    loop_.Quit(hwnd_);
}

void CInstallPathDialogHelper::OnDestroy() {
    // Destroying the window by any route also ends the loop, so Show cannot stay blocked.
    QuitLoop();
}

LRESULT CInstallPathDialogHelper::OnCommand(int id, int, HWND) {
    switch (id) {
        case kAddPathId:
            BrowseAddItem();
            break;
        case kOkId:
            OnOK();
            break;
        case kCancelId:
            OnCancel();
            break;
        default:
            break;
    }
    return 0;
}
