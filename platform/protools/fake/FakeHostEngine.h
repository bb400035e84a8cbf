// An engine and plug-in services for tests: FicGestalt answers 'pisi' with the fake service
// interface when told to, the service interface keeps a log of its lock calls, and the component
// callback hands out the fake service object. The engine installs itself for its lifetime.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostEngine.h"
#include "PlugInService.h"

class CFakePlugInServiceInterface : public IPlugInServiceInterface {
public:
    int32_t GetVersion() override { return version; }
    void* NewLock() override;
    void DisposeLock(void* lock) override;
    void AcquireLock(void* lock) override;
    bool TryAcquireLock(void* lock) override;
    void ReleaseLock(void* lock) override;
    void* NewNamedLock(const char* name) override;

    int32_t version = 2;
    bool tryAcquireSucceeds = true;
    std::string log;     // N new, D dispose, A acquire, T try, R release, "named(<name>)"
    int lockObject = 0;  // the address handed out as the lock
};

class CFakePlugInServiceObject : public IPlugInServiceObject {
public:
    int32_t RegisterObject(void* object, int32_t kind) override;
    int32_t UnregisterObject(void* object) override;
    int32_t DescribeObject(void* object, const uint32_t* wordBlock) override;

    struct SCall {
        int operation;
        void* object;
        int32_t kind;
        const uint32_t* block;
    };
    std::vector<SCall> calls;
    std::function<void(void* object, const uint32_t* block)> onDescribe;  // run inside Describe
};

class CFakeHostEngine : public IHostEngine {
public:
    CFakeHostEngine();
    ~CFakeHostEngine() override;
    CFakeHostEngine(const CFakeHostEngine&) = delete;
    CFakeHostEngine& operator=(const CFakeHostEngine&) = delete;

    int32_t FicGestalt(uint32_t selector, void** answer) override;
    bool SetPlugInOpenAndCloseProcs(PlugInOpenCloseProc open, PlugInOpenCloseProc close) override;
    bool FicIsAlive() override { return alive; }
    void* FicNewServer() override;
    void* FicFindStandardType(void* server, int32_t number) override;
    void* FicNewObject(void* type) override;
    void FicDelete(void* object) override;

    // The component callback the host hands the group; answers selector 18 with the service
    // object of the engine installed at the time of the call.
    static int16_t ComponentCallback(int16_t selector, ComponentRecord* component, char** handle);

    bool hasPISI = true;
    bool hasFastHardware = false;  // whether 'fshw' answers a non-zero value
    int gestaltCalls = 0;
    CFakePlugInServiceInterface pisi;
    CFakePlugInServiceObject service;
    int16_t callbackStatus = 0;    // what the component callback answers
    bool callbackDelivers = true;  // whether it writes the service object
    int callbackCalls = 0;
    bool registersOpenAndClose = true;  // whether the engine offers SetPlugInOpenAndCloseProcs
    PlugInOpenCloseProc openProc = nullptr;
    PlugInOpenCloseProc closeProc = nullptr;
    // The control data service: 'hsds' answers when hasSDS; the objects are the addresses of
    // sdsServer, sdsType and sdsObject. sdsLog: S new server, F<number> find type, O new object,
    // "d(server)" and "d(object)" deletions.
    bool hasSDS = false;
    bool alive = true;
    std::string sdsLog;
    int sdsServer = 0;
    int sdsType = 0;
    int sdsObject = 0;

private:
    IHostEngine* m_previous;
};
