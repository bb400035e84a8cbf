/*
 * Draws and drives the strip knob. draw maps the value's position between min and max to the
 * nearest frame of the strip and blits it. Mouse down records the start point, start value and
 * knob mode and opens a gesture; moves set the value from vertical travel or from the pointer's
 * angle, and release or cancellation close the gesture. Every change goes through changeTo, which
 * clamps and notifies the listener only when the value really changes. The background bitmap is
 * held with remember and forget for the knob's lifetime.
 */
#include "CAnimKnob.h"

#include <cmath>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CDrawContext.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kStartAngle = 1.25 * kPi;  // bottom left, counter-clockwise from the right
constexpr double kSweep = 1.5 * kPi;        // clockwise to bottom right
constexpr float kLinearRange = 200.f;
constexpr float kWheelStep = 0.02f;
}  // namespace

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag),
      background_(background),
      subPixmaps_(subPixmaps > 0 ? subPixmaps : 1),
      heightOfOneImage_(heightOfOneImage),
      offset_(offset) {
    if (background_) background_->remember();
}

CAnimKnob::~CAnimKnob() {
    if (background_) background_->forget();
}

void CAnimKnob::draw(CDrawContext* context) {
    float range = max_ - min_;
    float normal = range > 0.f ? (value_ - min_) / range : 0.f;
    // Rounds to the nearest frame: with 31 frames and the value halfway, 0.5 * 30 + 0.5 = 15.5
    // gives frame 15.
    long frame = static_cast<long>(normal * static_cast<float>(subPixmaps_ - 1) + 0.5f);
    if (frame < 0) frame = 0;
    if (frame >= subPixmaps_) frame = subPixmaps_ - 1;
    if (background_)
        background_->draw(context, size_, CPoint(offset_.h, offset_.v + frame * heightOfOneImage_));
    setDirty(false);
}

float CAnimKnob::valueFromPoint(const CPoint& where) const {
    double dx = where.h - (size_.left + size_.right) / 2.0;
    double dy = (size_.top + size_.bottom) / 2.0 - where.v;
    if (dx == 0.0 && dy == 0.0) return -1.f;
    double angle = std::atan2(dy, dx);   // (-pi, pi]
    // E.g. pointer straight above the centre: angle 0.5 pi, along 0.75 pi, half the sweep, so the
    // middle value.
    double along = kStartAngle - angle;  // clockwise distance from the minimum, [0.25 pi, 2.25 pi)
    if (along >= 2.0 * kPi) along -= 2.0 * kPi;
    if (along > kSweep) {
        // In the gap at the bottom: the nearer end.
        along = along - kSweep < (2.0 * kPi - along) ? kSweep : 0.0;
    }
    return min_ + static_cast<float>(along / kSweep) * (max_ - min_);
}

void CAnimKnob::changeTo(float value) {
    if (value < min_) value = min_;
    if (value > max_) value = max_;
    if (value != value_) {
        setValue(value);
        notifyListener();
    }
}

bool CAnimKnob::onMouseDown(const CPoint& where, long buttons) {
    if (!(buttons & kLButton)) return false;
    tracking_ = true;
    linear_ = AEffGUIEditor::getKnobMode() == kLinearMode;
    start_ = where;
    startValue_ = value_;
    beginEdit();
    return true;
}

void CAnimKnob::onMouseMoved(const CPoint& where, long buttons) {
    if (!tracking_) return;
    if (linear_) {
        float range = (buttons & kShift) ? kLinearRange * 10.f : kLinearRange;
        // Screen y grows downward, so upward travel is positive: with range 0 to 1, 50 pixels up
        // adds 0.25, or 0.025 with shift.
        changeTo(startValue_ + static_cast<float>(start_.v - where.v) * (max_ - min_) / range);
        return;
    }
    float v = valueFromPoint(where);
    // -1 marks the centre, where the angle is undefined; the value is left as it is.
    if (v < 0.f) return;
    // No jump across the gap at the bottom: a change of more than half the range keeps the end
    // the value was nearer to.
    float half = (max_ - min_) * 0.5f;
    // E.g. value 0.1 and pointer mapping to 0.9 across the bottom gap: the jump exceeds 0.5, so
    // the value goes to the minimum instead.
    if (v - value_ > half)
        v = min_;
    else if (value_ - v > half)
        v = max_;
    changeTo(v);
}

void CAnimKnob::onMouseUp(const CPoint& where, long buttons) {
    if (!tracking_) return;
    // The release position is applied before the gesture ends, so the final movement counts.
    onMouseMoved(where, buttons);
    tracking_ = false;
    endEdit();
}

void CAnimKnob::onMouseCancelled() {
    if (!tracking_) return;
    tracking_ = false;
    endEdit();
}

bool CAnimKnob::onWheel(const CPoint& where, float distance, long buttons) {
    // One notch moves 2% of the range (0.2% with shift), each wheel event as its own gesture.
    float step = (buttons & kShift) ? kWheelStep * 0.1f : kWheelStep;
    beginEdit();
    changeTo(value_ + distance * step * (max_ - min_));
    endEdit();
    return true;
}
