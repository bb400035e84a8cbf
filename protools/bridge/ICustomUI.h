// A process's own user interface inside the host's window: opened in the window of the port the
// host gives the process, closed when the port goes, and told of every control change.
#pragma once

#include <cstdint>

#include "BridgeTypes.h"

class INoUIProcess;

class ICustomUI {
public:
    explicit ICustomUI(INoUIProcess* process) : process_(process) {}
    virtual ~ICustomUI() = default;
    virtual bool Open(BridgeWindow parent, int16_t x, int16_t y) = 0;
    virtual bool Close() = 0;
    virtual int32_t SetControlValue(int32_t index, int32_t value) = 0;
    virtual void Idle() = 0;
    virtual void Draw(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    virtual void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) = 0;
    virtual void SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    virtual void GetControlIndexFromPoint(int16_t x, int16_t y, int32_t* index) = 0;

    INoUIProcess* GetProcess() const { return process_; }

protected:
    INoUIProcess* process_;
};
