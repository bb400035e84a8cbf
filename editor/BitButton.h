// A push button window that shows one of three frames of a bitmap (normal, hover, pressed) and
// posts WM_COMMAND (control id, lParam 0) to its parent when clicked.
#pragma once

#include <windows.h>

// Registers the window class "Tidemar BitButton" for module; a repeated registration fails
// harmlessly.
bool RegisterBitButtonClass(HINSTANCE module);
LRESULT CALLBACK BitButtonWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

class CBitButton {
public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kPressedOutside = 3 };

    // Creates the button window at (x, y) in parent and binds this object to it.
    bool Create(HWND parent, int id, HBITMAP bitmap, int x, int y);

private:
    friend LRESULT CALLBACK BitButtonWndProc(HWND, UINT, WPARAM, LPARAM);
    void Paint();
    void SetState(State s);

    HWND parent_ = nullptr;
    int id_ = 0;
    HBITMAP bitmap_ = nullptr;
    HWND button_ = nullptr;
    RECT client_ = {};
    State state_ = kNormal;
    bool enabled_ = true;
};
