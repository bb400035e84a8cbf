/*
 * Draws through a GDI device context with the toolkit's current colours and font. The constructor
 * saves the DC's state and the destructor restores it, so objects and modes chosen while drawing
 * do not stay in the caller's DC. Fills and outlines create and delete a brush on each call; text
 * uses one of a table of fonts created on first use, chosen by font id and face bits.
 */
#include "CDrawContext.h"

#include <cstring>

namespace {

COLORREF ToColorRef(const CColor& c) {
    return RGB(c.red, c.green, c.blue);
}

// Pixel heights indexed by standard font id; the negative height passed to CreateFontW asks for
// character height rather than cell height.
const int kFontHeights[kNumStandardFonts] = {12, 18, 14, 12, 11, 10, 9, 13};

// Fonts live for the whole process: created on first use, one per id and face.
HFONT StandardFont(CFont font, long face) {
    static HFONT fonts[kNumStandardFonts][8] = {};
    // Out-of-range ids fall back to the normal font; the face keeps its low three bits, one slot
    // each for the eight combinations.
    int id = (font >= 0 && font < kNumStandardFonts) ? font : kNormalFont;
    int f = static_cast<int>(face & 7);
    if (!fonts[id][f]) {
        const wchar_t* name = id == kSymbolFont ? L"Symbol" : L"Arial";
        fonts[id][f] =
            CreateFontW(-kFontHeights[id], 0, 0, 0, (f & kBoldFace) ? FW_BOLD : FW_NORMAL,
                        (f & kItalicFace) != 0, (f & kUnderlineFace) != 0, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, name);
    }
    return fonts[id][f];
}

}  // namespace

CDrawContext::CDrawContext(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {}

CDrawContext::~CDrawContext() {
    RestoreDC(dc_, savedState_);
}

void CDrawContext::setFont(CFont font, long face) {
    font_ = font;
    face_ = face;
}

void CDrawContext::fillRect(const CRect& r) {
    HBRUSH brush = CreateSolidBrush(ToColorRef(fill_));
    RECT rc = {r.left, r.top, r.right, r.bottom};
    FillRect(dc_, &rc, brush);
    DeleteObject(brush);
}

void CDrawContext::drawRect(const CRect& r) {
    HBRUSH brush = CreateSolidBrush(ToColorRef(frame_));
    RECT rc = {r.left, r.top, r.right, r.bottom};
    FrameRect(dc_, &rc, brush);
    DeleteObject(brush);
}

void CDrawContext::drawString(const char* text, const CRect& r, CHoriTxtAlign align) {
    if (!text || !*text) return;
    HGDIOBJ old = SelectObject(dc_, StandardFont(font_, face_));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, ToColorRef(fontColor_));
    RECT rc = {r.left, r.top, r.right, r.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Any alignment other than left or right is centred.
    format |= align == kLeftText ? DT_LEFT : align == kRightText ? DT_RIGHT : DT_CENTER;
    DrawTextA(dc_, text, static_cast<int>(std::strlen(text)), &rc, format);
    // The previous font is put back so the cached font is not left selected in the caller's DC.
    SelectObject(dc_, old);
}
