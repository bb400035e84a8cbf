/*
 * Runs the editor window: a child window of a class registered by the first frame and unregistered
 * with the last, whose procedure finds its CFrame through GWLP_USERDATA set at WM_NCCREATE. A
 * press goes to the topmost enabled view under the pointer; a view that accepts it becomes
 * mouseView_, gets the captured moves and the release, and is cancelled when capture goes
 * elsewhere. Each call into a view runs inside survives(), because a listener may delete the
 * frame, and then idle repaints dirty views. Painting draws into an off-screen 32-bit buffer
 * copied to the screen in one step.
 */
#include "CFrame.h"

#include "CDrawContext.h"
#include "CView.h"
#include "ToolkitModule.h"

namespace {

const wchar_t kFrameClass[] = L"Tidemar Editor Frame";
int gFrames = 0;  // frames alive; the window class is registered while there are any

bool RegisterFrameClass(WNDPROC proc) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // A class already registered by a living frame is reused.
    if (GetClassInfoExW(GetToolkitModule(), kFrameClass, &wc)) return true;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetToolkitModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kFrameClass;
    return RegisterClassExW(&wc) != 0;
}

// Alt is not in the message's key bits, so it is read from the keyboard state.
long ButtonsOf(WPARAM wp) {
    long b = 0;
    if (wp & MK_LBUTTON) b |= kLButton;
    if (wp & MK_MBUTTON) b |= kMButton;
    if (wp & MK_RBUTTON) b |= kRButton;
    if (wp & MK_SHIFT) b |= kShift;
    if (wp & MK_CONTROL) b |= kControl;
    if (GetKeyState(VK_MENU) < 0) b |= kAlt;
    return b;
}

CPoint PointOf(LPARAM lp) {
    // The short casts keep negative coordinates, as when the captured pointer moves left of or
    // above the window.
    return CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
}

}  // namespace

CFrame::CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor)
    : size_(size), editor_(editor) {
    // Counted before creation so the destructor's decrement balances even when registration or
    // creation fails.
    ++gFrames;
    if (RegisterFrameClass(&CFrame::WndProc)) {
        // this goes in as the creation parameter; WndProc stores it and sets window_ during
        // WM_NCCREATE.
        window_ =
            CreateWindowExW(0, kFrameClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, size.left,
                            size.top, size.width(), size.height(), static_cast<HWND>(systemWindow),
                            nullptr, GetToolkitModule(), this);
    }
}

CFrame::~CFrame() {
    // Tells any running survives() call that the frame is gone.
    if (deathWatch_) *deathWatch_ = true;
    if (window_) {
        // With the pointer cleared, messages sent during destruction go to DefWindowProcW instead
        // of this frame.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        if (GetCapture() == window_) ReleaseCapture();
        DestroyWindow(window_);
    }
    for (CView* v : views_) delete v;
    // No class of this module outlives its last frame: the library may be unloaded next.
    if (--gFrames == 0) UnregisterClassW(kFrameClass, GetToolkitModule());
}

bool CFrame::addView(CView* view) {
    if (!view) return false;
    try {
        views_.push_back(view);
    } catch (...) {
        delete view;  // owned from the call on, also when it fails
        throw;
    }
    // Marked dirty so the next idle paints it.
    view->setFrame(this);
    view->setDirty();
    return true;
}

CView* CFrame::getView(long index) const {
    return index >= 0 && index < getNbViews() ? views_[static_cast<size_t>(index)] : nullptr;
}

void CFrame::setBackgroundColor(const CColor& c) {
    background_ = c;
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

bool CFrame::anyDirty() const {
    for (CView* v : views_)
        if (v->isDirty()) return true;
    return false;
}

void CFrame::idle() {
    if (anyDirty()) redraw();
}

void CFrame::redraw() {
    if (!window_) return;
    // UpdateWindow sends WM_PAINT at once, so the repaint is done before returning.
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

void CFrame::drawAll(CDrawContext* context) {
    context->setFillColor(background_);
    // Frame coordinates start at 0,0 whatever the frame's position in its parent.
    context->fillRect(CRect(0, 0, size_.width(), size_.height()));
    for (CView* v : views_) {
        v->draw(context);
        // Cleared after drawing so idle does not repaint the same view again.
        v->setDirty(false);
    }
}

void CFrame::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(window_, &ps);
    int w = size_.width(), h = size_.height();
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes a top-down buffer, row 0 at the top.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP buffer =
        w > 0 && h > 0 ? CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (buffer) {
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, buffer);
        {
            // Scoped so the context restores the DC before the copy.
            CDrawContext context(mem);
            drawAll(&context);
        }
        // Pending GDI drawing must reach the buffer before it is copied.
        GdiFlush();
        BitBlt(screen, 0, 0, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(buffer);
    }
    EndPaint(window_, &ps);
}

CView* CFrame::viewAt(const CPoint& where) const {
    // Searched from the back because later views lie on top.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if ((*it)->getMouseEnabled() && (*it)->getViewSize().pointInside(where)) return *it;
    return nullptr;
}

LRESULT CALLBACK CFrame::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* frame = reinterpret_cast<CFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Before WM_NCCREATE, and after the destructor clears the pointer, messages get default
    // handling; at WM_NCCREATE window_ is still null, so it is set here.
    if (!frame || !frame->window_) {
        if (frame && msg == WM_NCCREATE)
            frame->window_ = hwnd;
        else
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
    // No exception may leave a window procedure: Windows' own frames lie above it.
    try {
        return frame->handle(msg, wp, lp);
    } catch (...) {
        return 0;
    }
}

template <class Call>
bool CFrame::survives(Call call) {
    bool dead = false;
    // The enclosing call's flag is saved and restored only if the frame lives, since after
    // deletion deathWatch_ is no longer there to write. E.g. a move nested in a modal loop inside
    // a press: deletion sets the inner flag, the inner call sets the outer one, and both return
    // false.
    bool* outer = deathWatch_;
    deathWatch_ = &dead;
    call();
    if (dead) {
        if (outer) *outer = true;  // tell the calls this one is nested in
        return false;
    }
    deathWatch_ = outer;
    return true;
}

LRESULT CFrame::handle(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = window_;
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Erasing is skipped because painting covers the whole window.
            return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // A further press while a view holds the mouse is ignored.
            if (mouseView_) return 0;
            CView* v = viewAt(PointOf(lp));
            if (!v) return 0;
            bool track = false;
            if (!survives([&] { track = v->onMouseDown(PointOf(lp), ButtonsOf(wp)); })) return 0;
            // Only a view that accepts the press gets the capture and the later moves.
            if (track) {
                mouseView_ = v;
                SetCapture(hwnd);
            }
            idle();
            return 0;
        }
        case WM_MOUSEMOVE:
            if (mouseView_) {
                CView* v = mouseView_;
                if (!survives([&] { v->onMouseMoved(PointOf(lp), ButtonsOf(wp)); })) return 0;
                idle();
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (mouseView_) {
                CView* v = mouseView_;
                // Cleared before ReleaseCapture so the resulting WM_CAPTURECHANGED finds no view
                // and does not cancel the gesture being ended.
                mouseView_ = nullptr;
                ReleaseCapture();
                if (!survives([&] { v->onMouseUp(PointOf(lp), ButtonsOf(wp)); })) return 0;
                idle();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window gaining capture; capture moving to this window itself cancels
            // nothing.
            if (mouseView_ && reinterpret_cast<HWND>(lp) != hwnd) {
                CView* v = mouseView_;
                mouseView_ = nullptr;
                if (!survives([&] { v->onMouseCancelled(); })) return 0;
                idle();
            }
            return 0;
        case WM_MOUSEWHEEL: {
            // Wheel messages carry screen coordinates, hence the conversion.
            POINT p = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            ScreenToClient(hwnd, &p);
            CView* v = viewAt(CPoint(p.x, p.y));
            // With no view under the pointer the message goes to DefWindowProcW, which passes it
            // on to the parent.
            if (!v) break;
            // One notch of 120 gives 1.0; -240 gives -2.0.
            float distance = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wp)) / WHEEL_DELTA;
            long buttons = ButtonsOf(GET_KEYSTATE_WPARAM(wp));
            if (!survives([&] { v->onWheel(CPoint(p.x, p.y), distance, buttons); })) return 0;
            idle();
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
