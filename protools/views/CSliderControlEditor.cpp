/*
 * Slider control editor: a thumb subview made in SetUpTree moves along a groove drawn by
 * DrawContents, at the place GetThumbRect derives from the control value. Orientation, thumb
 * length and travel all follow from the frame. Refresh moves the thumb and redraws at once,
 * InvalidateValue only moves it, and TrackClick turns a drag of the thumb into new values while
 * clicks elsewhere go to the base editor.
 */
#include "CSliderControlEditor.h"

#include "CControlView.h"
#include "ControlValueMath.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

constexpr RGBColor kSliderBackColour{0x8888, 0x8888, 0x8888};
constexpr RGBColor kGrooveDark{0x3333, 0x3333, 0x3333};
constexpr RGBColor kGrooveLight{0x9999, 0x9999, 0x9999};
constexpr RGBColor kBlack{0, 0, 0};

}  // namespace

bool CSliderControlEditor::IsVertical() const {
    Rect frame = GetFrame();
    // A square frame counts as horizontal.
    return frame.right - frame.left < frame.bottom - frame.top;
}

int32_t CSliderControlEditor::ThumbLength() const {
    Rect frame = GetFrame();
    int across = IsVertical() ? frame.right - frame.left : frame.bottom - frame.top;
    // Three quarters of the cross size, truncated: a 16-pixel-high horizontal slider gets a
    // 12-pixel thumb.
    return int32_t(0.75 * across);
}

int32_t CSliderControlEditor::Travel() const {
    Rect frame = GetFrame();
    int along = IsVertical() ? frame.bottom - frame.top : frame.right - frame.left;
    // With a 100-pixel-wide frame and that 12-pixel thumb, travel is 88.
    return along - ThumbLength();
}

Rect CSliderControlEditor::GetThumbRect() {
    const Rect frame = GetFrame();
    const int32_t length = ThumbLength();
    const int32_t travel = Travel();
    const int32_t value = GetValue();
    // Reduces the 32-bit value to a rounded signed 15-bit step, skipping the rounding near the top
    // where adding 0x8000 would overflow: 0x80000000 gives -16384 and 0x7FFFFFFF gives 16383, so p
    // runs from 0 to travel.
    const int32_t q = value < 0x7FFF8000 ? (value + 0x8000) >> 17 : value >> 17;
    int32_t p = travel * (q + 16384) / 32767;
    if (reversed_) p = travel - p;
    if (IsVertical()) {
        // Vertical positions count up from the bottom, so a larger value raises the thumb.
        int16_t bottom = int16_t(frame.bottom - p);
        return Rect{int16_t(bottom - length), frame.left, bottom, frame.right};
    }
    int16_t left = int16_t(frame.left + p);
    return Rect{frame.top, left, frame.bottom, int16_t(left + length)};
}

int32_t CSliderControlEditor::GetFineFactor() {
    return 6;
}
void CSliderControlEditor::SliderReserved() {}

Point CSliderControlEditor::GetValuePoint() {
    Rect thumb = GetThumbRect();
    return Point{int16_t((thumb.top + thumb.bottom) / 2), int16_t((thumb.left + thumb.right) / 2)};
}

void CSliderControlEditor::SetUpTree() {
    thumb_ = new CCustomView;
    thumb_->SetFrame(GetThumbRect());
    thumb_->SetEnabled(false);
    thumb_->SetDraggable(false);
    thumb_->SetID(FourCharCode("Knob"));
    thumb_->SetPlateStyle(true, 0, IsVertical() ? kHorizontalRidges : kVerticalRidges);
    thumb_->SetUp();
    AddSubView(thumb_, true);
    CControlEditor::SetUpTree();
}

void CSliderControlEditor::ReadDescription(ViewParseState& state) {
    CControlEditor::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    if (list.AtEnd()) return;
    // An empty list keeps the normal direction; only the single reverse word is accepted, and
    // anything else is rejected.
    if (list.TakeEnumeration() != kWordReverse || !list.AtEnd()) CViewArgumentReader::Reject();
    reversed_ = true;
}

void CSliderControlEditor::Refresh() {
    if (!thumb_) return;
    Rect target = GetThumbRect();
    Rect now = thumb_->GetFrame();
    thumb_->MoveByRedrawing(int16_t(target.left - now.left), int16_t(target.top - now.top));
}

void CSliderControlEditor::InvalidateValue() {
    if (!thumb_) return;
    Rect target = GetThumbRect();
    thumb_->MoveTo(target.left, target.top);
}

void CSliderControlEditor::EraseBackground(const Rect&) {
    // With a superview, nothing is erased here.
    if (GetSuperView()) return;
    IViewHost& host = ViewHost();
    RGBColor saved = host.GetBackColor();
    host.SetBackColor(kSliderBackColour);
    host.EraseRect(GetFrame());
    host.SetBackColor(saved);
}

void CSliderControlEditor::DrawContents(const Rect& rect) {
    IViewHost& host = ViewHost();
    const Rect f = GetFrame();
    Rect groove;
    if (IsVertical()) {
        int centre = (f.left + f.right) / 2;
        groove = ToolboxRect::Make(centre - 1, f.top + 2, centre + 1, f.bottom - 2);
    } else {
        int centre = (f.top + f.bottom) / 2;
        groove = ToolboxRect::Make(f.left + 2, centre - 1, f.right - 2, centre + 1);
    }
    RGBColor saved = host.GetForeColor();
    host.SetForeColor(kBlack);
    EraseBackground(rect);
    host.SetForeColor(kGrooveDark);
    // The groove is two pixels across and inset two pixels at each end; its top and left edges are
    // drawn dark, its bottom and right edges light.
    host.MoveTo(groove.left, int16_t(groove.bottom - 1));
    host.LineTo(groove.left, groove.top);
    host.LineTo(int16_t(groove.right - 1), groove.top);
    host.SetForeColor(kGrooveLight);
    host.MoveTo(int16_t(groove.left + 1), int16_t(groove.bottom - 1));
    host.LineTo(int16_t(groove.right - 1), int16_t(groove.bottom - 1));
    host.LineTo(int16_t(groove.right - 1), int16_t(groove.top + 1));
    host.SetForeColor(saved);
}

void CSliderControlEditor::TrackClick(const EventRecord& event, bool untracked) {
    if (!thumb_ || !ToolboxRect::Contains(thumb_->GetFrame(), event.where)) {
        CControlEditor::TrackClick(event, untracked);
        return;
    }
    IViewHost& host = ViewHost();
    int32_t travel = Travel();
    // With the command key held, travel is scaled by the fine factor, so each mouse pixel moves
    // the value a sixth as far.
    if (event.modifiers & kCommandKeyModifier) travel *= GetFineFactor();
    const int32_t start = ControlValueToDiscrete(GetValue(), 0, travel);
    const bool vertical = IsVertical();
    thumb_->SetHilite(true);
    CViewWatch watch(this);
    try {
        while (host.StillDown()) {
            Point mouse = host.GetMouse();
            // Upward drags on a vertical slider and rightward drags on a horizontal one give a
            // positive delta from the click point, added to the start position.
            int32_t delta = vertical ? event.where.v - mouse.v : mouse.h - event.where.h;
            if (reversed_) delta = -delta;
            int32_t value = DiscreteToControlValue(start + delta, 0, travel);
            if (value == GetValue()) {
                // An unchanged value still reports Changed(0) to the control view, when one is
                // bound.
                if (CControlView* view = GetControlView()) view->Changed(0);
            } else {
                SetValue(value);
            }
            // SetValue may have deleted the view; tracking then ends without touching thumb_.
            if (watch.Gone()) return;
            Refresh();
        }
    } catch (...) {
        // The thumb is unhilited on error only if the view survived; the error is then passed on.
        if (!watch.Gone()) thumb_->SetHilite(false);
        throw;
    }
    thumb_->SetHilite(false);
}
