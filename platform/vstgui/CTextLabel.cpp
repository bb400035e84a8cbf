/*
 * Draws a stored string through CParamDisplay::drawText instead of the formatted value.
 */
#include "CTextLabel.h"

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, long style)
    : CParamDisplay(size, background, style) {
    setText(text);
}

void CTextLabel::setText(const char* text) {
    // Null becomes an empty string, so getText never returns null.
    text_ = text ? text : "";
    setDirty();
}

void CTextLabel::draw(CDrawContext* context) {
    drawText(context, text_.c_str());
}
