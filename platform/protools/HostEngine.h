// The Pro Tools engine's functions the plug-in library calls (DAE.dll in the host). The library
// calls them through this interface; the DLL installs the binding to the engine, tests a fake.
#pragma once

#include <cstdint>

// The library's open and close routines as the engine calls them (C calling convention).
using PlugInOpenCloseProc = int16_t (*)();

class IHostEngine {
public:
    virtual ~IHostEngine() = default;
    // The engine's SetPlugInOpenAndCloseProcs (looked up by name in the loaded DAE.DLL): hands it
    // the two routines, which it calls later. False when the engine is not loaded or lacks it.
    virtual bool SetPlugInOpenAndCloseProcs(PlugInOpenCloseProc open, PlugInOpenCloseProc close) {
        return false;
    }
    // FicGestalt: answers the engine's value for a four-character selector through answer; 0 when
    // the engine knows the selector. For 'pisi' the answer is an IPlugInServiceInterface*.
    virtual int32_t FicGestalt(uint32_t selector, void** answer) = 0;
};

IHostEngine* GetHostEngine();
// Installs the engine (null removes it); answers the one installed before.
IHostEngine* SetHostEngine(IHostEngine* engine);
