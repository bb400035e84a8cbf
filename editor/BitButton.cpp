/*
 * Implements a bitmap push button as a Win32 window class whose extra window bytes hold a pointer
 * to its CBitButton object. RegisterBitButtonClass must run before Create, because it records the
 * module that Create passes to CreateWindowExW. Create binds the object to the window and sizes
 * the window from the bitmap. BitButtonWndProc then drives a four-state mouse machine through
 * SetState, which repaints only on a change. Paint draws the bitmap frame that matches the state
 * and the enabled flag.
 */
#include "BitButton.h"

namespace {

const wchar_t kClassName[] = L"Tidemar BitButton";
HINSTANCE gModule = nullptr;
const COLORREF gFaceColour = GetSysColor(COLOR_BTNFACE);  // read once at library start-up

// Reads the pointer that Create stores at offset 0; it is null for messages that arrive before
// that store.
CBitButton* ButtonOf(HWND hwnd) {
    return reinterpret_cast<CBitButton*>(GetWindowLongPtrW(hwnd, 0));
}

}  // namespace

bool RegisterBitButtonClass(HINSTANCE module) {
    gModule = module;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BitButtonWndProc;
    // Room for exactly one object pointer at offset 0.
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // the face is painted whole
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(15));
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

bool CBitButton::Create(HWND parent, int id, HBITMAP bitmap, int x, int y) {
    state_ = kNormal;
    // The 10 by 10 size is temporary; it is replaced below by the bitmap's frame size.
    HWND created = CreateWindowExW(
        WS_EX_NOPARENTNOTIFY, kClassName, nullptr, WS_CHILD | WS_VISIBLE, x, y, 10, 10, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gModule, nullptr);
    if (!created) return false;
    parent_ = parent;
    id_ = id;
    bitmap_ = bitmap;
    button_ = GetDlgItem(parent, id);
    if (!button_) button_ = created;
    SetWindowLongPtrW(button_, 0, reinterpret_cast<LONG_PTR>(this));
    // Fallback size, used when there is no bitmap or GetObjectW fails.
    int width = 74, height = 32;
    BITMAP info;
    if (bitmap_ && GetObjectW(bitmap_, sizeof info, &info)) {
        width = info.bmWidth;
        // The bitmap stacks three equal frames vertically, so a 74 by 96 bitmap gives a 74 by 32
        // button.
        height = info.bmHeight / 3;
    }
    SetWindowPos(button_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // Cached for the hit tests in BitButtonWndProc and for the face fill in Paint.
    GetClientRect(button_, &client_);
    return true;
}

void CBitButton::SetState(State s) {
    if (s == state_) return;
    state_ = s;
    // No erase is requested, because Paint fills the whole client rectangle itself.
    InvalidateRect(button_, nullptr, FALSE);
}

void CBitButton::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button_, &ps);
    HBRUSH face = CreateSolidBrush(gFaceColour);
    FillRect(dc, &client_, face);
    DeleteObject(face);
    BITMAP info;
    if (bitmap_ && GetObjectW(bitmap_, sizeof info, &info)) {
        int frameHeight = info.bmHeight / 3;
        // Frame 2 for normal, 1 for hover or pressed-outside, and 0 for pressed or disabled,
        // counted from the top of the bitmap.
        int frame = 2;
        if (!enabled_ || state_ == kPressed)
            frame = 0;
        else if (state_ == kHover || state_ == kPressedOutside)
            frame = 1;
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, bitmap_);
        // AC_SRC_ALPHA blends with the bitmap's per-pixel alpha, so the face colour shows through
        // transparent pixels.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, info.bmWidth, frameHeight, src, 0, frame * frameHeight, info.bmWidth,
                   frameHeight, blend);
        // The original object is selected back before DeleteDC.
        SelectObject(src, old);
        DeleteDC(src);
    }
    EndPaint(button_, &ps);
}

LRESULT CALLBACK BitButtonWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CBitButton* b = ButtonOf(hwnd);
    if (!b) return DefWindowProcW(hwnd, msg, wp, lp);
    // The casts to short keep coordinates to the left or above negative while the mouse is
    // captured, so PtInRect rejects them.
    POINT p = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    switch (msg) {
        case WM_PAINT:
            b->Paint();
            return 0;
        case WM_LBUTTONDOWN:
            b->SetState(CBitButton::kPressed);
            // Capture makes the button-up and the moves arrive even when the cursor is outside the
            // button.
            SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP: {
            // The click counts only when the button is released over it.
            bool inside = PtInRect(&b->client_, p) != 0;
            if (b->state_ == CBitButton::kPressed && inside) {
                b->SetState(CBitButton::kHover);
                if (b->enabled_) PostMessageW(b->parent_, WM_COMMAND, MAKEWPARAM(b->id_, 0), 0);
            } else if (b->state_ == CBitButton::kPressed ||
                       b->state_ == CBitButton::kPressedOutside) {
                b->SetState(CBitButton::kNormal);
            }
            ReleaseCapture();
            return 0;
        }
        case WM_MOUSEMOVE: {
            bool inside = PtInRect(&b->client_, p) != 0;
            switch (b->state_) {
                case CBitButton::kNormal:
                    if (inside) {
                        b->SetState(CBitButton::kHover);
                        // Without capture, leaving is not reported by WM_MOUSEMOVE, so
                        // WM_MOUSELEAVE is requested once per hover.
                        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, hwnd, 0};
                        TrackMouseEvent(&tme);
                    }
                    break;
                case CBitButton::kHover:
                    if (!inside) b->SetState(CBitButton::kNormal);
                    break;
                case CBitButton::kPressed:
                    if (!inside) b->SetState(CBitButton::kPressedOutside);
                    break;
                case CBitButton::kPressedOutside:
                    if (inside) b->SetState(CBitButton::kPressed);
                    break;
            }
            return 0;
        }
        case WM_MOUSELEAVE:
            if (b->state_ == CBitButton::kHover) b->SetState(CBitButton::kNormal);
            return 0;
        case WM_CAPTURECHANGED:
            // Any loss of capture, including the ReleaseCapture above, returns the button to
            // normal.
            b->SetState(CBitButton::kNormal);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}
