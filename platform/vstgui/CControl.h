// A view with a value between a minimum and a maximum, a tag and a listener told of changes.
#pragma once

#include "CView.h"

class CControl;
class CDrawContext;

class CControlListener {
public:
    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
    // A click with modifier keys; a non-zero answer consumes it.
    virtual long controlModifierClicked(CDrawContext* context, CControl* control, long buttons) {
        return 0;
    }

protected:
    ~CControlListener() = default;
};

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0);

    virtual void setValue(float value);
    float getValue() const { return value_; }

    long getTag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    void setListener(CControlListener* listener) { listener_ = listener; }

    // Tell the editor (and through it the effect) that a gesture on this control starts or ends.
    void beginEdit();
    void endEdit();

protected:
    // Tells the listener that the value changed (the toolkit passes no draw context).
    void notifyListener();

    CControlListener* listener_;
    long tag_;
    float value_ = 0.f;
    float min_ = 0.f;
    float max_ = 1.f;
};
