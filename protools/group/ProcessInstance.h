// What a process type needs of its processes: the calls with which it sets a new process up and
// takes it down, the values it hands every process, and the per-instance host operations it passes
// on. The library's process class implements it; every host operation answers -7000 until the
// process class overrides it.
#pragma once

#include <cstdint>

#include "DAEError.h"
#include "HostRecords.h"
#include "PlugInChunk.h"
#include "ProcessOperations.h"
#include "ToolboxTypes.h"

class CProcessType;
class IProcessType2;

class IProcessInstance {
public:
    virtual ~IProcessInstance() = default;

    // Set-up, in the order the type calls them, and take-down.
    virtual void SetProcessType(CProcessType* type) = 0;
    virtual void SetTypeLink(IProcessType2* type) = 0;
    virtual void SetTypeIndex(int16_t number) = 0;
    virtual void SetInstanceID(int16_t id) = 0;
    virtual int16_t GetInstanceID() = 0;
    virtual int32_t Initialize() = 0;
    virtual int32_t Uninitialize() = 0;

    // Values the type hands every process.
    virtual int32_t SetSampleRate(int32_t rate) = 0;
    virtual int32_t SetHostFlag(int32_t value) = 0;
    virtual int32_t SetHostValue(int32_t first, int32_t value) = 0;
    virtual int32_t SetTimeCodeInfo(SFicTimeCodeInfo* info) = 0;
    virtual int32_t Routine69(unsigned char flag) = 0;
    virtual int32_t Routine72(unsigned char flag) = 0;

    // The process's two host longs (group selectors of the host longs).
    virtual int32_t GetHostLong1(int32_t* value) = 0;
    virtual int32_t GetHostLong2(int32_t* value) = 0;
    // The host's event record for an effect process; -7126 for any other process.
    virtual int32_t NotifyProcess(EventRecord* event) { return kDAEErrNoProcess; }
    // The identification of the process's DSP object, when it is a DSP process placed on a DSP.
    virtual bool GetDSPObjectID(int32_t* id) { return false; }
    // The process's number among the processes of its type on their DSP (DSP processes only).
    virtual void SetProcessNumber(int16_t number) {}
    // The load the process puts on its DSP, in percent.
    virtual double GetDSPLoad() { return 0.0; }

    virtual int32_t GetStringForKey(int32_t stringKey, unsigned char* text) {
        return kDAEErrNotImplemented;
    }
    virtual SFicTDMAutoElem** Routine73(int32_t value) { return nullptr; }
    virtual void* Routine74(int32_t value) { return nullptr; }

#define PT_PROCESS_OPERATION(name, parameters, arguments, missing) \
    virtual int32_t name parameters {                              \
        return kDAEErrNotImplemented;                              \
    }
#define PT_PROCESS_OPERATION0(name, missing) \
    virtual int32_t name() {                 \
        return kDAEErrNotImplemented;        \
    }
    PT_PROCESS_OPERATIONS(PT_PROCESS_OPERATION, PT_PROCESS_OPERATION0)
#undef PT_PROCESS_OPERATION
#undef PT_PROCESS_OPERATION0
};
