#pragma once

#include <vector>

#include "TDUnicodeStringList.h"
#include "Window.h"

// The rows of a list view, each the cell texts in column order.
using RowList = std::vector<TDUnicodeStringList>;

// A report-style list view control with check boxes, full-row selection and grid lines, and no
// column header.
class WinListView : public Window {
public:
    // Creates the control as a visible child with the control id menuId; the title is not used.
    bool Create(HWND parent, int x, int y, int width, int height, const TDUnicodeString& title,
                UINT menuId, bool skipRegister = false) override;
    const wchar_t* GetWindowClassName() const override;

    void InsertColumn(int index, int width, const TDUnicodeString& title, bool leftAligned);
    void SetColumnWidth(int column, int width);
    void DeleteAllItems();
    size_t GetItemCount() const;
    // Column 0 with insert inserts a new row at row; otherwise sets an existing cell's text.
    void SetCell(const TDUnicodeString& text, size_t row, int column, bool insert);
    void InsertRow(const TDUnicodeStringList& cells, size_t index);
    void AppendRow(const TDUnicodeStringList& cells);
    // The cell's text as shown, at most 260 units; empty when it cannot be read.
    TDUnicodeString GetCell(size_t row, int column) const;
    TDUnicodeStringList GetRow(size_t row) const;
    void DeleteItem(size_t index);
    void SetCheck(size_t index, bool on);
    void SetCheckAll(bool on);
    bool IsChecked(size_t index) const;
    // The rows whose checked state differs from flag (with false: the checked rows), in order.
    RowList GetRowsByCheck(bool flag) const;
    // The indexes of the rows whose selected state differs from flag (with false: the selected).
    std::vector<size_t> GetSelectedIndexes(bool flag) const;

private:
    int columnCount_ = 0;
};
