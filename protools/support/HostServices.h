// Wrappers around the host's doors besides the routine table: the cached 'pisi' service interface
// (from the engine's gestalt), the library-wide component callback and the plug-in service object
// it delivers (the object registry), and a busy wait on the host clock.
#pragma once

#include <cstdint>

#include "PlugInService.h"

// The 'pisi' interface; asked of the engine until it answers, then kept. Null without one.
IPlugInServiceInterface* GetPISIInterface();

// The host's component callback, kept for the whole library (routine selector 14).
void SetHostCallbackProc(HostCallbackProc callback);
HostCallbackProc GetHostCallbackProc();

// The plug-in service object: asked of the component callback (selector 18) once the host has
// given its callback; a refusal is not asked again. Null without one.
IPlugInServiceObject* GetPlugInService();

// Object kinds of the plug-in object model.
enum : int32_t {
    kObjectKindGroup = 1,
    kObjectKindType = 2,
    kObjectKindPlugIn = 3,
    kObjectKindInput = 4,
    kObjectKindOutput = 5,
    kObjectKindControl = 6,
    kObjectKindWorker = 7,
    kObjectKindData = 8,
};

// The service object's operations; 0 without a service object.
int32_t RegisterObject(void* object, int32_t kind);
int32_t UnregisterObject(void* object);
int32_t DescribeObject(void* object, const uint32_t* wordBlock);

// Waits until the host's 64-bit clock has advanced by count.
void SpinDelay(uint32_t count);

// Forgets the cached interface, the callback, the service object and a refusal, as at load.
void ResetHostServices();
