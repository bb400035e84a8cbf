/*
 * Stands in for the engine and its plug-in services. Gestalt answers depend on flags the test
 * sets, and lock calls and control data object calls append letters to logs. Register, unregister
 * and describe calls are kept in order as operations 0, 1 and 2. The engine installs itself on
 * construction and restores the engine it replaced on destruction, so nested fakes unwind in
 * reverse order. The static component callback reaches whatever engine is installed, not a
 * particular instance.
 */
#include "FakeHostEngine.h"

#include "FourCharCode.h"

void* CFakePlugInServiceInterface::NewLock() {
    log += "N";
    // Every lock, named or not, is the address of lockObject.
    return &lockObject;
}

void CFakePlugInServiceInterface::DisposeLock(void*) {
    log += "D";
}

void CFakePlugInServiceInterface::AcquireLock(void*) {
    log += "A";
}

bool CFakePlugInServiceInterface::TryAcquireLock(void*) {
    log += "T";
    return tryAcquireSucceeds;
}

void CFakePlugInServiceInterface::ReleaseLock(void*) {
    log += "R";
}

void* CFakePlugInServiceInterface::NewNamedLock(const char* name) {
    log += "named(" + std::string(name) + ")";
    return &lockObject;
}

int32_t CFakePlugInServiceObject::RegisterObject(void* object, int32_t kind) {
    calls.push_back({0, object, kind, nullptr});
    return 0;
}

int32_t CFakePlugInServiceObject::UnregisterObject(void* object) {
    calls.push_back({1, object, 0, nullptr});
    return 0;
}

int32_t CFakePlugInServiceObject::DescribeObject(void* object, const uint32_t* wordBlock) {
    calls.push_back({2, object, 0, wordBlock});
    if (onDescribe) onDescribe(object, wordBlock);
    return 0;
}

CFakeHostEngine::CFakeHostEngine() : m_previous(SetHostEngine(this)) {}

CFakeHostEngine::~CFakeHostEngine() {
    SetHostEngine(m_previous);
}

int32_t CFakeHostEngine::FicGestalt(uint32_t selector, void** answer) {
    ++gestaltCalls;
    // 'fshw' succeeds either way; only the answer tells the caller whether fast hardware is
    // present.
    if (selector == FourCharCode("fshw")) {
        *answer = hasFastHardware ? this : nullptr;
        return 0;
    }
    if (selector == FourCharCode("hsds")) {
        *answer = nullptr;
        return hasSDS ? 0 : -1;
    }
    if (selector != FourCharCode("pisi") || !hasPISI) return -1;
    *answer = static_cast<IPlugInServiceInterface*>(&pisi);
    return 0;
}

bool CFakeHostEngine::SetPlugInOpenAndCloseProcs(PlugInOpenCloseProc open,
                                                 PlugInOpenCloseProc close) {
    if (!registersOpenAndClose) return false;
    openProc = open;
    closeProc = close;
    return true;
}

int16_t CFakeHostEngine::ComponentCallback(int16_t selector, ComponentRecord*, char** handle) {
    // Assumes the installed engine is a CFakeHostEngine.
    auto* engine = static_cast<CFakeHostEngine*>(GetHostEngine());
    ++engine->callbackCalls;
    // Only selector 18 writes through the handle, and callbackStatus is answered whether or not it
    // does.
    if (selector == 18 && engine->callbackDelivers)
        *reinterpret_cast<IPlugInServiceObject**>(handle) = &engine->service;
    return engine->callbackStatus;
}

void* CFakeHostEngine::FicNewServer() {
    sdsLog += "S";
    return &sdsServer;
}

void* CFakeHostEngine::FicFindStandardType(void* server, int32_t number) {
    sdsLog += "F" + std::to_string(number);
    // Only the chain sdsServer to sdsType to sdsObject yields objects; anything else answers null.
    return server == &sdsServer ? &sdsType : nullptr;
}

void* CFakeHostEngine::FicNewObject(void* type) {
    sdsLog += "O";
    return type == &sdsType ? &sdsObject : nullptr;
}

void CFakeHostEngine::FicDelete(void* object) {
    sdsLog += object == &sdsServer ? "d(server)" : object == &sdsObject ? "d(object)" : "d(?)";
}
