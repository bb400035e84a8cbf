// The routine runner: every host routine packs its arguments into a functor naming one operation
// of the process group and runs it here, under the group lock where the routine asks for it. No
// exception leaves the runner: out of memory answers -9006, CDAEError its code, anything else
// -7401.
#pragma once

#include <cstdint>

// One packed group operation.
struct SGenFuncRetLong {
    virtual ~SGenFuncRetLong() = default;
    virtual int32_t Call() = 0;
};

// The group lock as the runner uses it.
class IRoutineLock {
public:
    virtual ~IRoutineLock() = default;
    virtual int32_t Lock() = 0;
    virtual int32_t Unlock() = 0;
};

// The library-wide interface version (0 until the group sets it; 99 as the group constructs it).
int32_t GetInterfaceVersion();
void SetInterfaceVersion(int32_t version);

// Runs the functor and turns every exception into a status.
int32_t CallGroupFunc(SGenFuncRetLong& func);

// With lock set and a non-zero interface version, takes the lock around the call. The lock is
// released after the call in every case; a lock or unlock that throws is answered like the
// functor's own exceptions.
int32_t RunGroupFunc(SGenFuncRetLong& func, bool lock, IRoutineLock& group);
int32_t RunGroupFuncLocked(SGenFuncRetLong& func, IRoutineLock& group);
int32_t RunGroupFuncUnlocked(SGenFuncRetLong& func, IRoutineLock& group);

// _PI_GetRoutineDescriptor's rule: selectors 0..173 except 11, 13, 21, 26, 34, 60, 61, 106 and 107
// have a routine.
bool IsRoutineSelectorAccepted(uint32_t selector);
// Whether the routine of an accepted selector runs under the group lock at the given interface
// version: 0 and 47 from version 99 on, 75, 105 and 144 from version 100 on, every other always.
bool IsRoutineLocked(uint32_t selector, int32_t interfaceVersion);
