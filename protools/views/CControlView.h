// A control view stands for one control value in the view tree: the value, its number of steps,
// its default, its name and its highlight, and the list of editors that show and change it.
// CProcessControlView reads and writes the value through a plug-in process's control.
#pragma once

#include <cstdint>

#include "CCustomView.h"
#include "ViewProcess.h"

class CControlEditor;

// The value of a control never set, and the low end of the control value range.
constexpr int32_t kUnsetControlValue = INT32_MIN;

class CControlView : public CCustomView {
public:
    CControlView();
    ~CControlView() override;

    bool GetHighlightState() override;
    void GetHighlightInfo(int16_t& colour, int16_t& value, char* text) override;
    // After the first list: a string (the name), the number of steps, the value, optionally the
    // default value; nothing else.
    void ReadDescription(ViewParseState& state) override;

    virtual int32_t GetNumSteps();
    virtual int32_t GetDefaultValue();
    virtual int32_t GetValue();
    // Stores the value; the editors are not told (UpdateLinkedEditors does that).
    virtual void SetValue(int32_t value);
    // name: 64 bytes, length-prefixed.
    virtual void GetName(uint8_t* name);
    // The value's text, length-prefixed, at most maxLength characters: here the decimal text of
    // the value's upper 16 bits.
    virtual void GetValueText(int32_t value, uint8_t* text, int16_t maxLength);
    virtual int16_t GetValueFromText(int32_t& value, const uint8_t* text);
    virtual void AcceptsKey(int16_t key, bool& accepted);
    virtual void SetHighlightState(bool on);
    // text: zero-terminated, at most 255 characters kept.
    virtual void SetHighlightInfo(int16_t colour, int16_t value, const char* text);

    // Appends the editor to the linked editors and lets it refresh; an editor linked elsewhere
    // raises -7400. A null editor is ignored.
    void AddLinkedEditor(CControlEditor* editor);
    void RemoveLinkedEditor(CControlEditor* editor);
    void RemoveAllLinkedEditors();
    void UpdateLinkedEditors();
    CControlEditor* GetFirstLinkedEditor() const { return firstEditor_; }

    // Steps 0 ... n - 1 spread over the value range; the middle step of an odd count is exactly 0.
    int32_t StepToValue(int32_t step);
    int32_t ValueToStep(int32_t value);
    int32_t GetStep() { return ValueToStep(GetValue()); }
    void SetStep(int32_t step) { SetValue(StepToValue(step)); }

protected:
    void SetName(const uint8_t* name);

private:
    CControlEditor* firstEditor_ = nullptr;
    int32_t numSteps_ = 1;
    int32_t value_ = kUnsetControlValue;
    int32_t defaultValue_ = 0;
    uint8_t name_[64] = {0};
    bool highlightOn_ = false;
    int16_t highlightColour_ = 0;
    int16_t highlightValue_ = 0;
    char highlightText_[256] = {0};
};

// A control view bound to a control of a plug-in process (by 1-based control index). Without a
// process it behaves as CControlView, except that it counts as bound.
class CProcessControlView : public CControlView {
public:
    void Changed(int32_t value) override;
    bool IsControlBound() override;
    void GetControlIndex(int32_t& index) override;
    int32_t GetNumSteps() override;
    int32_t GetDefaultValue() override;
    int32_t GetValue() override;
    void SetValue(int32_t value) override;
    void GetValueText(int32_t value, uint8_t* text, int16_t maxLength) override;
    int16_t GetValueFromText(int32_t& value, const uint8_t* text) override;
    void AcceptsKey(int16_t key, bool& accepted) override;

    // Binds the view to the process's control (null unbinds); with a process the control's value
    // is read into the view; refresh also refreshes the editors.
    void SetProcessControl(IViewProcess* process, int32_t index, bool refresh);
    IViewProcess* GetProcess() const { return process_; }

private:
    IViewProcess* process_ = nullptr;
    int32_t index_ = 0;
};
