// The editor's window: a child of the host's window that owns and shows a list of views.
//
// Views added later are drawn later and so lie on top; the mouse goes to the topmost
// mouse-enabled view under the pointer. Drawing is double-buffered and happens on WM_PAINT;
// idle() repaints when a view was marked dirty.
#pragma once

#include <windows.h>

#include <vector>

#include "GuiTypes.h"

class AEffGUIEditor;
class CDrawContext;
class CView;

class CFrame {
public:
    CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor);
    ~CFrame();  // deletes every view and the window
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

    bool addView(CView* view);  // takes ownership (deletes the view when adding it fails)
    long getNbViews() const { return static_cast<long>(views_.size()); }
    CView* getView(long index) const;

    void setBackgroundColor(const CColor& c);

    HWND getSystemWindow() const { return window_; }
    AEffGUIEditor* getEditor() const { return editor_; }

    void idle();    // repaints now when a view is dirty
    void redraw();  // repaints everything now
    // Draws the background and every view into `context` (frame coordinates).
    void drawAll(CDrawContext* context);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    // Runs a call into a view, which may end in this frame's deletion (a listener closing the
    // editor, also inside a modal loop); false when the frame died meanwhile.
    template <class Call>
    bool survives(Call call);
    void paint();
    CView* viewAt(const CPoint& where) const;
    bool anyDirty() const;

    CRect size_;
    AEffGUIEditor* editor_;
    HWND window_ = nullptr;
    std::vector<CView*> views_;
    CColor background_ = kGreyCColor;
    CView* mouseView_ = nullptr;  // the view that holds the mouse
    bool* deathWatch_ = nullptr;  // the innermost running survives() call's flag
};
