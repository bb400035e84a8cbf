/*
 * Drives a momentary button from mouse messages. A left-button press sets the value to max_ and
 * notifies the listener. Moves only redraw when the pointer crosses the button's edge. A release
 * or a cancel returns the value to min_, inside one beginEdit/endEdit pair. tracking_ limits the
 * move, up and cancel handlers to presses this button began, and pressedInside_ picks which of the
 * two images draw shows.
 */
#include "CKickButton.h"

#include "CBitmap.h"
#include "CDrawContext.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag),
      background_(background),
      heightOfOneImage_(heightOfOneImage),
      offset_(offset) {
    if (background_) background_->remember();
}

CKickButton::~CKickButton() {
    if (background_) background_->forget();
}

void CKickButton::draw(CDrawContext* context) {
    // The pressed image lies heightOfOneImage_ below the released one. For example, with 28-pixel
    // images and a zero offset, a pressed-inside button draws from source point (0,28).
    CPoint where(offset_.h, offset_.v + (pressedInside_ ? heightOfOneImage_ : 0));
    if (background_) background_->draw(context, size_, where);
    setDirty(false);
}

bool CKickButton::onMouseDown(const CPoint& where, long buttons) {
    // Returning false leaves the click unclaimed, so the frame does not keep sending this view
    // move and release messages.
    if (!(buttons & kLButton)) return false;
    tracking_ = true;
    pressedInside_ = true;
    beginEdit();
    setValue(max_);
    notifyListener();
    setDirty();
    return true;
}

void CKickButton::onMouseMoved(const CPoint& where, long buttons) {
    if (!tracking_) return;
    bool inside = size_.pointInside(where);
    if (inside != pressedInside_) {
        pressedInside_ = inside;
        setDirty();
    }
}

void CKickButton::onMouseUp(const CPoint& where, long buttons) {
    if (!tracking_) return;
    tracking_ = false;
    bool inside = size_.pointInside(where);
    pressedInside_ = false;
    // The value, the redraw and endEdit all come before the notice, so a listener that runs a
    // modal loop finds the edit already closed.
    setValue(min_);
    setDirty();
    endEdit();
    if (inside) notifyListener();  // may open a modal window: the last thing done here
}

void CKickButton::onMouseCancelled() {
    // This is the same reset as a release outside the button: the value returns to min_ and the
    // edit closes, with no notice.
    if (!tracking_) return;
    tracking_ = false;
    pressedInside_ = false;
    setValue(min_);
    setDirty();
    endEdit();
}
