// The link from a bridged effect's user interface (the custom UI and the editor's Pro Tools build)
// back to its AudioSuite process. Control indices are the process's, 1-based: 1 is the master
// bypass, i + 2 the effect's parameter i.
#pragma once

#include <cstdint>

#include "BridgeTypes.h"

class ICustomUI;

class INoUIProcess {
public:
    virtual ~INoUIProcess() = default;
    virtual int32_t SetControlValue(int32_t index, int32_t value) = 0;
    virtual int32_t GetControlValue(int32_t index, int32_t* value) = 0;
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value) = 0;
    virtual void SetCustomUI(ICustomUI* ui) = 0;
    virtual int32_t TouchControl(int32_t index) = 0;
    virtual int32_t ReleaseControl(int32_t index) = 0;
    virtual void Idle() = 0;
    virtual BridgeModule GetModuleInstance() = 0;
    virtual int16_t UsePlugInResFile() = 0;
    virtual void RestoreResFile(int16_t previous) = 0;
    // Records a value the editor has already given to the effect: only the control changes.
    virtual int32_t SetControlValueFromUI(int32_t index, int32_t value) = 0;
};
