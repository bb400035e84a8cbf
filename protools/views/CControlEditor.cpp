/*
 * Implements a custom view that edits a control owned by another control view, found by a
 * four-character id. Connect finds that view among the ancestors' subviews, or creates and
 * attaches a new process control view, and links this editor to it; SetControlView records the
 * link. Most value and step calls pass through to the linked view and fall back to a local value
 * or fixed defaults without one. Click touches the control on the process, tracks the mouse while
 * the button is down, and releases the control afterwards. A CViewWatch stops all work once the
 * editor has been deleted during tracking.
 */
#include "CControlEditor.h"

#include <new>

#include "CControlView.h"
#include "DAEError.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

// The process behind a control view bound to one, or null.
IViewProcess* ProcessOf(CControlView* view) {
    // The cast gives null for a view not bound to a process.
    auto* bound = dynamic_cast<CProcessControlView*>(view);
    return bound ? bound->GetProcess() : nullptr;
}

}  // namespace

CControlEditor::CControlEditor() : controlID_(FourCharCode("NONE")) {}

CControlEditor::~CControlEditor() {
    // Unlinks the editor so the view no longer lists it.
    if (controlView_) controlView_->RemoveLinkedEditor(this);
}

void CControlEditor::GetControlIndex(int32_t& index) {
    index = 0;
    // The index stays 0 unless the view is bound to a control.
    if (controlView_ && controlView_->IsControlBound()) controlView_->GetControlIndex(index);
}

bool CControlEditor::GetHighlightState() {
    return controlView_ ? controlView_->GetHighlightState() : false;
}

void CControlEditor::GetHighlightInfo(int16_t& colour, int16_t& value, char* text) {
    if (controlView_) {
        controlView_->GetHighlightInfo(colour, value, text);
        return;
    }
    colour = 0;
    value = 0;
    // text may be null.
    if (text) text[0] = 0;
}

CControlView* CControlEditor::FindOrCreateControlView() {
    const uint32_t id = controlID_;
    // Any of these three ids means there is no control view.
    if (id == FourCharCode("NONE") || id == FourCharCode("NoID") || id == FourCharCode("NoId"))
        return nullptr;
    // Ancestors are searched from nearest outwards, and the first hit wins. A hit that is not a
    // CControlView gives null, and nothing is created.
    for (CPlugInView* ancestor = GetSuperView(); ancestor; ancestor = ancestor->GetSuperView()) {
        if (CPlugInView* hit = ancestor->FindSubViewByID(id))
            return dynamic_cast<CControlView*>(hit);
    }
    CPlugInView* top = GetTopView();
    CProcessControlView* view = new CProcessControlView;
    view->SetID(id);
    // The new view is attached beside the top view's first subview; with none there is nowhere to
    // attach it, so it is deleted.
    if (!top->GetFirstSubView()) {
        delete view;
        return nullptr;
    }
    top->GetFirstSubView()->AppendSibling(view);
    view->SetUp();
    return view;
}

void CControlEditor::Connect() {
    if (CControlView* view = FindOrCreateControlView()) view->AddLinkedEditor(this);
    CCustomView::Connect();
}

void CControlEditor::Disconnect() {
    if (controlView_) controlView_->RemoveLinkedEditor(this);
    CCustomView::Disconnect();
}

void CControlEditor::Click(const EventRecord& event) {
    IViewHost& host = ViewHost();
    CControlView* view = controlView_;
    IViewProcess* process = ProcessOf(view);
    int32_t index = 0;
    GetControlIndex(index);
    // Only an event whose what is 1 touches the control, and touched is kept so that the release
    // pairs with the touch.
    const bool touched = process && event.what == 1;
    if (touched) process->TouchControl(index);
    // The process goes with its views: once this editor is gone, so may be the process.
    CViewWatch watch(this);
    try {
        // With the option key, the value resets to the default. While the button stays down, the
        // linked view (or this editor) is told it changed.
        if (event.modifiers & kOptionKeyModifier) {
            SetValue(GetDefaultValue());
            CPlugInView* idle = view ? static_cast<CPlugInView*>(view) : this;
            while (!watch.Gone() && host.StillDown()) idle->Changed(0);
        } else {
            CCustomView::Click(event);
            while (!watch.Gone() && host.StillDown()) {
                Changed(0);
                // The watch is checked again after Changed, which may delete this editor.
                if (!watch.Gone() && process) process->DoTokenIdle();
            }
        }
    } catch (...) {
        // The control is released before the error goes on, so a touch never stays without its
        // release.
        if (touched && !watch.Gone()) process->ReleaseControl(index);
        throw;
    }
    if (touched && !watch.Gone()) process->ReleaseControl(index);
}

void CControlEditor::ReadControlID(CViewArgumentReader& list) {
    controlID_ = list.TakeFourCharCode();
}

void CControlEditor::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    ReadControlID(list);
    // Arguments beyond the control id reject the description.
    if (!list.AtEnd()) CViewArgumentReader::Reject();
}

int32_t CControlEditor::GetDefaultValue() {
    return controlView_ ? controlView_->GetDefaultValue() : 0;
}

void CControlEditor::SetValue(int32_t value) {
    // Without a linked view the value is kept locally, and GetValue reads it back.
    if (controlView_)
        controlView_->SetValue(value);
    else
        ownValue_ = value;
}

void CControlEditor::Refresh() {}
void CControlEditor::InvalidateValue() {}

Point CControlEditor::GetValuePoint() {
    Rect frame = GetFrame();
    // The frame's centre, vertical first: a frame with top 0, left 0, bottom 10 and right 20 gives
    // (5, 10).
    return Point{int16_t((frame.top + frame.bottom) / 2), int16_t((frame.left + frame.right) / 2)};
}

int32_t CControlEditor::GetValue() {
    return controlView_ ? controlView_->GetValue() : ownValue_;
}
int32_t CControlEditor::GetNumSteps() {
    // Unlinked, the editor has one step, and the conversions give 0.
    return controlView_ ? controlView_->GetNumSteps() : 1;
}
int32_t CControlEditor::StepToValue(int32_t step) {
    return controlView_ ? controlView_->StepToValue(step) : 0;
}
int32_t CControlEditor::ValueToStep(int32_t value) {
    return controlView_ ? controlView_->ValueToStep(value) : 0;
}
int32_t CControlEditor::GetStep() {
    return controlView_ ? controlView_->GetStep() : 0;
}

void CControlEditor::SetStep(int32_t step) {
    if (controlView_) controlView_->SetStep(step);
}

void CControlEditor::SetControlView(CControlView* view) {
    // Linking a different view while one is linked throws; the same view or null is accepted.
    if (view && controlView_ && view != controlView_) throw CDAEError(kDAEErrPrecondition);
    controlView_ = view;
}
