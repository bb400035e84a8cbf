// The host toolbox services the plug-in library calls (in the Pro Tools host they live in
// DigiExt.dll and are reached by ordinal). The library calls them through this interface; the
// DLL installs the binding to the host, tests install a fake.
#pragma once

#include <cstdint>

#include "HostCalling.h"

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

    // Resource files. Ordinal 238: the current resource file. Ordinal 961: opens the resource fork
    // of the plug-in module (the binding makes the module's file record) with the
    // permission; a reference above 0, else a failure. Ordinal 532: makes a file current. Ordinal
    // 229: closes it.
    virtual int16_t CurResFile() = 0;
    virtual int16_t OpenPlugInResFork(int8_t permission) = 0;
    virtual void UseResFile(int16_t reference) = 0;
    virtual void CloseResFile(int16_t reference) = 0;
    // Resources of the current file. Ordinal 289: by type and length-prefixed name; 288: by type
    // and 1-based index; both null when none. Ordinal 235: the count of a type. Ordinal 316: the
    // stored name (length-prefixed, 256 bytes) of a resource. Ordinal 455: releases it; 242:
    // detaches it from its file (the caller then disposes of the handle). Ordinal 301: the size of
    // a handle's memory.
    virtual char** GetNamedResource(uint32_t type, const unsigned char* name) = 0;
    virtual char** GetIndResource(uint32_t type, int16_t index) = 0;
    virtual int16_t CountResources(uint32_t type) = 0;
    virtual void GetResInfo(char** resource, int16_t* id, uint32_t* type, unsigned char* name) = 0;
    virtual void ReleaseResource(char** resource) = 0;
    virtual void DetachResource(char** resource) = 0;
    virtual int32_t GetHandleSize(char** handle) = 0;
    // Ordinal 290: the resource of the type with that id in the current resource file, null when
    // none.
    virtual char** GetResource(uint32_t type, int16_t id) = 0;
    // The block whose memory starts at data, null when data is no block's memory or the host
    // cannot tell (the host's toolbox names no such service: the library's binding answers null).
    // With GetHandleSize it gives the size of a resource that the host hands over as its bytes.
    virtual char** RecoverHandle(const void* data) = 0;
    // Shows the length-prefixed text in a debugger, when one runs (the library's binding writes it
    // to the system's debugger channel).
    virtual void DebugStr(const unsigned char* text) = 0;
};

// The installed toolbox, or null when none is installed.
IHostToolbox* GetHostToolbox();
// Installs the toolbox (null removes it); answers the one installed before.
IHostToolbox* SetHostToolbox(IHostToolbox* toolbox);
