/*
 * Base class for windows whose class is registered with SharedWindowProc. Create passes the object
 * as the creation parameter, and SharedWindowProc binds it to the window at WM_NCCREATE through
 * GWLP_USERDATA. After that, create, destroy and command messages go to the virtual handlers and
 * all other messages go to WindowProc. The window is unbound at WM_NCDESTROY or by Destroy, and
 * once unbound its messages go to DefWindowProcW. The helper methods do nothing, or return an
 * empty value, when the object holds no live window.
 */
#include "Window.h"

namespace {

// Null before WM_NCCREATE, after the window is unbound, or for windows not created with this
// object as their creation parameter.
Window* BoundWindow(HWND hwnd) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace

bool Window::RegisterWindowClass() {
    const wchar_t* className = GetWindowClassName();
    // The base class names no class, so a plain Window cannot register one.
    if (!className) return false;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SharedWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    // The result is ignored because registering an existing class fails; checking that the class
    // exists afterwards lets Create run again.
    RegisterClassExW(&windowClass);
    WNDCLASSEXW known = {};
    known.cbSize = sizeof(known);
    return GetClassInfoExW(windowClass.hInstance, className, &known) != 0;
}

bool Window::Create(HWND parent, int x, int y, int width, int height, const TDUnicodeString& title,
                    UINT menuId, bool skipRegister) {
    if (IsValid()) Destroy();
    if (!skipRegister && !RegisterWindowClass()) return false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HMENU menu = nullptr;
    // With skipRegister the menu id is never loaded as a menu.
    if (menuId != 0 && !skipRegister) menu = LoadMenuW(instance, MAKEINTRESOURCEW(menuId));
    // The handle is not stored from the return value: hwnd_ is set during WM_NCCREATE. A class
    // whose procedure is not SharedWindowProc leaves hwnd_ null, so Create then returns false.
    CreateWindowExW(GetWindowExStyle(), GetWindowClassName(),
                    title.GetBuffer() ? title.GetBuffer() : L"", GetWindowStyle(), x, y, width,
                    height, parent, menu, instance, this);
    return IsValid();
}

const wchar_t* Window::GetWindowClassName() const {
    return nullptr;
}

DWORD Window::GetWindowStyle() const {
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

DWORD Window::GetWindowExStyle() const {
    return 0;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(hwnd_, &paint);
            RECT client;
            GetClientRect(hwnd_, &client);
            // The whole client rectangle is filled, and BeginPaint's clipping limits drawing to
            // the invalid region.
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            EndPaint(hwnd_, &paint);
            return 1;
        }
        case WM_ERASEBKGND:
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void Window::OnCreate() {}

void Window::OnDestroy() {}

LRESULT Window::OnCommand(int, int, HWND) {
    return 0;
}

void Window::OnMenuCommand(int) {}

LRESULT CALLBACK Window::SharedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE arrives before WM_CREATE, so binding here lets the rest of creation reach the
    // object. Messages sent before it find no object and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Window*>(creation->lpCreateParams);
        if (window) {
            window->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
            // Creation continues only if this returns nonzero; the base WindowProc returns what
            // DefWindowProcW gives.
            return window->WindowProc(message, wParam, lParam);
        }
    }
    Window* window = BoundWindow(hwnd);
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            window->OnCreate();
            // Returning 0 lets creation go on.
            return 0;
        case WM_DESTROY:
            window->OnDestroy();
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_NCDESTROY: {
            const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
            // Once this runs, no message reaches the object, and IsValid is false because hwnd_ is
            // cleared.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            window->hwnd_ = nullptr;
            return result;
        }
        case WM_COMMAND:
            // A zero notification code with no control handle is a menu item, so item 101 calls
            // OnMenuCommand(101). A button click also has code 0 but carries the control handle,
            // so it goes to OnCommand, as do accelerators, which have code 1.
            if (HIWORD(wParam) == 0 && lParam == 0) {
                window->OnMenuCommand(LOWORD(wParam));
                return 0;
            }
            return window->OnCommand(LOWORD(wParam), HIWORD(wParam),
                                     reinterpret_cast<HWND>(lParam));
        default:
            return window->WindowProc(message, wParam, lParam);
    }
}

void Window::Destroy() {
    if (!IsValid()) return;
    OnDestroy();
    const HWND hwnd = hwnd_;
    // Unbinding first means the WM_DESTROY sent by DestroyWindow finds no object, so OnDestroy
    // runs once, from here.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
}

bool Window::IsValid() const {
    // IsWindow catches a handle destroyed elsewhere, which matters for windows never bound (such
    // as the list view), whose hwnd_ is not cleared at WM_NCDESTROY.
    return hwnd_ && IsWindow(hwnd_);
}

void Window::Show(bool show, bool update) {
    if (!IsValid()) return;
    ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    if (show && update) UpdateWindow(hwnd_);
}

void Window::SetFont(HFONT font, bool redraw) {
    if (font)
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? TRUE : FALSE, 0));
}

void Window::SetDefaultFont() {
    SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
}

void Window::SetIcon(HINSTANCE instance, int iconId) {
    if (!IsValid()) return;
    const HICON big =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    const HICON small = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

HWND Window::GetParentWindow() const {
    return IsValid() ? GetParent(hwnd_) : nullptr;
}

RECT Window::GetClientArea() const {
    RECT area = {};
    if (IsValid()) GetClientRect(hwnd_, &area);
    return area;
}

RECT Window::GetWindowArea() const {
    RECT area = {};
    if (IsValid()) GetWindowRect(hwnd_, &area);
    return area;
}

void Window::Move(int x, int y, int width, int height) {
    const HWND parent = GetParentWindow();
    if (!parent) return;
    RECT area = GetWindowArea();
    const int currentWidth = area.right - area.left;
    const int currentHeight = area.bottom - area.top;
    // For a 200 by 100 window, Move(10, 20, -1, 50) resizes it to 200 by 50.
    if (width == -1) width = currentWidth;
    if (height == -1) height = currentHeight;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // When the size is unchanged, only the position is set.
    if (width == currentWidth && height == currentHeight) flags |= SWP_NOSIZE;
    SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);
}

void Window::MoveTo(const RECT& area) {
    // For example, {10, 20, 110, 70} becomes Move(10, 20, 100, 50).
    Move(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

HWND Window::GetChild(int id) const {
    return IsValid() ? GetDlgItem(hwnd_, id) : nullptr;
}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Without a window every query reads 0, so a count, for example, reads as empty.
    return IsValid() ? SendMessageW(hwnd_, message, wParam, lParam) : 0;
}
