/*
 * Draws a value as text over either a background bitmap or a filled back colour, with a frame for
 * the 3D styles. drawText holds the shared painting, and derived displays call it with their own
 * text.
 */
#include "CParamDisplay.h"

#include <cstdio>

#include "CBitmap.h"
#include "CDrawContext.h"

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, long style)
    : CControl(size), background_(background), style_(style) {
    if (background_) background_->remember();
    // Displays ignore the mouse unless a derived control turns it back on.
    setMouseEnabled(false);
}

CParamDisplay::~CParamDisplay() {
    if (background_) background_->forget();
}

void CParamDisplay::draw(CDrawContext* context) {
    char text[32];
    // The value gets two decimals, so 0.5 shows as "0.50". The 32-byte buffer truncates rather
    // than overflows.
    std::snprintf(text, sizeof text, "%2.2f", value_);
    drawText(context, text);
}

void CParamDisplay::drawText(CDrawContext* context, const char* text) {
    if (background_) {
        background_->draw(context, size_);  // the bitmap carries its own border
    } else {
        context->setFillColor(backColor_);
        context->fillRect(size_);
        // A frame is drawn only for a 3D style, and kNoFrame removes it even then.
        if (!(style_ & kNoFrame) && (style_ & (k3DIn | k3DOut))) {
            context->setFrameColor(frameColor_);
            context->drawRect(size_);
        }
    }
    if (!(style_ & kNoTextStyle)) {
        // The text box is inset 2 pixels on the left and right, so text does not touch the edges.
        CRect inner = size_;
        inner.left += 2;
        inner.right -= 2;
        context->setFont(font_, face_);
        context->setFontColor(fontColor_);
        context->drawString(text, inner, align_);
    }
    setDirty(false);
}
