/*
 * Keeps one control's value, step count, default, name and highlight, plus a singly linked list of
 * editors threaded through each editor's nextEditor_ field. Highlight changes walk that list and
 * call Update on each editor, UpdateLinkedEditors calls Refresh on each, and SetValue on its own
 * tells no editor. CProcessControlView sends value, text and key queries to its process's control
 * at index_ when a process is set, and falls back to the stored fields when none is.
 */
#include "CControlView.h"

#include <cstdio>
#include <cstring>

#include "CControlEditor.h"
#include "ControlValueMath.h"
#include "DAEError.h"
#include "ViewDescription.h"

CControlView::CControlView() = default;

CControlView::~CControlView() {
    // Unlinking clears each editor's controlView_, so no editor keeps a pointer to the destroyed
    // view.
    RemoveAllLinkedEditors();
}

bool CControlView::GetHighlightState() {
    return highlightOn_;
}

void CControlView::GetHighlightInfo(int16_t& colour, int16_t& value, char* text) {
    colour = highlightColour_;
    value = highlightValue_;
    // The whole 256-byte buffer is copied, so a non-null text must have room for 256 bytes.
    if (text) std::memcpy(text, highlightText_, sizeof highlightText_);
}

void CControlView::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    // The base consumed the first list; this is the second. SetValue is virtual, so a bound
    // CProcessControlView also passes the read value on to its process.
    CViewArgumentReader list(state.TakeArgumentList());
    SetName(list.TakeString());
    numSteps_ = list.TakeInteger();
    SetValue(list.TakeInteger());
    if (!list.AtEnd()) defaultValue_ = list.TakeInteger();
    if (!list.AtEnd()) CViewArgumentReader::Reject();
}

void CControlView::SetName(const uint8_t* name) {
    // Byte 0 is the length. Longer names are cut to 63 characters so that the length byte and the
    // text fit in name_'s 64 bytes: a name of length 80 keeps 63 characters.
    size_t length = name[0] > 63 ? 63 : name[0];
    name_[0] = uint8_t(length);
    std::memcpy(name_ + 1, name + 1, length);
}

int32_t CControlView::GetNumSteps() {
    return numSteps_;
}
int32_t CControlView::GetDefaultValue() {
    return defaultValue_;
}
int32_t CControlView::GetValue() {
    return value_;
}
void CControlView::SetValue(int32_t value) {
    value_ = value;
}

void CControlView::GetName(uint8_t* name) {
    std::memcpy(name, name_, size_t(name_[0]) + 1);
}

void CControlView::GetValueText(int32_t value, uint8_t* text, int16_t maxLength) {
    char digits[16];
    // Only the upper 16 bits are printed: 0x00030000 gives "3". The length is then clamped to
    // maxLength, with a negative maxLength taken as 0.
    int length = std::snprintf(digits, sizeof digits, "%d", int(value >> 16));
    if (maxLength < 0) maxLength = 0;
    if (length > maxLength) length = maxLength;
    if (length > 255) length = 255;
    text[0] = uint8_t(length);
    std::memcpy(text + 1, digits, size_t(length));
}

int16_t CControlView::GetValueFromText(int32_t& value, const uint8_t*) {
    value = 0;
    return 0;
}

void CControlView::AcceptsKey(int16_t, bool& accepted) {
    accepted = false;
}

void CControlView::SetHighlightState(bool on) {
    // An unchanged state returns before any editor is updated.
    if (on == highlightOn_) return;
    highlightOn_ = on;
    for (CControlEditor* editor = firstEditor_; editor; editor = editor->GetNextLinkedEditor())
        editor->Update(nullptr);
}

void CControlView::SetHighlightInfo(int16_t colour, int16_t value, const char* text) {
    // A change of the text alone is stored but notifies no editor.
    bool changed = colour != highlightColour_ || value != highlightValue_;
    highlightColour_ = colour;
    highlightValue_ = value;
    std::snprintf(highlightText_, sizeof highlightText_, "%s", text ? text : "");
    if (!changed) return;
    for (CControlEditor* editor = firstEditor_; editor; editor = editor->GetNextLinkedEditor())
        editor->Update(nullptr);
}

void CControlView::AddLinkedEditor(CControlEditor* editor) {
    // Re-adding an editor already linked here does nothing, so no editor appears twice.
    // SetControlView runs before the list changes, so if it raises, the list is left as it was.
    if (!editor || editor->GetControlView() == this) return;
    editor->SetControlView(this);
    // The walk ends on the tail's null link, so editors stay in the order they were added.
    CControlEditor** link = &firstEditor_;
    while (*link) link = &(*link)->nextEditor_;
    *link = editor;
    // Cleared because the editor may still carry a next pointer from an earlier list.
    editor->nextEditor_ = nullptr;
    editor->Refresh();
}

void CControlView::RemoveLinkedEditor(CControlEditor* editor) {
    // Walking pointers to links removes the head and inner editors the same way; an editor not in
    // the list is left alone.
    for (CControlEditor** link = &firstEditor_; *link; link = &(*link)->nextEditor_) {
        if (*link == editor) {
            *link = editor->nextEditor_;
            editor->nextEditor_ = nullptr;
            editor->controlView_ = nullptr;
            return;
        }
    }
}

// Each pass removes the current head, so the loop ends when the list is empty.
void CControlView::RemoveAllLinkedEditors() {
    while (firstEditor_) RemoveLinkedEditor(firstEditor_);
}

void CControlView::UpdateLinkedEditors() {
    for (CControlEditor* editor = firstEditor_; editor; editor = editor->GetNextLinkedEditor())
        editor->Refresh();
}

int32_t CControlView::StepToValue(int32_t step) {
    int32_t n = GetNumSteps();
    // With fewer than 2 steps there is nothing to spread, and every step maps to
    // kUnsetControlValue.
    if (n < 2) return kUnsetControlValue;
    // With n = 5, step 2 maps to exactly 0; every other step goes through DiscreteToControlValue
    // over 0 to 4.
    if ((n & 1) && step == n / 2) return 0;
    return DiscreteToControlValue(step, 0, n - 1);
}

int32_t CControlView::ValueToStep(int32_t value) {
    int32_t n = GetNumSteps();
    if (n < 2) return 0;
    // The inverse of StepToValue's middle case: with n = 5, a value of 0 gives step 2.
    if ((n & 1) && value == 0) return n / 2;
    return ControlValueToDiscrete(value, 0, n - 1);
}

// The process is idled and its callback notified before the base handles the change.
void CProcessControlView::Changed(int32_t value) {
    if (process_) {
        process_->DoTokenIdle();
        process_->NotifyComponentCallback();
    }
    CControlView::Changed(value);
}

bool CProcessControlView::IsControlBound() {
    return true;
}

void CProcessControlView::GetControlIndex(int32_t& index) {
    index = index_;
}

int32_t CProcessControlView::GetNumSteps() {
    return process_ ? process_->GetControlNumSteps(index_) : CControlView::GetNumSteps();
}

int32_t CProcessControlView::GetDefaultValue() {
    return process_ ? process_->GetControlDefaultValue(index_) : CControlView::GetDefaultValue();
}

int32_t CProcessControlView::GetValue() {
    return process_ ? process_->GetControlValue(index_) : CControlView::GetValue();
}

void CProcessControlView::SetValue(int32_t value) {
    // The stored value is written as well, so after unbinding GetValue returns the last value set.
    CControlView::SetValue(value);
    if (process_) process_->SetControlValue(index_, value);
}

void CProcessControlView::GetValueText(int32_t value, uint8_t* text, int16_t maxLength) {
    if (process_)
        process_->GetControlValueText(index_, value, text, maxLength);
    else
        CControlView::GetValueText(value, text, maxLength);
}

int16_t CProcessControlView::GetValueFromText(int32_t& value, const uint8_t* text) {
    return process_ ? process_->GetControlValueFromText(index_, value, text)
                    : CControlView::GetValueFromText(value, text);
}

void CProcessControlView::AcceptsKey(int16_t key, bool& accepted) {
    if (process_)
        accepted = process_->IsControlKeyAccepted(index_, key);
    else
        CControlView::AcceptsKey(key, accepted);
}

void CProcessControlView::SetProcessControl(IViewProcess* process, int32_t index, bool refresh) {
    process_ = process;
    index_ = index;
    // The base SetValue is called by name so that the value read from the process is stored
    // without being written back to it. A null process leaves the stored fields as they were.
    if (process) CControlView::SetValue(process->GetControlValue(index));
    if (refresh) UpdateLinkedEditors();
}
