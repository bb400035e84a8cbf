/*
 * Runs packed group operations and turns every exception into a status, optionally between the
 * group's Lock and Unlock. It also holds the interface version that decides whether locking
 * happens at all. The selector rules tell which routines exist and which of them lock at a given
 * version.
 */
#include "RoutineRunner.h"

#include <new>

#include "DAEError.h"

namespace {

// Stays 0 until SetInterfaceVersion is called, and while it is 0 RunGroupFunc never locks.
int32_t g_interfaceVersion = 0;

// Calls an operation, answering the status for any exception it throws.
template <typename Operation>
int32_t Guarded(Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return kDAEErrOutOfMemory;
    } catch (const CDAEError& error) {
        return error.GetCode();
    } catch (...) {
        return kDAEErrException;
    }
}

}  // namespace

int32_t GetInterfaceVersion() {
    return g_interfaceVersion;
}

void SetInterfaceVersion(int32_t version) {
    g_interfaceVersion = version;
}

int32_t CallGroupFunc(SGenFuncRetLong& func) {
    return Guarded([&] { return func.Call(); });
}

int32_t RunGroupFunc(SGenFuncRetLong& func, bool lock, IRoutineLock& group) {
    const bool locking = lock && g_interfaceVersion != 0;
    if (locking) {
        // The comma makes the lambda answer kDAENoErr once Lock returns, so only a Lock that
        // throws keeps the call from running.
        int32_t status = Guarded([&] { return group.Lock(), kDAENoErr; });
        if (status != kDAENoErr) return status;
    }
    int32_t status = CallGroupFunc(func);
    if (locking) {
        int32_t unlockStatus = Guarded([&] { return group.Unlock(), kDAENoErr; });
        // An unlock failure shows only when the call succeeded: a call answering -9006 keeps -9006
        // even if Unlock throws.
        if (status == kDAENoErr) status = unlockStatus;
    }
    return status;
}

int32_t RunGroupFuncLocked(SGenFuncRetLong& func, IRoutineLock& group) {
    return RunGroupFunc(func, true, group);
}

int32_t RunGroupFuncUnlocked(SGenFuncRetLong& func, IRoutineLock& group) {
    return RunGroupFunc(func, false, group);
}

bool IsRoutineSelectorAccepted(uint32_t selector) {
    // For example, 173 and 12 are accepted, while 174 and 107 are not.
    if (selector > 173) return false;
    switch (selector) {
        case 11:
        case 13:
        case 21:
        case 26:
        case 34:
        case 60:
        case 61:
        case 106:
        case 107:
            return false;
        default:
            return true;
    }
}

// At version 99 selector 0 locks and 105 does not; from version 100 on, both lock.
bool IsRoutineLocked(uint32_t selector, int32_t interfaceVersion) {
    switch (selector) {
        case 0:
        case 47:
            return interfaceVersion > 98;
        case 75:
        case 105:
        case 144:
            return interfaceVersion >= 100;
        default:
            return true;
    }
}
