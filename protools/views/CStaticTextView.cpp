/*
 * Draws a length-prefixed text of up to 255 characters in a view's frame, with the view's own
 * font, size, face and colour. ReadDescription fills in the text and the justification code.
 * DrawContents erases the background and calls DrawTextBody, which sets the view's colours and
 * style on the host, draws through DrawTextLines and then restores the host. SetText stores new
 * text and redraws it when the view has a port.
 */
#include "CStaticTextView.h"

#include <cstring>

#include "PlateColours.h"
#include "ViewDescription.h"

namespace {

// Text box justification codes.
constexpr int16_t kJustifyLeft = 0;
constexpr int16_t kJustifyCentre = 1;
constexpr int16_t kJustifyRight = -1;
constexpr int16_t kJustifySystem = -2;

constexpr RGBColor kDisabledTextColour{0, 0, 0xAAAA};

}  // namespace

CStaticTextView::CStaticTextView() = default;

bool CStaticTextView::WantsKeyFocus() {
    return false;
}

RGBColor CStaticTextView::GetForeColor() {
    CPlugInView* superview = GetSuperView();
    // Highlight colours apply only to a hilited view with a highlight state whose superview is
    // enabled or absent; an index outside 0 to 3 falls back to the inherited colour.
    if ((!superview || superview->IsEnabled()) && GetHighlightState() && IsHilited()) {
        int16_t colour = 0, value = 0;
        char text[256];
        GetHighlightInfo(colour, value, text);
        static const int16_t kSets[4] = {2, 5, 3, 6};  // red, blue, green, amber
        if (colour >= 0 && colour < 4) return GetPlateColourSet(kSets[colour])[4];
        return CCustomView::GetForeColor();
    }
    switch (GetPlateColourNumber()) {
        case 1:
            return kHiliteColour;
        case 4:
            return kDisabledTextColour;
        default:
            return CCustomView::GetForeColor();
    }
}

void CStaticTextView::DrawContents(const Rect& rect) {
    EraseBackground(rect);
    DrawTextBody(rect);
}

void CStaticTextView::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    while (!list.AtEnd()) {
        if (list.NextIs(kViewNodeString)) {
            const uint8_t* text = list.TakeString();
            // The length byte is at most 255, so the copy always fits the 256-byte buffer.
            std::memcpy(text_, text, size_t(text[0]) + 1);
            continue;
        }
        switch (list.TakeEnumeration()) {
            case kWordLeft:
                justification_ = kJustifySystem;
                break;
            case kWordRight:
                justification_ = kJustifyRight;
                break;
            case kWordCenter:
                justification_ = kJustifyCentre;
                break;
            case kWordDefault:
                justification_ = kJustifyLeft;
                break;
            default:
                CViewArgumentReader::Reject();
        }
    }
}

int16_t CStaticTextView::GetTextFont() {
    return 3;
}
int16_t CStaticTextView::GetTextSize() {
    return 9;
}
int16_t CStaticTextView::GetTextFace() {
    return 0;
}

void CStaticTextView::GetTextRect(Rect& rect) {
    rect.top += 3;
    rect.left += 1;
    rect.bottom -= 3;
    rect.right -= 3;
    // Example: a frame 0 to 30 high is inset to 3 to 27, height 24, so the shift is (24 - 11) / 2
    // + 1 = 7, giving 10 to 34, and the top is then raised to 8.
    int height = rect.bottom - rect.top;
    if (height > 11) {
        int shift = (height - 11) / 2 + 1;
        rect.top = int16_t(rect.top + shift);
        rect.bottom = int16_t(rect.bottom + shift);
    }
    rect.top -= 2;
}

void CStaticTextView::DrawTextBody(const Rect&) {
    IViewHost& host = ViewHost();
    // The update rectangle is not used: the whole frame inset by 3 is drawn.
    Rect box = ToolboxRect::Inset(GetFrame(), 3, 3);
    RGBColor savedFore = host.GetForeColor();
    RGBColor savedBack = host.GetBackColor();
    int16_t font, size, face;
    host.GetTextStyle(font, size, face);
    const int16_t mode = host.GetTextMode();
    host.SetForeColor(GetForeColor());
    host.SetBackColor(GetBackColor());
    host.SetTextStyle(GetTextFont(), GetTextSize(), GetTextFace());
    host.SetTextMode(1);
    DrawTextLines(text_ + 1, text_[0], box, justification_);
    host.SetTextStyle(font, size, face);
    host.SetTextMode(mode);
    host.SetForeColor(savedFore);
    host.SetBackColor(savedBack);
}

void CStaticTextView::DrawTextLines(const uint8_t* text, size_t length, const Rect& rect,
                                    int16_t justification) {
    IViewHost& host = ViewHost();
    int16_t ascent, descent, leading;
    host.GetFontInfo(ascent, descent, leading);
    const int lineHeight = ascent + descent + leading;
    if (rect.bottom - rect.top >= lineHeight) {
        host.TextBox(text, length, rect, justification);
        return;
    }
    // Too low for the text box: whole lines, each cut to the width, in the rectangle raised by 2.
    const int width = rect.right - rect.left;
    size_t start = 0;
    // Starting 2 above the top lets a slightly taller line fit: with a line height of 12, a
    // rectangle 10 high draws one line and one 9 high draws none.
    for (int top = rect.top - 2; start < length && top + lineHeight <= rect.bottom;
         top += lineHeight) {
        size_t end = start;
        while (end < length) {
            uint8_t c = text[end++];
            if (c == 13 || c == 10) break;
        }
        // Characters are dropped from the end until the line fits the width, but at least one is
        // always kept, even when it alone is wider.
        size_t count = end - start;
        while (count > 1 && host.TextWidth(text + start, count) > width) --count;
        const int textWidth = host.TextWidth(text + start, count);
        const int free = width - textWidth;
        int left = rect.left;
        // Right justification adds all the free width and centre adds half; any other code stays
        // at the left edge.
        if (justification == kJustifyRight)
            left += free;
        else if (justification == kJustifyCentre)
            left += free / 2;
        const int bottom = top + lineHeight;
        // Only the parts of the line's strip beside the text are erased.
        if (left > rect.left) host.EraseRect(ToolboxRect::Make(rect.left, top, left, bottom));
        if (left + textWidth < rect.right)
            host.EraseRect(ToolboxRect::Make(left + textWidth, top, rect.right, bottom));
        host.MoveTo(int16_t(left), int16_t(bottom - descent));
        host.DrawTextAtPen(text + start, count);
        start = end;
    }
}

void CStaticTextView::SetText(const uint8_t* text) {
    // A null text, or one equal to the current text in length and bytes, changes nothing.
    if (!text || std::memcmp(text, text_, size_t(text[0]) + 1) == 0) return;
    std::memcpy(text_, text, size_t(text[0]) + 1);
    if (!GetPort()) return;
    Rect frame = GetFrame();
    // The superview redraws the frame, so what lies behind the view is drawn too; a view without a
    // superview redraws itself.
    CPlugInView* owner = GetSuperView() ? GetSuperView() : this;
    Focus(nullptr);
    try {
        owner->Update(&frame);
    } catch (...) {
        Unfocus();
        throw;
    }
    Unfocus();
}
