// Shows a control value as text over a background bitmap or colour.
#pragma once

#include "CControl.h"

class CBitmap;

class CParamDisplay : public CControl {
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);
    ~CParamDisplay() override;

    void setFont(CFont font) {
        font_ = font;
        setDirty();
    }
    void setTxtFace(long face) {
        face_ = face;
        setDirty();
    }
    void setFontColor(const CColor& c) {
        fontColor_ = c;
        setDirty();
    }
    void setBackColor(const CColor& c) {
        backColor_ = c;
        setDirty();
    }
    void setFrameColor(const CColor& c) {
        frameColor_ = c;
        setDirty();
    }
    void setHoriAlign(CHoriTxtAlign align) {
        align_ = align;
        setDirty();
    }
    long getStyle() const { return style_; }

    // Background, then the value as "%2.2f".
    void draw(CDrawContext* context) override;

protected:
    // The background bitmap, else the back colour with a frame for the 3D styles; then `text` in
    // the display's font and colours.
    void drawText(CDrawContext* context, const char* text);

    CBitmap* background_;
    long style_;
    CFont font_ = kNormalFontSmall;
    long face_ = kNormalFace;
    CColor fontColor_ = kWhiteCColor;
    CColor backColor_ = kBlackCColor;
    CColor frameColor_ = kBlackCColor;
    CHoriTxtAlign align_ = kCenterText;
};
