// Editors that edit a control's value as typed text with the host's text-edit record. The arrow
// keys step the value. CTextControlEditor shows the value's text in a static text subview with the
// view ID 'text' and turns typed text into a value when editing ends.
#pragma once

#include <cstdint>

#include "CControlEditor.h"

class CStaticTextView;

class CTextEditEditor : public CControlEditor {
public:
    ~CTextEditEditor() override;

    void Deactivate() override;
    void Activate() override;
    void KeyToFocus(int16_t key, bool& handled) override;
    // Ends editing: the record is deactivated and disposed.
    void LoseKeyFocus(bool commit) override;
    bool WantsKeyFocus() override;
    void TrackClick(const EventRecord& event, bool untracked) override;
    void Changed(int32_t value) override;
    bool GetHighlightState() override;
    // After the first list: one list of the control ID and "reverse" (reversed arrows).
    void ReadDescription(ViewParseState& state) override;

    bool IsEditing() const { return textEdit_ != nullptr; }
    bool IsEdited() const { return edited_; }
    bool HasReversedArrows() const { return reversedArrows_; }

protected:
    void EndEditing();

    HostTextEdit textEdit_ = nullptr;
    bool reversedArrows_ = false;
    bool edited_ = false;
};

class CTextControlEditor : public CTextEditEditor {
public:
    void LoseKeyFocus(bool commit) override;
    void TakeKeyFocus() override;
    void DrawTree(const Rect& rect) override;
    void Connect() override;
    void Disconnect() override;
    void DrawContents(const Rect& rect) override;
    void Refresh() override;

    CStaticTextView* GetTextView() const { return textView_; }

private:
    CStaticTextView* textView_ = nullptr;
    RGBColor savedFore_{0, 0, 0};
    RGBColor savedBack_{0, 0, 0};
};
