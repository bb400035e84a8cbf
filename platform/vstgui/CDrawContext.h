// A drawing surface (a GDI device context) with the toolkit's colours and fonts.
#pragma once

#include <windows.h>

#include "GuiTypes.h"

class CBitmap;

class CDrawContext {
public:
    explicit CDrawContext(HDC dc);
    ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    HDC getHDC() const { return dc_; }

    void setFillColor(const CColor& c) { fill_ = c; }
    void setFrameColor(const CColor& c) { frame_ = c; }
    void setFontColor(const CColor& c) { fontColor_ = c; }
    void setFont(CFont font, long face = kNormalFace);

    void fillRect(const CRect& r);
    void drawRect(const CRect& r);  // one-pixel outline in the frame colour
    // Draws text clipped to r, vertically centred, in the current font and font colour.
    void drawString(const char* text, const CRect& r, CHoriTxtAlign align = kCenterText);

private:
    HDC dc_;
    int savedState_;
    CColor fill_ = kWhiteCColor;
    CColor frame_ = kBlackCColor;
    CColor fontColor_ = kBlackCColor;
    CFont font_ = kNormalFont;
    long face_ = kNormalFace;
};
