/*
 * Wraps host toolbox controls in views. The control is created through CreateControl whenever a
 * port is set, and disposed when the port goes or the view is destroyed. Its kind comes from
 * GetProcID, which each subclass overrides. Drawing, moving and clicks are passed on to the
 * control.
 */
#include "CMacControlView.h"

#include <cstring>

#include "DAEError.h"
#include "ViewDescription.h"

CMacControlView::CMacControlView() = default;

CMacControlView::~CMacControlView() {
    DisposeControl();
}

void CMacControlView::DisposeControl() {
    if (control_) ViewHost().DisposeControl(control_);
    control_ = nullptr;
}

void CMacControlView::SetPort(HostPort port) {
    // The base runs first so that CreateControl's GetPort returns the new port. Any earlier
    // control is disposed first, so setting a port again makes a fresh control.
    CCustomView::SetPort(port);
    if (port) {
        DisposeControl();
        control_ = CreateControl();
        // On failure control_ stays null, so later draws and clicks do nothing.
        if (!control_) throw CDAEError(kDAEErrNilPointer);
        firstDraw_ = true;
    } else {
        DisposeControl();
    }
}

void CMacControlView::Offset(int16_t dh, int16_t dv) {
    CCustomView::Offset(dh, dv);
    // Only the frame's new top-left is passed to the control.
    if (control_) {
        Rect frame = GetFrame();
        ViewHost().MoveControl(control_, frame.left, frame.top);
    }
}

void CMacControlView::DrawContents(const Rect&) {
    if (!control_) return;
    // The first draw after each new control shows it; later draws only redraw it.
    if (firstDraw_) {
        ViewHost().ShowControl(control_);
        firstDraw_ = false;
    } else {
        ViewHost().DrawControl(control_);
    }
}

void CMacControlView::Click(const EventRecord& event) {
    if (control_) ViewHost().TrackControl(control_, event.where);
}

void CMacControlView::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    SetTitle(list.TakeString());
    minimum_ = int16_t(list.TakeInteger());
    maximum_ = int16_t(list.TakeInteger());
    value_ = int16_t(list.TakeInteger());
    if (!list.AtEnd()) CViewArgumentReader::Reject();
}

int16_t CMacControlView::GetProcID() {
    // The base kind throws, so creating a control for a plain CMacControlView fails inside
    // NewControl's argument list.
    throw CDAEError(kDAEErrPrecondition);
}

HostControl CMacControlView::CreateControl() {
    return ViewHost().NewControl(GetPort(), GetFrame(), title_, value_, minimum_, maximum_,
                                 GetProcID(), this);
}

void CMacControlView::SetTitle(const uint8_t* title) {
    // Copies the length byte plus that many characters, at most 256 bytes, which is the size of
    // title_.
    std::memcpy(title_, title, size_t(title[0]) + 1);
}

int16_t CButtonView::GetProcID() {
    return 0;
}
int16_t CCheckBoxView::GetProcID() {
    return 1;
}
int16_t CRadioButtonView::GetProcID() {
    return 2;
}

CResControlView::CResControlView() {
    // A resource control starts with a maximum of 0 instead of the base's 1.
    maximum_ = 0;
}

HostControl CResControlView::CreateControl() {
    if (resourceID_ == -1) throw CDAEError(kDAEErrPrecondition);
    IViewHost& host = ViewHost();
    HostControl control = host.GetNewControl(resourceID_, GetPort());
    if (!control) throw CDAEError(kDAEErrNilPointer);
    const Rect frame = GetFrame();
    const Rect bounds = host.GetControlRect(control);
    // The control is first moved by the offset from its resource rectangle's top-left to the
    // frame's top-left. The frame then takes the control's rectangle, so the view's size comes
    // from the resource.
    host.MoveControl(control, int16_t(frame.left - bounds.left), int16_t(frame.top - bounds.top));
    SetFrame(host.GetControlRect(control));
    return control;
}
