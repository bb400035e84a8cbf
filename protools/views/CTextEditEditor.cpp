/*
 * Edits a control's value as text in a host text-edit record that exists only while the editor is
 * editing. CTextControlEditor's TakeKeyFocus builds the record over its 'text' subview, loads the
 * shown text fully selected and saves the host colours. Accepted keys set edited_. LoseKeyFocus
 * reads the typed text, disposes the record, restores the colours, and then sets the parsed value
 * or shows the value's text again. Connect must find the subview first, or editing never starts.
 */
#include "CTextEditEditor.h"

#include <cstring>

#include "CControlView.h"
#include "CStaticTextView.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr int16_t kUpArrow = 30;
constexpr int16_t kDownArrow = 31;
// Typed text longer than this is not parsed.
constexpr size_t kMaxParsedText = 30;

}  // namespace

CTextEditEditor::~CTextEditEditor() {
    EndEditing();
}

void CTextEditEditor::EndEditing() {
    // The pointer is null after disposal, so repeated calls, as from the destructor, do nothing.
    if (!textEdit_) return;
    IViewHost& host = ViewHost();
    host.TEDeactivate(textEdit_);
    host.TEDispose(textEdit_);
    textEdit_ = nullptr;
}

void CTextEditEditor::Deactivate() {
    CControlEditor::Deactivate();
    // Redraws the editor while editing; CTextControlEditor draws the record only while the editor
    // is active.
    if (textEdit_) Update(nullptr);
}

void CTextEditEditor::Activate() {
    CControlEditor::Activate();
    if (textEdit_) Update(nullptr);
}

void CTextEditEditor::KeyToFocus(int16_t key, bool& handled) {
    handled = false;
    CControlView* view = GetControlView();
    if (!textEdit_ || !view) return;
    IViewHost& host = ViewHost();
    bool accepted = false;
    view->AcceptsKey(key, accepted);
    if (accepted) {
        RGBColor fore = host.GetForeColor(), back = host.GetBackColor();
        host.SetForeColor(kBlack);
        host.SetBackColor(kWhite);
        host.TEKey(key, textEdit_);
        host.TEUpdate(GetVisibleFrame(), textEdit_);
        host.SetForeColor(fore);
        host.SetBackColor(back);
        edited_ = true;
        handled = true;
        return;
    }
    if (key != kUpArrow && key != kDownArrow) return;
    // Up adds one step and down subtracts one, the other way round when reversed. A step outside 0
    // to GetNumSteps() - 1, such as up at the last step, is ignored, but the key still counts as
    // handled.
    int32_t direction = key == kUpArrow ? 1 : -1;
    if (reversedArrows_) direction = -direction;
    const int32_t step = GetStep() + direction;
    if (step >= 0 && step < GetNumSteps()) SetStep(step);
    handled = true;
    // Clearing edited_ keeps LoseKeyFocus from parsing older typed text over the stepped value.
    edited_ = false;
}

void CTextEditEditor::LoseKeyFocus(bool) {
    EndEditing();
}

bool CTextEditEditor::WantsKeyFocus() {
    return true;
}

void CTextEditEditor::TrackClick(const EventRecord& event, bool) {
    IViewHost& host = ViewHost();
    int16_t font, size, face;
    host.GetTextStyle(font, size, face);
    const int16_t mode = host.GetTextMode();
    host.SetTextMode(2);
    // Clicks are measured in the font and size CStaticTextView returns by default; the host's
    // style and mode are restored afterwards.
    host.SetTextStyle(3, 9, face);
    // Shift is passed as the extend flag; with no record, a click on an active editor starts
    // editing instead.
    if (textEdit_)
        host.TEClick(event.where, (event.modifiers & kShiftKeyModifier) != 0, textEdit_);
    else if (IsActive())
        TakeKeyFocus();
    host.SetTextStyle(font, size, face);
    host.SetTextMode(mode);
}

void CTextEditEditor::Changed(int32_t value) {
    if (textEdit_) ViewHost().TEIdle(textEdit_);
    CControlEditor::Changed(value);
}

bool CTextEditEditor::GetHighlightState() {
    return false;
}

void CTextEditEditor::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    while (!list.AtEnd()) {
        if (list.NextIs(kViewNodeFourCharCode)) {
            SetControlID(list.TakeFourCharCode());
        } else if (list.TakeEnumeration() == kWordReverse) {
            reversedArrows_ = true;
        } else {
            CViewArgumentReader::Reject();
        }
    }
}

void CTextControlEditor::Connect() {
    // Only a CStaticTextView found by the view ID 'text' is kept; otherwise textView_ stays null
    // and TakeKeyFocus never creates a record.
    textView_ = dynamic_cast<CStaticTextView*>(FindSubViewByID(FourCharCode("text")));
    if (textView_) textView_->SetFrame(GetFrame());
    CTextEditEditor::Connect();
}

void CTextControlEditor::Disconnect() {
    textView_ = nullptr;
    CTextEditEditor::Disconnect();
}

void CTextControlEditor::Refresh() {
    uint8_t text[256] = {0};
    if (CControlView* view = GetControlView()) view->GetValueText(GetValue(), text, 255);
    // Nothing happens without a text view, or when the shown text already matches the value's
    // text, which is empty without a control view.
    if (!textView_ || std::memcmp(text, textView_->GetText(), size_t(text[0]) + 1) == 0) return;
    if (!textEdit_) {
        textView_->SetText(text);
        return;
    }
    // While editing, the record also gets the new text, fully selected and drawn under focus, and
    // the focus is released even when drawing fails.
    textView_->SetText(text);
    IViewHost& host = ViewHost();
    Focus(nullptr);
    try {
        RGBColor fore = host.GetForeColor(), back = host.GetBackColor();
        host.SetForeColor(kBlack);
        host.SetBackColor(kWhite);
        host.TESetText(text + 1, text[0], textEdit_);
        host.TESetSelect(0, text[0], textEdit_);
        host.TEUpdate(GetVisibleFrame(), textEdit_);
        host.SetForeColor(fore);
        host.SetBackColor(back);
    } catch (...) {
        Unfocus();
        throw;
    }
    Unfocus();
}

void CTextControlEditor::DrawTree(const Rect& rect) {
    // Subviews are drawn first, each clipped to its overlap, so the record drawn by DrawContents
    // lies on top.
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling()) {
        Rect common;
        if (ToolboxRect::Intersect(sub->GetFrame(), rect, common)) sub->DrawTree(common);
    }
    DrawContents(rect);
}

void CTextControlEditor::DrawContents(const Rect&) {
    if (textEdit_ && IsActive()) ViewHost().TEUpdate(GetFrame(), textEdit_);
}

void CTextControlEditor::TakeKeyFocus() {
    if (!textView_ || textEdit_) return;
    IViewHost& host = ViewHost();
    Rect box = textView_->GetFrame();
    // The record covers the text view's text rectangle and is made while the text view's font,
    // size and face are set.
    textView_->GetTextRect(box);
    int16_t font, size, face;
    host.GetTextStyle(font, size, face);
    host.SetTextStyle(textView_->GetTextFont(), textView_->GetTextSize(), textView_->GetTextFace());
    textEdit_ = host.TENew(box);
    host.SetTextStyle(font, size, face);
    if (!textEdit_) return;
    host.TESetAlignment(-1, textEdit_);
    // The host colours are kept until LoseKeyFocus; black on white stays set for the whole edit.
    savedFore_ = host.GetForeColor();
    savedBack_ = host.GetBackColor();
    host.SetForeColor(kBlack);
    host.SetBackColor(kWhite);
    textView_->SetHilite(true);
    const uint8_t* text = textView_->GetText();
    host.TESetText(text + 1, text[0], textEdit_);
    host.TESetSelect(0, text[0], textEdit_);
    host.TEUpdate(box, textEdit_);
    host.TEActivate(textEdit_);
    edited_ = false;
}

void CTextControlEditor::LoseKeyFocus(bool commit) {
    IViewHost& host = ViewHost();
    // Without a port nothing is drawn: the record is disposed without deactivation, and nothing is
    // parsed or refreshed.
    if (!GetPort()) {
        if (textView_) textView_->SetHilite(false);
        if (textEdit_) host.TEDispose(textEdit_);
        textEdit_ = nullptr;
        return;
    }
    bool parsed = false;
    int32_t value = 0;
    CControlView* view = GetControlView();
    if (textEdit_ && edited_ && commit && view) {
        uint8_t text[256];
        host.TEGetText(textEdit_, text);
        if (text[0] > 0) {
            // Typed text is cut to 30 characters before parsing, so a 40-character entry is parsed
            // from its first 30; empty text is not parsed.
            if (text[0] > kMaxParsedText) text[0] = kMaxParsedText;
            parsed = view->GetValueFromText(value, text) == 0;
        }
    }
    if (textEdit_) {
        EndEditing();
        host.SetForeColor(savedFore_);
        host.SetBackColor(savedBack_);
    }
    if (textView_) textView_->SetHilite(false);
    // The record is gone by now, so Refresh takes its non-editing path; a failed, empty or
    // unedited entry makes Refresh show the value's text again.
    if (parsed)
        SetValue(value);
    else
        Refresh();
}
