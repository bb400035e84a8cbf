#pragma once

#include <windows.h>

#include "TDUnicodeString.h"

// A thin wrapper of one window. Every window created through Create shares one window procedure,
// which binds the window to its object on creation and routes messages to the virtual handlers.
// Copies share the handle; destroying a Window object never destroys its window.
class Window {
public:
    Window() = default;
    virtual ~Window() = default;

    // Registers the class named by GetWindowClassName (double clicks, redraw on resize, arrow
    // cursor); true when the class is known afterwards, so a second registration succeeds.
    virtual bool RegisterWindowClass();
    // Destroys a window the object still holds, registers the class unless skipRegister, loads the
    // menu menuId (unless skipRegister) and creates the window bound to this object.
    virtual bool Create(HWND parent, int x, int y, int width, int height,
                        const TDUnicodeString& title, UINT menuId, bool skipRegister);
    virtual const wchar_t* GetWindowClassName() const;
    virtual DWORD GetWindowStyle() const;
    virtual DWORD GetWindowExStyle() const;
    // Paint fills the client area with the button-face colour; erase-background erases nothing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnCreate();
    virtual void OnDestroy();
    virtual LRESULT OnCommand(int id, int code, HWND control);
    virtual void OnMenuCommand(int id);

    // OnDestroy, unbind, destroy the window and forget the handle.
    void Destroy();
    bool IsValid() const;
    void Show(bool show, bool update);
    void SetFont(HFONT font, bool redraw);
    void SetDefaultFont();
    // The icon group iconId as both the big and the small icon.
    void SetIcon(HINSTANCE instance, int iconId);
    HWND GetParentWindow() const;
    RECT GetClientArea() const;
    RECT GetWindowArea() const;
    // A width or height of -1 keeps the current one. Only child windows are moved.
    void Move(int x, int y, int width, int height);
    void MoveTo(const RECT& area);
    HWND GetChild(int id) const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND GetHwnd() const { return hwnd_; }

protected:
    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK SharedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
