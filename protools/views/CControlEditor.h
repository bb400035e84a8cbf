// The common base of the control editors: a view that shows one control value and lets the user
// change it. It names its control by four-character ID, links itself at Connect to the control
// view with that ID among its ancestors' subviews (making a hidden process control view when
// there is none), and reads and writes the value through it; unlinked, it keeps its own value.
#pragma once

#include <cstdint>

#include "CCustomView.h"

class CControlView;
class CViewArgumentReader;

// The option key in an event's modifiers: an option-click restores the default value.
constexpr uint16_t kOptionKeyModifier = 0x0800;
// The command key: fine adjustment while dragging.
constexpr uint16_t kCommandKeyModifier = 0x0100;

class CControlEditor : public CCustomView {
public:
    CControlEditor();
    ~CControlEditor() override;

    void GetControlIndex(int32_t& index) override;
    bool GetHighlightState() override;
    void GetHighlightInfo(int16_t& colour, int16_t& value, char* text) override;
    void Connect() override;
    void Disconnect() override;
    void Click(const EventRecord& event) override;
    // One list holding exactly one four-character code: the control ID.
    void ReadDescription(ViewParseState& state) override;

    virtual int32_t GetDefaultValue();
    virtual void SetValue(int32_t value);
    // Redraws from the current value now.
    virtual void Refresh();
    // Brings the look up to date without drawing now.
    virtual void InvalidateValue();
    // The point that shows the value: here the frame's centre.
    virtual Point GetValuePoint();

    int32_t GetValue();
    int32_t GetNumSteps();
    int32_t StepToValue(int32_t step);
    int32_t ValueToStep(int32_t value);
    int32_t GetStep();
    void SetStep(int32_t step);
    // Links a control view (null unlinks); a second one without unlinking first raises -7400.
    void SetControlView(CControlView* view);
    CControlView* GetControlView() const { return controlView_; }
    CControlEditor* GetNextLinkedEditor() const { return nextEditor_; }
    void SetNextLinkedEditor(CControlEditor* editor) { nextEditor_ = editor; }
    uint32_t GetControlID() const { return controlID_; }
    void SetControlID(uint32_t id) { controlID_ = id; }

protected:
    // Reads the control ID list; for editors whose own list holds more.
    void ReadControlID(CViewArgumentReader& list);

private:
    friend class CControlView;
    // The control view with the control ID among the ancestors' subviews, or a new hidden process
    // control view at the end of the top view's subviews; null for the IDs that name no control.
    CControlView* FindOrCreateControlView();

    uint32_t controlID_;
    CControlView* controlView_ = nullptr;
    int32_t ownValue_ = 0;
    CControlEditor* nextEditor_ = nullptr;
};
