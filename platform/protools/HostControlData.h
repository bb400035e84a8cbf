// The engine's control data service (DAE.dll): a tree of names under which the host and the
// plug-in exchange control values, listener objects that turn messages sent to a name into tokens
// for a task, and the dispatcher that sends a message. The library reaches the service through
// this interface; the DLL installs the binding to the engine, tests a fake. Without one installed
// the library behaves as on a host without the service.
#pragma once

#include <cstddef>
#include <cstdint>

// A host object (server, listener, task): opaque to the library. The engine makes and deletes
// them (IHostEngine's FicNewObject and FicDelete).
using FicObject = void*;

// What a listener hands its task: messages of one type and subtype sent to one name.
struct SFicListenerSpec {
    uint32_t fName;     // the name id the listener watches
    uint32_t fType;     // message type, e.g. 'CURV'
    uint32_t fSubtype;  // message subtype, e.g. 'CAVL'
    int32_t fGoal;
    uint8_t fCritical;
    uint8_t fLatest;
    void* fTaskValue;        // handed back with every token of this listener
    FicObject fTask;         // the object that receives the tokens
    uint32_t fProtocol;      // 'Ctrl'
    uint32_t fManufacturer;  // 'DGDN'
};

// 36 bytes in the 32-bit host; in the x86_64 twins the two pointers widen to 8 bytes with natural
// alignment (48 bytes).
#if defined(__i386__) || defined(_M_IX86)
static_assert(offsetof(SFicListenerSpec, fCritical) == 16, "listener record layout");
static_assert(offsetof(SFicListenerSpec, fTaskValue) == 20, "listener record layout");
static_assert(offsetof(SFicListenerSpec, fTask) == 24, "listener record layout");
static_assert(offsetof(SFicListenerSpec, fManufacturer) == 32, "listener record layout");
static_assert(sizeof(SFicListenerSpec) == 36, "listener record layout");
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(offsetof(SFicListenerSpec, fTaskValue) == 24, "listener record layout");
static_assert(offsetof(SFicListenerSpec, fTask) == 32, "listener record layout");
static_assert(sizeof(SFicListenerSpec) == 48, "listener record layout");
#endif

class IHostControlData {
public:
    virtual ~IHostControlData() = default;

    // Sets the listener up to deliver its messages to the task; 0 on success.
    virtual int32_t FicSDSSetUpListener(FicObject listener, const SFicListenerSpec& spec) = 0;

    // Reserves the zero-terminated name under the parent name id; 0 and the new id on success.
    virtual int32_t FicSDSReserveName(FicObject server, uint32_t parent, const char* name,
                                      uint32_t* id) = 0;
    virtual int32_t FicSDSFreeName(FicObject server, uint32_t id) = 0;
    // The id of a name under the root id; 0 on success.
    virtual int32_t FicSDSGetNameID(FicObject server, uint32_t root, const char* name,
                                    uint32_t* id) = 0;

    // Sends a message (a packed record of length bytes, see ControlDataMessage.h); 0 on success.
    virtual int32_t FicSDSDispatchToken(const void* message, int16_t length) = 0;
    // The next token waiting for the task and the task value of the listener that made it; null
    // when none waits. Each token is handed back with FicSDSReleaseToken.
    virtual const void* FicSDSGetNextToken(FicObject task, void** taskValue) = 0;
    virtual void FicSDSReleaseToken(FicObject task, const void* token) = 0;

    // FicPersonalityDoIdle: the host personality's idle; its status.
    virtual int32_t FicPersonalityDoIdle() = 0;
};

// The installed service, or null when none is installed.
IHostControlData* GetHostControlData();
// Installs the service (null removes it); answers the one installed before.
IHostControlData* SetHostControlData(IHostControlData* service);
