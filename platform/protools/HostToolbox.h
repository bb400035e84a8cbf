// The host toolbox services the plug-in library calls (in the Pro Tools host they live in
// DigiExt.dll and are reached by ordinal). The library calls them through this interface; the
// DLL installs the binding to the host, tests install a fake.
#pragma once

#include "HostCalling.h"

#include <cstdint>

// The byte-swap callback given to the host with the library's resource file.
using SwapResourceProc = int32_t(PT_STDCALL*)(uint32_t, uint32_t resourceType, uint32_t,
                                               void* data);

class IHostToolbox {
public:
    virtual ~IHostToolbox() = default;
    // Ordinal 389: the decimal text of the number as a length-prefixed string (at most 255
    // characters; the buffer holds 256 bytes).
    virtual void NumToString(int32_t number, unsigned char* text) = 0;
    // Ordinal 521: the host's tick count, growing with time.
    virtual uint32_t TickCount() = 0;
    // Ordinal 6526: the host's 64-bit clock, low half first.
    virtual void ReadClock(uint32_t halves[2]) = 0;
    // Ordinal 383: a relocatable memory block of size bytes (a handle), null when none.
    virtual char** NewHandle(int32_t size) = 0;
    // Ordinals 5001 and 5002: lock and unlock the block's memory (*handle stays put while locked).
    virtual void HLock(char** handle) = 0;
    virtual void HUnlock(char** handle) = 0;
    // Ordinal 6057: marks the block as not purgeable.
    virtual void HNoPurge(char** handle) = 0;
    // Ordinal 250: disposes of the block.
    virtual void DisposeHandle(char** handle) = 0;
    // Ordinal 267: lets the host run other work for a moment (the group's lock yield).
    virtual void Wait(int32_t value, int32_t* out) = 0;
    // Ordinal 6562: opens the resource file at path and registers the swap callback for its
    // resources. Ordinal 6563: closes it.
    virtual void OpenPlugInResFile(const char* path, SwapResourceProc swap) = 0;
    virtual void ClosePlugInResFile(const char* path) = 0;
};

// The installed toolbox, or null when none is installed.
IHostToolbox* GetHostToolbox();
// Installs the toolbox (null removes it); answers the one installed before.
IHostToolbox* SetHostToolbox(IHostToolbox* toolbox);
