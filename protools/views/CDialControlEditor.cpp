/*
 * Draws a dial as an oval face inset 4 from the frame, with an indicator line whose ends
 * GetIndicator computes from the value. The last drawn ends are cached in inner_ and outer_, so
 * Refresh can erase only the old line, by redrawing it in the face colour, before drawing the new
 * one, and InvalidateValue can skip invalidating when nothing moved. TrackClick turns mouse
 * positions into values while the button is down, and GetForeColor picks the outline and indicator
 * colour from the highlight and the plate colour number.
 */
#include "CDialControlEditor.h"

#include <cmath>

#include "CControlView.h"
#include "PlateColours.h"
#include "ViewDescription.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr RGBColor kDialFace{0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kDisabledColour{0, 0, 0xAAAA};

}  // namespace

void CDialControlEditor::GetIndicator(int32_t value, Point& inner, Point& outer) {
    // The full value range maps to about -pi to pi, scaled by 0.8 when not cyclical. Subtracting
    // pi/2 puts value 0 at the top: cos 0 and sin -1 place the outer end at the face's top centre,
    // since v grows downward.
    double angle = double(value) / 2147483647.0 * kPi;
    if (!cyclical_) angle *= 0.8;
    if (reversed_) angle = -angle;
    angle -= kPi / 2.0;
    // The face is inset 8, so the outer end stops 4 pixels inside the drawn oval; the inner end
    // lies at a quarter of each radius.
    const Rect face = ToolboxRect::Inset(GetFrame(), 8, 8);
    const double cx = (face.left + face.right) / 2.0, cy = (face.top + face.bottom) / 2.0;
    const double rx = (face.right - face.left) / 2.0, ry = (face.bottom - face.top) / 2.0;
    const double c = std::cos(angle), s = std::sin(angle);
    // Point is {v, h}.
    outer = Point{int16_t(cy + ry * s), int16_t(cx + rx * c)};
    inner = Point{int16_t(cy + 0.25 * ry * s), int16_t(cx + 0.25 * rx * c)};
}

Point CDialControlEditor::GetValuePoint() {
    Point inner, outer;
    GetIndicator(GetValue(), inner, outer);
    return outer;
}

void CDialControlEditor::Offset(int16_t dh, int16_t dv) {
    CControlEditor::Offset(dh, dv);
    // The cached ends move with the view so that Refresh erases the line where it was actually
    // drawn.
    inner_ = Point{int16_t(inner_.v + dv), int16_t(inner_.h + dh)};
    outer_ = Point{int16_t(outer_.v + dv), int16_t(outer_.h + dh)};
}

RGBColor CDialControlEditor::GetForeColor() {
    // The highlight colour applies only while the editor is also hilited. kSets maps colours the
    // same way CCustomView's plate sets do, and colour 4 of the chosen set is used.
    if (GetHighlightState() && IsHilited()) {
        int16_t colour = 0, value = 0;
        char text[256];
        GetHighlightInfo(colour, value, text);
        static const int16_t kSets[4] = {2, 5, 3, 6};  // red, blue, green, amber
        if (colour >= 0 && colour < 4) return GetPlateColourSet(kSets[colour])[4];
        return CControlEditor::GetForeColor();
    }
    switch (GetPlateColourNumber()) {
        case 1:
            return kHiliteColour;
        case 4:
            return kDisabledColour;
        default:
            return CControlEditor::GetForeColor();
    }
}

void CDialControlEditor::DrawLine(Point inner, Point outer, const RGBColor& colour) {
    IViewHost& host = ViewHost();
    RGBColor saved = host.GetForeColor();
    // The pen is reset to 1 by 1 so the indicator is not drawn with DrawContents' 2-by-2 outline
    // pen.
    host.PenNormal();
    host.SetPenSize(1, 1);
    host.SetForeColor(colour);
    host.MoveTo(inner.h, inner.v);
    host.LineTo(outer.h, outer.v);
    host.SetForeColor(saved);
}

void CDialControlEditor::DrawIndicator(Point inner, Point outer) {
    DrawLine(inner, outer, GetForeColor());
}
void CDialControlEditor::EraseIndicator(Point inner, Point outer) {
    // Erasing means redrawing in kDialFace, the colour DrawContents fills the face with.
    DrawLine(inner, outer, kDialFace);
}

void CDialControlEditor::DrawContents(const Rect& rect) {
    IViewHost& host = ViewHost();
    EraseBackground(rect);
    const Rect oval = ToolboxRect::Inset(GetFrame(), 4, 4);
    RGBColor savedBack = host.GetBackColor();
    RGBColor savedFore = host.GetForeColor();
    host.SetBackColor(kDialFace);
    BeginBackground();
    host.EraseOval(oval);
    EndBackground();
    host.SetBackColor(savedBack);
    host.PenNormal();
    host.SetPenSize(2, 2);
    host.SetForeColor(GetForeColor());
    host.FrameOval(oval);
    host.SetForeColor(savedFore);
    host.PenNormal();
    // The ends are recomputed and cached on every full draw, so a later Refresh compares against
    // what is on screen.
    GetIndicator(GetValue(), inner_, outer_);
    DrawIndicator(inner_, outer_);
}

void CDialControlEditor::ReadDescription(ViewParseState& state) {
    CControlEditor::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    while (!list.AtEnd()) {
        switch (list.TakeEnumeration()) {
            case kWordReverse:
                reversed_ = true;
                break;
            case kWordCyclical:
                cyclical_ = true;
                break;
            default:
                CViewArgumentReader::Reject();
        }
    }
}

void CDialControlEditor::Refresh() {
    Point inner, outer;
    GetIndicator(GetValue(), inner, outer);
    // If the ends are unchanged, nothing is drawn. Without a port the cache is still updated.
    if (inner == inner_ && outer == outer_) return;
    Point oldInner = inner_, oldOuter = outer_;
    inner_ = inner;
    outer_ = outer;
    if (!GetPort()) return;
    Focus(nullptr);
    // Unfocus runs on both the normal and the throwing path.
    try {
        EraseIndicator(oldInner, oldOuter);
        DrawIndicator(inner, outer);
    } catch (...) {
        Unfocus();
        throw;
    }
    Unfocus();
}

void CDialControlEditor::InvalidateValue() {
    Point inner, outer;
    GetIndicator(GetValue(), inner, outer);
    if (inner != inner_ || outer != outer_) Invalidate();
}

void CDialControlEditor::TrackClick(const EventRecord& event, bool untracked) {
    IViewHost& host = ViewHost();
    Point last = event.where;
    // When tracked, last is shifted so that the first pass cannot match the mouse and sets a value
    // at once; untracked, nothing changes until the mouse moves.
    if (!untracked) last.h = int16_t(last.h - 1);
    SetHilite(true);
    CViewWatch watch(this);
    try {
        while (host.StillDown()) {
            // Changed runs on every pass, even while the mouse is still. After a Gone report the
            // loop returns without touching the editor.
            if (CControlView* view = GetControlView()) view->Changed(0);
            if (watch.Gone()) return;
            Point mouse = host.GetMouse();
            if (mouse == last) continue;
            last = mouse;
            int32_t angle = host.PointToAngle(GetFrame(), mouse);
            // Angles become -180 to 180, with the sign flipped when reversed. When not cyclical
            // they are scaled by 10/8, undoing the 0.8, and then clamped: 144 becomes 180.
            if (angle > 180) angle -= 360;
            if (reversed_) angle = -angle;
            if (!cyclical_) angle = angle * 10 / 8;
            if (angle > 180) angle = 180;
            if (angle < -180) angle = -180;
            // The fraction is the value's upper 16 bits: 90 gives 16384, and 180 gives 0x7FFF so
            // that the result stays positive.
            const int32_t fraction = angle == 180 ? 0x7FFF : angle * 65536 / 360;
            int32_t value = GetValue();
            // The value is rebuilt only when the upper half changes, otherwise its low bits are
            // kept. For a positive fraction the low half gets twice the fraction: 0x7FFF gives
            // 0x7FFFFFFE. -90 gives -0x40000000.
            if (fraction != (value >> 16)) {
                int64_t next = int64_t(fraction) * 65536;
                if (fraction > 0) next += (2 * fraction) & 0xFFFF;
                value = int32_t(next);
            }
            SetValue(value);
            if (watch.Gone()) return;
        }
    } catch (...) {
        // The hilite is cleared on a throw only if the watch does not report Gone.
        if (!watch.Gone()) SetHilite(false);
        throw;
    }
    SetHilite(false);
}
