/*
 * Hosts a GUI editor in a child window of the host's window. A window class is registered once, on
 * the library's module. Open creates the child below the host's controls and opens the editor in
 * it, while Close reverses that. The stored rectangle, filled by GetRect or SetRect, sizes the
 * child, and control values from index 2 upward reach the editor as parameters.
 */
#include "CCustomUI.h"

#include <windows.h>

#include "AudioEffect.h"
#include "ControlValueMapping.h"
#include "GUIEditor.h"
#include "NoUIProcess.h"
#include "PlugInModule.h"

namespace {

constexpr const char* kClassName = "Local";
constexpr int kChildTop = 80;  // the child stands below the host's own controls
// 0 means the class is not registered. Register and unregister calls turn on this value.
ATOM gClassAtom = 0;

LRESULT CALLBACK CustomUIWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE LibraryModule() {
    HINSTANCE module = static_cast<HINSTANCE>(GetPlugInModuleHandle());
    // Without a plug-in module handle, the class goes on the process's executable.
    return module ? module : GetModuleHandleA(nullptr);
}

}  // namespace

unsigned long InitCustomUIClass() {
    // Registration happens once. Later calls return the stored atom.
    if (gClassAtom) return gClassAtom;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = CustomUIWndProc;
    windowClass.hInstance = LibraryModule();
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // The class owns this brush; it is deleted when registration fails or on a successful
    // unregister.
    windowClass.hbrBackground = CreateSolidBrush(RGB(166, 166, 166));
    windowClass.lpszClassName = kClassName;
    gClassAtom = RegisterClassA(&windowClass);
    if (!gClassAtom) {
        DeleteObject(windowClass.hbrBackground);
        // On failure, the system error code is returned in place of an atom, and gClassAtom stays
        // 0 so a later call tries again.
        return GetLastError();
    }
    return gClassAtom;
}

void UnregisterCustomUIClass() {
    if (!gClassAtom) return;
    WNDCLASSA windowClass = {};
    HINSTANCE module = LibraryModule();
    // The brush is freed and the atom cleared only when unregistering succeeds; otherwise a later
    // call can try again.
    if (GetClassInfoA(module, kClassName, &windowClass) && UnregisterClassA(kClassName, module)) {
        DeleteObject(windowClass.hbrBackground);
        gClassAtom = 0;
    }
}

CCustomUI* CreateCustomUI(INoUIProcess* process, AudioEffect* effect) {
    return new CCustomUI(process, effect);
}

void InstallCustomUI() {
    SetCustomUIFactory([](INoUIProcess* process, AudioEffect* effect) -> ICustomUI* {
        return CreateCustomUI(process, effect);
    });
}

CCustomUI::CCustomUI(INoUIProcess* process, AudioEffect* effect)
    : ICustomUI(process),
      effect_(effect),
      editor_((InitCustomUIClass(), new CGUIEditor(effect, process))) {}

CCustomUI::~CCustomUI() {
    // A window left open would outlive its editor (and perhaps the library's window procedure).
    Close();
    // The effect outlives its custom UI when a view cannot be built; it must not reach the editor.
    if (effect_ && effect_->getEditor() == editor_) effect_->setEditor(nullptr);
    // The editor is deleted only after its window is closed and the effect no longer points to it.
    delete editor_;
    parent_ = nullptr;
    child_ = nullptr;
}

bool CCustomUI::Open(BridgeWindow parent, int16_t x, int16_t /*y*/) {
    parent_ = parent;
    if (!parent) return false;
    // A new port while a window is open: the editor moves to the new window, the old one goes.
    Close();
    // The child is placed at x and kChildTop, and the y argument is ignored. Its size comes from
    // the stored rectangle, so GetRect or SetRect should run first.
    HWND child = CreateWindowExA(0, kClassName, "CustomUI", WS_CHILD | WS_VISIBLE, x, kChildTop,
                                 right_ - left_, bottom_ - top_, parent, nullptr, nullptr, nullptr);
    if (!child) {
        parent_ = nullptr;
        // Failure throws the system error code as an unsigned long, after clearing parent_.
        throw static_cast<unsigned long>(GetLastError());
    }
    child_ = child;
    ShowWindow(child, SW_SHOWNORMAL);
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);
    // The editor opens last, on a child that is already shown and painted.
    editor_->open(child);
    return true;
}

bool CCustomUI::Close() {
    if (!child_) return false;
    editor_->close();
    // child_ is cleared even when DestroyWindow fails, so a second Close does nothing.
    bool destroyed = DestroyWindow(child_) != FALSE;
    child_ = nullptr;
    return destroyed;
}

int32_t CCustomUI::SetControlValue(int32_t index, int32_t value) {
    // Indices 0 and 1 are ignored. Index 2 maps to parameter 0, index 3 to parameter 1, and so on.
    if (index > 1) editor_->setParameter(index - 2, ControlValueToParameter(value));
    return 0;
}

void CCustomUI::Idle() {
    editor_->idle();
}

void CCustomUI::Draw(int16_t left, int16_t /*top*/, int16_t right, int16_t bottom) {
    // ERect's fields run top, left, bottom, right, as in SetRect. Top is fixed at 0, and the top
    // argument is ignored.
    ERect rect = {0, left, bottom, right};
    editor_->draw(&rect);
}

void CCustomUI::GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) {
    ERect* rect = nullptr;
    editor_->getRect(&rect);
    // When the editor leaves the pointer null, the last stored rectangle is reported unchanged.
    if (rect) {
        top_ = rect->top;
        left_ = rect->left;
        bottom_ = rect->bottom;
        right_ = rect->right;
    }
    *left = left_;
    *top = top_;
    *right = right_;
    *bottom = bottom_;
}

void CCustomUI::SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    top_ = top;
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    editor_->setRect(ERect{top, left, bottom, right});
}

// Every point maps to control index 2, which SetControlValue turns into parameter 0.
void CCustomUI::GetControlIndexFromPoint(int16_t /*x*/, int16_t /*y*/, int32_t* index) {
    *index = 2;
}
