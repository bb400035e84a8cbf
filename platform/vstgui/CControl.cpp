/*
 * setValue marks the view dirty only when the value changes, so the frame's idle repaints it;
 * gesture notices go through the frame to its editor with the tag as index, dropped while either
 * is missing.
 */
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

void CControl::beginEdit() {
    if (getFrame() && getFrame()->getEditor()) getFrame()->getEditor()->beginEdit(tag_);
}

void CControl::endEdit() {
    if (getFrame() && getFrame()->getEditor()) getFrame()->getEditor()->endEdit(tag_);
}

void CControl::notifyListener() {
    if (listener_) listener_->valueChanged(nullptr, this);
}
