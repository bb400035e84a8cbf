#include "CControl.h"

#include "AEffGUIEditor.h"
#include "CFrame.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag)
    : CView(size), listener_(listener), tag_(tag) {}

void CControl::setValue(float value) {
    if (value != value_) {
        value_ = value;
        setDirty();
    }
}

void CControl::bounceValue() {
    if (value_ > max_) setValue(max_);
    else if (value_ < min_) setValue(min_);
}

void CControl::beginEdit() {
    if (getFrame() && getFrame()->getEditor()) getFrame()->getEditor()->beginEdit(tag_);
}

void CControl::endEdit() {
    if (getFrame() && getFrame()->getEditor()) getFrame()->getEditor()->endEdit(tag_);
}

void CControl::notifyListener() {
    if (listener_) listener_->valueChanged(nullptr, this);
}
