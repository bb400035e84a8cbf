/*
 * Ties a control value to an item-list view's scroll offset. SetScrollTarget reads the current
 * offset into the value without scrolling, SetValue scrolls the target to match a new value, and
 * Measure supplies the sizes both use.
 */
#include "CScrollControlView.h"

#include "CItemListView.h"
#include "ControlValueMath.h"
#include "DAEError.h"

CScrollControlView::~CScrollControlView() {
    if (target_) target_->ForgetScrollControl(this);
}

void CScrollControlView::Measure(int32_t& view, int32_t& content, int32_t& offset) const {
    const Rect frame = target_->GetFrame();
    const Rect contents = target_->GetContentRect();
    // Direction 1 measures widths; any other direction, including 2, measures heights.
    if (direction_ == 1) {
        view = frame.right - frame.left;
        content = contents.right - contents.left;
        offset = frame.left - contents.left;
    } else {
        view = frame.bottom - frame.top;
        content = contents.bottom - contents.top;
        offset = frame.top - contents.top;
    }
}

void CScrollControlView::SetScrollTarget(CItemListView* target, int32_t direction) {
    // A list view that loses this control to another no longer holds it.
    if (target_ && target_ != target) target_->ForgetScrollControl(this);
    target_ = target;
    direction_ = target ? direction : 0;
    if (!target) return;
    int32_t view, content, offset;
    Measure(view, content, offset);
    if (offset < 0) throw CDAEError(kDAEErrPrecondition);
    if (content <= view) {
        pageCount_ = 1;
        CControlView::SetValue(kUnsetControlValue);
        return;
    }
    // Pages round up: content 250 over a view of 100 gives 3.
    pageCount_ = view > 0 ? (content + view - 1) / view : 1;
    // The base SetValue stores the value without scrolling the target back.
    CControlView::SetValue(DiscreteToControlValue(offset, 0, content - view));
}

void CScrollControlView::SetValue(int32_t value) {
    if (target_) {
        int32_t view, content, offset;
        Measure(view, content, offset);
        const int32_t wanted =
            content > view ? ControlValueToDiscrete(value, 0, content - view) : 0;
        // For example, offset 40 and a wanted offset of 100 give -60, which is passed to ScrollBy
        // along the direction.
        const int16_t delta = int16_t(offset - wanted);
        if (delta != 0) {
            if (direction_ == 1)
                target_->ScrollBy(delta, 0);
            else
                target_->ScrollBy(0, delta);
        }
    }
    // The value is stored even when no target is bound.
    CControlView::SetValue(value);
}
