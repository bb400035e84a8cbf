// The tests' stand-in for the Pro Tools engine (DAE.dll): keeps the open and close routines the
// library registers, answers gestalt 'pisi' with a lock service, makes and deletes engine objects,
// offers the control data service (gestalt 'hsds': names, listeners, the dispatcher and the tokens,
// StandInControlData.h) and logs what it is asked. It offers no DSP connections. Built with
// STANDIN_DAE_WITHOUT_REGISTRATION it is an engine that does not export SetPlugInOpenAndCloseProcs.
#include <windows.h>

#include <cstring>
#include <string>

#include "DAEServices.h"
#include "FourCharCode.h"
#include "PlugInService.h"
#include "StandInControlData.h"
#include "StandInHooks.h"
#include "StandInLog.h"

namespace {

// Module-wide state shared by every export: the call log, the counters read through
// StandInGetBalance, and the registered routines.
CStandInLog gLog;
SDAEBalance gBalance{};
// These stay null until SetPlugInOpenAndCloseProcs runs; StandInGetOpenCloseProcs hands them to
// the test host as they stand.
int16_t (*gOpen)() = nullptr;
int16_t (*gClose)() = nullptr;

// The lock handle given to the library is a pointer to one of these. The name is kept only as
// given.
struct SLock {
    CRITICAL_SECTION section;
    std::string name;
};

// Answers gestalt 'pisi'. locksMade counts locks made minus disposed, and locksHeld counts
// acquisitions minus releases, across all locks together.
class CServiceInterface final : public IPlugInServiceInterface {
public:
    int32_t GetVersion() override { return 2; }
    void* NewLock() override { return MakeLock(""); }
    // A null lock is ignored and does not change the counter.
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
    // Only a successful try counts as held.
    bool TryAcquireLock(void* lock) override {
        if (!TryEnterCriticalSection(&static_cast<SLock*>(lock)->section)) return false;
        ++gBalance.locksHeld;
        return true;
    }
    void ReleaseLock(void* lock) override {
        --gBalance.locksHeld;
        LeaveCriticalSection(&static_cast<SLock*>(lock)->section);
    }
    // A null name is logged and stored as empty.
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

// The single interface instance; gestalt 'pisi' hands out its address.
CServiceInterface gService;

// An engine object: a server, a standard type (never deleted) or an object of a standard type.
struct SObject {
    // kServerKind (-1) for a server; otherwise the standard type's number.
    int32_t kind;
};
constexpr int32_t kServerKind = -1;
constexpr int32_t kStandardTypeCount = 128;
constexpr int32_t kListenerType = 56;     // a control data listener
constexpr int32_t kControlDataType = 57;  // a control data object: a task that takes tokens

// The array is numbered on first use so that each entry's kind equals its index. Entry addresses
// are the type handles FicFindStandardType returns.
SObject* StandardTypes() {
    static SObject types[kStandardTypeCount];
    static bool numbered = false;
    if (!numbered) {
        for (int32_t number = 0; number < kStandardTypeCount; ++number) types[number].kind = number;
        numbered = true;
    }
    return types;
}

// A pointer counts as a type only if it lies inside that array. FicNewObject uses this to refuse
// other pointers, and FicDelete uses it to ignore types.
bool IsStandardType(const void* object) {
    const auto at = reinterpret_cast<uintptr_t>(object);
    const auto first = reinterpret_cast<uintptr_t>(StandardTypes());
    return at >= first && at < first + sizeof(SObject) * kStandardTypeCount;
}

// Each object made here is counted in objectsLive until FicDelete removes it.
void* NewObject(int32_t kind) {
    ++gBalance.objectsLive;
    return new SObject{kind};
}

// The instance handed out for gestalt 'hsds'; the SDS exports and the test hooks reach it
// directly.
CStandInControlData gControlData;

}  // namespace

extern "C" {

#ifndef STANDIN_DAE_WITHOUT_REGISTRATION
// Each call is counted, and a later call replaces the stored routines.
void SetPlugInOpenAndCloseProcs(int16_t (*open)(), int16_t (*close)()) {
    gLog.Add("SetPlugInOpenAndCloseProcs");
    gOpen = open;
    gClose = close;
    ++gBalance.registrations;
}
#endif

// The selector is logged as its four characters before the answer pointer is checked, so even a
// call with a null answer appears in the log.
int32_t FicGestalt(uint32_t selector, void** answer) {
    char text[5];
    FourCharCodeToText(selector, text);
    gLog.Add(std::string("FicGestalt(") + text + ")");
    if (answer == nullptr) return -1;
    if (selector == FourCharCode("pisi")) {
        *answer = static_cast<IPlugInServiceInterface*>(&gService);
        return 0;
    }
    if (selector == FourCharCode("hsds")) {
        *answer = &gControlData;
        return 0;
    }
    return -1;
}

uint8_t FicIsAlive() {
    return 1;
}
void* FicNewServer() {
    gLog.Add("FicNewServer");
    return NewObject(kServerKind);
}
// The server must be an object of kServerKind; numbers 0 to 127 are valid.
void* FicFindStandardType(void* server, int32_t number) {
    if (server == nullptr || static_cast<SObject*>(server)->kind != kServerKind) return nullptr;
    return number >= 0 && number < kStandardTypeCount ? &StandardTypes()[number] : nullptr;
}
// The new object takes the type's kind: the entry for 56 yields a listener, the entry for 57 a
// control data task.
void* FicNewObject(void* type) {
    return type != nullptr && IsStandardType(type) ? NewObject(static_cast<SObject*>(type)->kind)
                                                   : nullptr;
}
// ForgetObject runs before the delete so that no listener entry or waiting token is left pointing
// at a freed object.
void FicDelete(void* object) {
    if (object == nullptr || IsStandardType(object)) return;
    gControlData.ForgetObject(object);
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
// Writes 13 words (52 bytes): the three arguments, then ten zeros.
int32_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t plugIn, uint32_t type, void* spec) {
    if (spec == nullptr) return -1;
    uint32_t words[13] = {manufacturer, plugIn, type};
    std::memcpy(spec, words, sizeof words);
    return 0;
}
// The control data service: the listener must be an object of the listener type and the record's
// task one of the control data type.
int32_t FicSDSSetUpListener(void* listener, const SFicListenerSpec* spec) {
    // Only an object made from standard type 56 may be set up as a listener.
    if (listener == nullptr || IsStandardType(listener) ||
        static_cast<SObject*>(listener)->kind != kListenerType)
        return -1;
    const int32_t status = gControlData.SetUpListener(listener, spec);
    if (status != 0) return status;
    void* task = gControlData.ListenerTask(listener);
    // The task is read from the record, so it can be checked only after SetUpListener (which has
    // refused a null task). If it is not an object of type 57, the set-up is undone.
    if (IsStandardType(task) || static_cast<SObject*>(task)->kind != kControlDataType) {
        gControlData.ForgetObject(listener);
        return -1;
    }
    return 0;
}
// The server is only checked for null; the names are shared by every server.
int32_t FicSDSReserveName(void* server, uint32_t parent, const char* name, uint32_t* id) {
    return server != nullptr ? gControlData.ReserveName(parent, name, id) : -1;
}
int32_t FicSDSFreeName(void* server, uint32_t id) {
    return server != nullptr ? gControlData.FreeName(id) : -1;
}
int32_t FicSDSGetNameID(void* server, uint32_t root, const char* name, uint32_t* id) {
    return server != nullptr ? gControlData.GetNameID(root, name, id) : -1;
}
int32_t FicSDSDispatchToken(const void* message, int16_t length) {
    return gControlData.Dispatch(message, length);
}
const void* FicSDSGetNextToken(void* task, void** taskValue) {
    return gControlData.NextToken(task, taskValue);
}
// A release that matches no taken token does not fail the call; it is counted in badReleases.
void FicSDSReleaseToken(void* task, const void* token) {
    if (!gControlData.ReleaseToken(task, token)) ++gBalance.badReleases;
}
int32_t FicPersonalityDoIdle() {
    ++gBalance.idleCalls;
    return 0;
}

void StandInGetOpenCloseProcs(int16_t (**open)(), int16_t (**close)()) {
    *open = gOpen;
    *close = gClose;
}
// The control data fields in gBalance are never updated; they are filled from the live counts
// after the copy.
void StandInGetBalance(SDAEBalance* balance) {
    *balance = gBalance;
    balance->namesReserved = gControlData.NamesReserved();
    balance->listenersSetUp = gControlData.ListenersSetUp();
    balance->tokensWaiting = gControlData.TokensWaiting();
    balance->tokensTaken = gControlData.TokensTaken();
}
int32_t StandInSDSMessageCount() {
    return gControlData.MessageCount();
}
int32_t StandInSDSMessage(int32_t index, void* bytes, int32_t capacity) {
    return gControlData.Message(index, bytes, capacity);
}
void StandInSDSClearMessages() {
    gControlData.ClearMessages();
}
int32_t StandInSDSName(uint32_t id, uint32_t* parent, char* text, int32_t capacity) {
    return gControlData.Name(id, parent, text, capacity);
}
const char* StandInLog() {
    return gLog.Text();
}
void StandInClearLog() {
    gLog.Clear();
}

}  // extern "C"
