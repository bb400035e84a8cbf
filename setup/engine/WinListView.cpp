/*
 * Wraps a Win32 list-view control in report mode, where each row is an item and each cell is a
 * subitem of that item. Create builds the control from the system class with no creation
 * parameter, so the shared window procedure never binds it, and every method drives it through
 * Send. InsertColumn counts the columns that were really inserted, and GetRow reads exactly that
 * many cells per row. Check boxes are state images: index 1 is unchecked and index 2 is checked.
 */
#include "WinListView.h"

#include <commctrl.h>

namespace {

// The most UTF-16 units GetCell returns; its buffer holds one more for the terminator.
const int kCellUnits = 260;

}  // namespace

bool WinListView::Create(HWND parent, int x, int y, int width, int height, const TDUnicodeString&,
                         UINT menuId, bool) {
    // Recreating replaces the old control and its rows, so the column count is reset below to keep
    // GetRow from reading columns that no longer exist.
    if (IsValid()) Destroy();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    // The list-view class must be registered before CreateWindowExW can create a WC_LISTVIEWW
    // window.
    InitCommonControlsEx(&controls);
    columnCount_ = 0;
    hwnd_ = CreateWindowExW(0, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS |
                                LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                            x, y, width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(menuId)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!IsValid()) return false;
    // The mask and the value are the same, so these bits are switched on and every other extended
    // style keeps its value.
    const DWORD extended =
        LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES;
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    return true;
}

const wchar_t* WinListView::GetWindowClassName() const {
    return WC_LISTVIEWW;
}

void WinListView::InsertColumn(int index, int width, const TDUnicodeString& title,
                               bool leftAligned) {
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = leftAligned ? LVCFMT_LEFT : LVCFMT_RIGHT;
    column.cx = width;
    if (title.IsNotEmpty()) {
        column.mask |= LVCF_TEXT;
        column.pszText = const_cast<wchar_t*>(title.GetBuffer());
    }
    // The insert returns -1 on failure, and only successful inserts are counted for GetRow.
    if (Send(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)) != -1) ++columnCount_;
}

void WinListView::SetColumnWidth(int column, int width) {
    Send(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
}

void WinListView::DeleteAllItems() {
    Send(LVM_DELETEALLITEMS);
}

size_t WinListView::GetItemCount() const {
    return static_cast<size_t>(Send(LVM_GETITEMCOUNT));
}

void WinListView::SetCell(const TDUnicodeString& text, size_t row, int column, bool insert) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.GetBuffer() ? text.GetBuffer() : L"");
    // A new row can only come from inserting its subitem 0; every other cell, or column 0 without
    // insert, sets text on a row that already exists.
    if (column == 0 && insert)
        Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    else
        Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void WinListView::InsertRow(const TDUnicodeStringList& cells, size_t index) {
    const size_t count = GetItemCount();
    // An index past the end appends, so with 3 rows an index of 10 becomes 3. An empty cell list
    // inserts no row at all.
    if (index > count) index = count;
    for (size_t column = 0; column < cells.size(); ++column)
        SetCell(cells[column], index, static_cast<int>(column), column == 0);
}

void WinListView::AppendRow(const TDUnicodeStringList& cells) {
    InsertRow(cells, GetItemCount());
}

TDUnicodeString WinListView::GetCell(size_t row, int column) const {
    wchar_t text[kCellUnits + 1] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = kCellUnits + 1;
    const LRESULT units = Send(LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    // Zero covers both an empty cell and a missing control, because Send returns 0 when there is
    // no window.
    if (units <= 0) return TDUnicodeString();
    return TDUnicodeString(
        text, static_cast<size_t>(units) < kCellUnits ? static_cast<size_t>(units) : kCellUnits);
}

TDUnicodeStringList WinListView::GetRow(size_t row) const {
    TDUnicodeStringList cells;
    // Each row has columnCount_ cells however many cells were given when it was inserted, and
    // cells that were never set read as empty.
    for (int column = 0; column < columnCount_; ++column) cells.Add(GetCell(row, column));
    return cells;
}

void WinListView::DeleteItem(size_t index) {
    // An index of GetItemCount or more is ignored.
    if (index < GetItemCount()) Send(LVM_DELETEITEM, index);
}

void WinListView::SetCheck(size_t index, bool on) {
    LVITEMW item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    Send(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

void WinListView::SetCheckAll(bool on) {
    for (size_t i = 0, count = GetItemCount(); i < count; ++i) SetCheck(i, on);
}

bool WinListView::IsChecked(size_t index) const {
    const LRESULT state = Send(LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK);
    // Shifting by 12 recovers the state image index, so both 0 (no image) and 1 read as unchecked.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

RowList WinListView::GetRowsByCheck(bool flag) const {
    RowList rows;
    for (size_t i = 0, count = GetItemCount(); i < count; ++i) {
        // The test is inverted: for rows checked yes, no, yes, a flag of false returns rows 0 and
        // 2.
        if (IsChecked(i) != flag) rows.push_back(GetRow(i));
    }
    return rows;
}

std::vector<size_t> WinListView::GetSelectedIndexes(bool flag) const {
    std::vector<size_t> indexes;
    for (size_t i = 0, count = GetItemCount(); i < count; ++i) {
        // Each row costs one message, so the cost grows with the row count.
        const bool selected = (Send(LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        if (selected != flag) indexes.push_back(i);
    }
    return indexes;
}
