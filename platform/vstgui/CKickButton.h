// A push button: value 1 while pressed, 0 again on release.
//
// The bitmap holds two images of `heightOfOneImage` stacked vertically: released on top, pressed
// below. The listener hears the press (value 1) and a release inside the button (value 0); a
// release outside cancels the click: the value returns to 0 without a notice.
#pragma once

#include "CControl.h"

class CBitmap;

class CKickButton : public CControl {
public:
    CKickButton(const CRect& size, CControlListener* listener, long tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint());
    ~CKickButton() override;

    void draw(CDrawContext* context) override;
    bool onMouseDown(const CPoint& where, long buttons) override;
    void onMouseMoved(const CPoint& where, long buttons) override;
    void onMouseUp(const CPoint& where, long buttons) override;
    void onMouseCancelled() override;

private:
    CBitmap* background_;
    CCoord heightOfOneImage_;
    CPoint offset_;
    bool pressedInside_ = false;  // the visible state while the mouse is held
    bool tracking_ = false;
};
