// Base of everything a frame shows: a rectangle that draws itself and may take the mouse.
//
// Mouse input is message-driven: the frame calls onMouseDown for the topmost view under the
// pointer; a view that answers true keeps the mouse (the frame captures it) and receives
// onMouseMoved and onMouseUp until the button is released, or onMouseCancelled when the capture
// is taken away.
#pragma once

#include <memory>

#include "GuiTypes.h"

class CDrawContext;
class CFrame;

class CView {
public:
    explicit CView(const CRect& size) : size_(size) {}
    virtual ~CView() { *alive_ = false; }
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual void draw(CDrawContext* context) = 0;

    virtual bool onMouseDown(const CPoint& where, long buttons) { return false; }
    virtual void onMouseMoved(const CPoint& where, long buttons) {}
    virtual void onMouseUp(const CPoint& where, long buttons) {}
    virtual void onMouseCancelled() {}
    virtual bool onWheel(const CPoint& where, float distance, long buttons) { return false; }

    const CRect& getViewSize() const { return size_; }

    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty = true) { dirty_ = dirty; }

    bool getMouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

    CFrame* getFrame() const { return frame_; }

    // Turns false when the view is deleted: code that runs a modal loop (a pop-up menu, a dialog),
    // during which the host may close the editor, checks it before touching the view again.
    std::shared_ptr<const bool> aliveToken() const { return alive_; }
    void setFrame(CFrame* frame) { frame_ = frame; }

protected:
    CRect size_;

private:
    CFrame* frame_ = nullptr;
    bool dirty_ = true;
    bool mouseEnabled_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
