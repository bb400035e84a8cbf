// The tests' stand-in for the Pro Tools engine (DAE.dll): keeps the open and close routines the
// library registers, answers gestalt 'pisi' with a lock service, makes and deletes engine objects
// and logs what it is asked. It offers no control data service (gestalt 'hsds' is unknown) and no
// DSP connections. Built with STANDIN_DAE_WITHOUT_REGISTRATION it is an engine that does not
// export SetPlugInOpenAndCloseProcs.
#include <windows.h>

#include <cstring>
#include <string>

#include "DAEServices.h"
#include "FourCharCode.h"
#include "PlugInService.h"
#include "StandInHooks.h"
#include "StandInLog.h"

namespace {

CStandInLog gLog;
SDAEBalance gBalance{};
int16_t (*gOpen)() = nullptr;
int16_t (*gClose)() = nullptr;

struct SLock {
    CRITICAL_SECTION section;
    std::string name;
};

class CServiceInterface final : public IPlugInServiceInterface {
public:
    int32_t GetVersion() override { return 2; }
    void* NewLock() override { return MakeLock(""); }
    void DisposeLock(void* lock) override {
        if (lock == nullptr) return;
        auto* made = static_cast<SLock*>(lock);
        DeleteCriticalSection(&made->section);
        delete made;
        --gBalance.locksMade;
    }
    void AcquireLock(void* lock) override {
        EnterCriticalSection(&static_cast<SLock*>(lock)->section);
        ++gBalance.locksHeld;
    }
    bool TryAcquireLock(void* lock) override {
        if (!TryEnterCriticalSection(&static_cast<SLock*>(lock)->section)) return false;
        ++gBalance.locksHeld;
        return true;
    }
    void ReleaseLock(void* lock) override {
        --gBalance.locksHeld;
        LeaveCriticalSection(&static_cast<SLock*>(lock)->section);
    }
    void* NewNamedLock(const char* name) override {
        gLog.Add(std::string("NewNamedLock(") + (name ? name : "") + ")");
        return MakeLock(name ? name : "");
    }

private:
    static void* MakeLock(const char* name) {
        auto* lock = new SLock;
        InitializeCriticalSection(&lock->section);
        lock->name = name;
        ++gBalance.locksMade;
        return lock;
    }
};

CServiceInterface gService;

struct SObject {
    int32_t kind;
};

void* NewObject(int32_t kind) {
    ++gBalance.objectsLive;
    return new SObject{kind};
}

}  // namespace

extern "C" {

#ifndef STANDIN_DAE_WITHOUT_REGISTRATION
void SetPlugInOpenAndCloseProcs(int16_t (*open)(), int16_t (*close)()) {
    gLog.Add("SetPlugInOpenAndCloseProcs");
    gOpen = open;
    gClose = close;
    ++gBalance.registrations;
}
#endif

int32_t FicGestalt(uint32_t selector, void** answer) {
    char text[5];
    FourCharCodeToText(selector, text);
    gLog.Add(std::string("FicGestalt(") + text + ")");
    if (answer == nullptr) return -1;
    if (selector == FourCharCode("pisi")) {
        *answer = static_cast<IPlugInServiceInterface*>(&gService);
        return 0;
    }
    return -1;
}

uint8_t FicIsAlive() {
    return 1;
}
void* FicNewServer() {
    gLog.Add("FicNewServer");
    return NewObject(0);
}
void* FicFindStandardType(void*, int32_t number) {
    static SObject types[128];
    return number >= 0 && number < 128 ? &types[number] : nullptr;
}
void* FicNewObject(void* type) {
    return type ? NewObject(1) : nullptr;
}
void FicDelete(void* object) {
    if (object == nullptr) return;
    delete static_cast<SObject*>(object);
    --gBalance.objectsLive;
}
int32_t FicPrepareForConnections(int16_t) {
    return -1;
}
uint8_t FicPrepareForConnectionsStatus() {
    return 0;
}
int32_t FicReactivateTalker(int32_t, int16_t) {
    return -1;
}
int32_t FicDeactivateTalker(int32_t, int16_t) {
    return -1;
}
int32_t FicReactivateListener(int32_t, int16_t) {
    return -1;
}
int32_t FicDeactivateListener(int32_t, int16_t) {
    return -1;
}
int32_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t plugIn, uint32_t type, void* spec) {
    if (spec == nullptr) return -1;
    uint32_t words[13] = {manufacturer, plugIn, type};
    std::memcpy(spec, words, sizeof words);
    return 0;
}
int32_t FicSDSSetUpListener(void*, const SFicListenerSpec*) {
    return -1;
}
int32_t FicSDSReserveName(void*, uint32_t, const char*, uint32_t*) {
    return -1;
}
int32_t FicSDSFreeName(void*, uint32_t) {
    return -1;
}
int32_t FicSDSGetNameID(void*, uint32_t, const char*, uint32_t*) {
    return -1;
}
int32_t FicSDSDispatchToken(const void*, int16_t) {
    return -1;
}
const void* FicSDSGetNextToken(void*, void**) {
    return nullptr;
}
void FicSDSReleaseToken(void*, const void*) {}
int32_t FicPersonalityDoIdle() {
    return 0;
}

void StandInGetOpenCloseProcs(int16_t (**open)(), int16_t (**close)()) {
    *open = gOpen;
    *close = gClose;
}
void StandInGetBalance(SDAEBalance* balance) {
    *balance = gBalance;
}
const char* StandInLog() {
    return gLog.Text();
}
void StandInClearLog() {
    gLog.Clear();
}

}  // extern "C"
