// The host's plug-in services as the library uses them: the 'pisi' service interface (locks),
// the component callback the host hands the group, and the plug-in service object that callback
// delivers (the object registry). Operation order follows the host's tables.
#pragma once

#include <cstdint>

#include "HostRecords.h"

// The 'pisi' service interface, from FicGestalt.
class IPlugInServiceInterface {
public:
    virtual int32_t GetVersion() = 0;                  // operation 0
    virtual void* NewLock() = 0;                       // 1: an unnamed lock
    virtual void DisposeLock(void* lock) = 0;          // 2
    virtual void AcquireLock(void* lock) = 0;          // 3: blocks
    virtual bool TryAcquireLock(void* lock) = 0;       // 4
    virtual void ReleaseLock(void* lock) = 0;          // 5
    virtual void* NewNamedLock(const char* name) = 0;  // 6: from version 2 on

protected:
    ~IPlugInServiceInterface() = default;  // the host owns it
};

// The host's component callback: (callback selector, component (null from the library), block
// handle) -> 16-bit status.
using HostCallbackProc = int16_t (*)(int16_t selector, ComponentRecord* component, char** block);

// The plug-in service object, delivered by the component callback with selector 18.
class IPlugInServiceObject {
public:
    virtual int32_t RegisterObject(void* object, int32_t kind) = 0;               // operation 0
    virtual int32_t UnregisterObject(void* object) = 0;                           // 1
    virtual int32_t DescribeObject(void* object, const uint32_t* wordBlock) = 0;  // 2

protected:
    ~IPlugInServiceObject() = default;  // the host owns it
};
