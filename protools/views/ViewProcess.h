// PROCESS SEAM of the views.
//
// The operations of a plug-in process that the control views and the editors call: the values,
// steps, texts and keys of the process's controls (by 1-based control index), touching and
// releasing a control around a mouse gesture, the process's idle, and the notice to the host's
// component callback. The plug-in process implements it; tests implement a fake.
#pragma once

#include <cstdint>

class IViewProcess {
public:
    virtual ~IViewProcess() = default;

    virtual int32_t GetNumControls() = 0;
    virtual int32_t GetNumMeters() = 0;
    // The index of the master bypass control; 0 when the process has none.
    virtual int32_t GetMasterBypassControl() = 0;
    virtual uint32_t GetControlID(int32_t index) = 0;
    virtual bool IsControlContinuous(int32_t index) = 0;
    // The control's name of at most length characters (zero-terminated; the buffer holds
    // length + 1 bytes), chosen with the key.
    virtual void GetControlNameOfLength(int32_t index, char* name, int32_t length,
                                        uint32_t key) = 0;
    virtual int32_t GetControlNumSteps(int32_t index) = 0;
    virtual int32_t GetControlDefaultValue(int32_t index) = 0;
    virtual int32_t GetControlValue(int32_t index) = 0;
    virtual void SetControlValue(int32_t index, int32_t value) = 0;
    // The value's text as a length-prefixed string of at most maxLength characters.
    virtual void GetControlValueText(int32_t index, int32_t value, uint8_t* text,
                                     int16_t maxLength) = 0;
    // Parses a length-prefixed text; status 0 and the value when it parses.
    virtual int16_t GetControlValueFromText(int32_t index, int32_t& value, const uint8_t* text) = 0;
    virtual bool IsControlKeyAccepted(int32_t index, int16_t key) = 0;
    virtual void TouchControl(int32_t index) = 0;
    virtual void ReleaseControl(int32_t index) = 0;
    // The process's idle for its control data.
    virtual void DoTokenIdle() = 0;
    // Tells the host's component callback (when the host installed one) that the view changed:
    // the callback with (16, 0, null).
    virtual void NotifyComponentCallback() = 0;
};
