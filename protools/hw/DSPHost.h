// The host and plug-in group services that the DSP hardware classes use: the host toolbox's
// memory blocks, resources, ticks and debugger string, the busy wait, the critical regions of the
// host's plug-in service, and the global group's lock and DSP code information, gathered behind
// one interface so that tests can replace them all at once. Unless another is installed, they are
// the library's own: the installed host toolbox, the 'pisi' service interface, the global group,
// the plug-in's resource file and the module's resources. Without a toolbox they answer as a host
// without the service (no block, size 0, no resource, no debugger).
#pragma once

#include <cstdint>

#include "DsiTypes.h"

// A relocatable memory block of the host's memory manager.
typedef char** HostHandle;

class IDSPHost {
public:
    virtual ~IDSPHost() = default;

    // Memory blocks (toolbox ordinals 383, 6057, 5001, 5002, 301, 250).
    virtual HostHandle NewHandle(int32_t size) = 0;
    virtual void HNoPurge(HostHandle handle) = 0;
    virtual void HLock(HostHandle handle) = 0;
    virtual void HUnlock(HostHandle handle) = 0;
    virtual int32_t GetHandleSize(HostHandle handle) = 0;
    virtual void DisposeHandle(HostHandle handle) = 0;

    // Resources of the plug-in's resource file: each call makes that file current and restores
    // the previous one before it returns. A resource handed out keeps the file open until it is
    // released.
    virtual int32_t CountPlugInResources(uint32_t type) = 0;
    virtual HostHandle GetPlugInResource(uint32_t type, int16_t id) = 0;
    virtual void ReleaseResource(HostHandle resource) = 0;
    // A resource of the module (type given by name, integer id): its locked bytes, or null.
    virtual const void* LoadModuleResource(void* module, const char* type, int16_t id,
                                           int32_t* size) = 0;

    // Ticks (ordinal 521), the clock-based busy wait, the debugger string (length-prefixed).
    virtual uint32_t TickCount() = 0;
    virtual void SpinDelay(uint32_t count) = 0;
    virtual void DebugStr(const unsigned char* text) = 0;

    // Critical regions of the host's plug-in service. The version is 0 without the service.
    virtual int32_t CriticalRegionVersion() = 0;
    // name null: an unnamed region.
    virtual void* NewCriticalRegion(const char* name) = 0;
    virtual void DisposeCriticalRegion(void* region) = 0;
    virtual void EnterCriticalRegion(void* region) = 0;
    virtual void LeaveCriticalRegion(void* region) = 0;

    // The global process group: the library-wide interface version, its lock, and its answer to a
    // DSP code information request (-7026 when there is no group).
    virtual int32_t InterfaceVersion() = 0;
    virtual void LockGroup() = 0;
    virtual void UnlockGroup() = 0;
    virtual int16_t GroupGetDSPCodeInfo(DsiDSPRecord* dsp, int16_t kind, void* info) = 0;
};

// The installed host, or the library's own services.
IDSPHost& GetDSPHost();
// Installs a host (null removes it); answers the one installed before.
IDSPHost* SetDSPHost(IDSPHost* host);
