// A knob drawn as one of `subPixmaps` frames of a vertical bitmap strip, frame 0 for the minimum.
//
// Mouse handling follows the toolkit's knob mode (AEffGUIEditor::getKnobMode): circular, where
// the value follows the pointer's angle around the knob's centre over a 270-degree sweep from
// bottom left (minimum) to bottom right (maximum); or linear, where dragging up raises and
// dragging down lowers the value (200 pixels for the whole range, ten times finer with shift).
#pragma once

#include "CControl.h"

class CBitmap;

class CAnimKnob : public CControl {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());
    ~CAnimKnob() override;

    void draw(CDrawContext* context) override;
    bool onMouseDown(const CPoint& where, long buttons) override;
    void onMouseMoved(const CPoint& where, long buttons) override;
    void onMouseUp(const CPoint& where, long buttons) override;
    void onMouseCancelled() override;
    bool onWheel(const CPoint& where, float distance, long buttons) override;

    // Value of a point in circular mode, or -1 for the knob's centre.
    float valueFromPoint(const CPoint& where) const;

private:
    void changeTo(float value);

    CBitmap* background_;
    long subPixmaps_;
    CCoord heightOfOneImage_;
    CPoint offset_;
    bool tracking_ = false;
    bool linear_ = false;
    CPoint start_;
    float startValue_ = 0.f;
};
