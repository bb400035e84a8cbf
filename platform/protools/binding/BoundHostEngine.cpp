// The engine and its control data service over DAE.dll's exports.
#include <windows.h>

#include "DAEServices.h"
#include "HostBinding.h"
#include "HostControlData.h"
#include "HostEngine.h"

namespace {

// Forwards every call but SetPlugInOpenAndCloseProcs straight to the DAE export of the same name
// and keeps no state of its own.
class CBoundHostEngine final : public IHostEngine {
public:
    bool SetPlugInOpenAndCloseProcs(PlugInOpenCloseProc open, PlugInOpenCloseProc close) override {
        // GetModuleHandleA only finds a DAE.DLL already loaded in the process and does not load
        // it, so before the engine is loaded this answers false.
        HMODULE engine = GetModuleHandleA("DAE.DLL");
        if (engine == nullptr) return false;
        // The export is looked up by name on every call, so an engine that lacks it yields null
        // here and the call answers false.
        auto registration = reinterpret_cast<DAESetPlugInOpenAndCloseProcs>(
            reinterpret_cast<void*>(GetProcAddress(engine, DAE_OPEN_CLOSE_REGISTRATION_NAME)));
        if (registration == nullptr) return false;
        // The engine keeps both routine pointers and calls them later, so they must stay valid
        // while the library is loaded.
        registration(open, close);
        return true;
    }
    int32_t FicGestalt(uint32_t selector, void** answer) override {
        return ::FicGestalt(selector, answer);
    }
    // The export's integer status becomes true for any non-zero value.
    bool FicIsAlive() override { return ::FicIsAlive() != 0; }
    void* FicNewServer() override { return ::FicNewServer(); }
    void* FicFindStandardType(void* server, int32_t number) override {
        return ::FicFindStandardType(server, number);
    }
    void* FicNewObject(void* type) override { return ::FicNewObject(type); }
    void FicDelete(void* object) override { ::FicDelete(object); }
    int32_t FicPrepareForConnections(int16_t open) override {
        return ::FicPrepareForConnections(open);
    }
    uint8_t FicPrepareForConnectionsStatus() override { return ::FicPrepareForConnectionsStatus(); }
    int32_t FicReactivateTalker(int32_t value, int16_t channel) override {
        return ::FicReactivateTalker(value, channel);
    }
    int32_t FicDeactivateTalker(int32_t value, int16_t channel) override {
        return ::FicDeactivateTalker(value, channel);
    }
    int32_t FicReactivateListener(int32_t value, int16_t channel) override {
        return ::FicReactivateListener(value, channel);
    }
    int32_t FicDeactivateListener(int32_t value, int16_t channel) override {
        return ::FicDeactivateListener(value, channel);
    }
    int32_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t plugIn, uint32_t type,
                                void* spec) override {
        return ::FicCreatePlugInSpec(manufacturer, plugIn, type, spec);
    }
};

// Forwards each control data call to the DAE export of the same name, with no state of its own.
class CBoundHostControlData final : public IHostControlData {
public:
    int32_t FicSDSSetUpListener(FicObject listener, const SFicListenerSpec& spec) override {
        // The interface takes the spec by reference and the export takes its address, so the
        // record must keep the host's layout checked in HostControlData.h.
        return ::FicSDSSetUpListener(listener, &spec);
    }
    int32_t FicSDSReserveName(FicObject server, uint32_t parent, const char* name,
                              uint32_t* id) override {
        return ::FicSDSReserveName(server, parent, name, id);
    }
    int32_t FicSDSFreeName(FicObject server, uint32_t id) override {
        return ::FicSDSFreeName(server, id);
    }
    int32_t FicSDSGetNameID(FicObject server, uint32_t root, const char* name,
                            uint32_t* id) override {
        return ::FicSDSGetNameID(server, root, name, id);
    }
    int32_t FicSDSDispatchToken(const void* message, int16_t length) override {
        return ::FicSDSDispatchToken(message, length);
    }
    const void* FicSDSGetNextToken(FicObject task, void** taskValue) override {
        return ::FicSDSGetNextToken(task, taskValue);
    }
    void FicSDSReleaseToken(FicObject task, const void* token) override {
        ::FicSDSReleaseToken(task, token);
    }
    int32_t FicPersonalityDoIdle() override { return ::FicPersonalityDoIdle(); }
};

}  // namespace

// One engine object, made on the first call and kept for the life of the process; every call
// answers the same reference.
IHostEngine& BoundHostEngine() {
    static CBoundHostEngine engine;
    return engine;
}

// Likewise a single control data object, built on first use.
IHostControlData& BoundHostControlData() {
    static CBoundHostControlData service;
    return service;
}
