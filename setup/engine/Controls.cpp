/*
 * Creates the confirmation window's child controls through one helper. The helper gives each
 * control its control ID and the stock default GUI font. The file also resolves instance handles
 * and computes centred window rectangles.
 */
#include "Controls.h"

#include "WinListView.h"

namespace {

HWND CreateChild(HINSTANCE instance, HWND parent, int id, const wchar_t* className,
                 const TDUnicodeString& text, const RECT& area, DWORD style) {
    // A null text buffer becomes empty text. For a child window, the HMENU argument carries the
    // control ID.
    const HWND control = CreateWindowExW(
        0, className, text.GetBuffer() ? text.GetBuffer() : L"", WS_CHILD | WS_VISIBLE | style,
        area.left, area.top, area.right - area.left, area.bottom - area.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ResolveInstance(instance), nullptr);
    if (control)
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

}  // namespace

HWND CreateStaticControl(HINSTANCE instance, HWND parent, int id, const TDUnicodeString& text,
                         const RECT& area, DWORD extraStyle) {
    return CreateChild(instance, parent, id, L"STATIC", text, area, extraStyle);
}

HWND CreateButtonControl(HINSTANCE instance, HWND parent, int id, const TDUnicodeString& text,
                         const RECT& area) {
    return CreateChild(instance, parent, id, L"BUTTON", text, area, BS_PUSHBUTTON);
}

// The instance is not used; the list view creates itself in the parent.
bool CreateListViewControl(HINSTANCE, HWND parent, int id, const RECT& area, WinListView& list) {
    if (!list.Create(parent, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     TDUnicodeString(), static_cast<UINT>(id)))
        return false;
    list.SetDefaultFont();
    return true;
}

HINSTANCE ResolveInstance(HINSTANCE instance) {
    return instance ? instance : GetModuleHandleW(nullptr);
}

RECT CenterRect(HWND owner, int width, int height) {
    RECT around = {};
    if (owner)
        GetWindowRect(owner, &around);
    else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0))
        around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // With a work area of 0, 0, 1920, 1040 and a 600 by 400 window, x is 660 and y is 320.
    const int x = (around.left + around.right - width) / 2;
    const int y = (around.top + around.bottom - height) / 2;
    return {x, y, x + width, y + height};
}
