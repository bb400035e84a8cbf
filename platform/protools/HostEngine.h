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

    // The control data service's objects ('hsds'). FicIsAlive: whether the engine runs.
    // FicNewServer: a new control data server. FicFindStandardType: the server's standard object
    // type of the number. FicNewObject: a new object of a type. FicDelete: deletes a server or an
    // object. Objects are the engine's handles, null when none was made.
    virtual bool FicIsAlive() { return false; }
    virtual void* FicNewServer() { return nullptr; }
    virtual void* FicFindStandardType(void* server, int32_t number) { return nullptr; }
    virtual void* FicNewObject(void* type) { return nullptr; }
    virtual void FicDelete(void* object) {}

    // The connection calls of DSP processes (asked only when gestalt 'cmvc' answers non-zero).
    // FicPrepareForConnections opens (1) or closes (0) a batch of connection changes;
    // FicPrepareForConnectionsStatus tells whether a batch is open. The talker and listener calls
    // switch one channel of a DSP value on or off. 0 is success; an engine without them fails.
    virtual int32_t FicPrepareForConnections(int16_t open) { return -1; }
    virtual uint8_t FicPrepareForConnectionsStatus() { return 0; }
    virtual int32_t FicReactivateTalker(int32_t value, int16_t channel) { return -1; }
    virtual int32_t FicDeactivateTalker(int32_t value, int16_t channel) { return -1; }
    virtual int32_t FicReactivateListener(int32_t value, int16_t channel) { return -1; }
    virtual int32_t FicDeactivateListener(int32_t value, int16_t channel) { return -1; }
    // FicCreatePlugInSpec: fills the 52-byte plug-in spec record of a plug-in type.
    virtual int32_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t plugIn, uint32_t type,
                                        void* spec) {
        return -1;
    }
};

IHostEngine* GetHostEngine();
// Installs the engine (null removes it); answers the one installed before.
IHostEngine* SetHostEngine(IHostEngine* engine);
