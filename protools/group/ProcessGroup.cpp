/*
 * Manages a group of process types for the host engine. Initialize binds the DSI functions, makes
 * the type vector, lets types be created, orders the available ones first and numbers them 1
 * upward, then makes the group's lock. Per-key calls look the type up by its type id and forward
 * to it, throwing CDAEError when no type matches; group-wide calls go to every type and answer the
 * first failure. CreateProcess and DeleteProcess keep a live-process count: the first live process
 * sets up the SDS objects and, unless the host opened the library, switches the resource file, and
 * when the count falls back to zero both are undone. The destructor runs its teardown steps in a
 * fixed order.
 */
#include "ProcessGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "DAEError.h"
#include "DSIBinding.h"
#include "FourCharCode.h"
#include "HostEngine.h"
#include "HostServices.h"
#include "HostToolbox.h"
#include "PlugInEntry.h"
#include "TeardownSteps.h"

namespace {

// Library-wide values: the control data objects, the processes ever created and the resource
// file that was current before the first process (-1 while the fork is not held open).
void* g_sdsServer = nullptr;
void* g_sdsObject = nullptr;
// Only ever incremented: it counts every successful creation, not the processes alive now.
int16_t g_createdProcesses = 0;
int16_t g_previousResFile = -1;

const uint32_t kAnyTypeKey = FourCharCode("????");
const uint32_t kDSPObjectQuery = 0x47892354;
const uint32_t kSDSStandardType = 57;

// A service older than version 1 counts as absent, so the lock calls that use this skip it.
IPlugInServiceInterface* LockService() {
    IPlugInServiceInterface* service = GetPISIInterface();
    return service && service->GetVersion() >= 1 ? service : nullptr;
}

}  // namespace

CProcessGroup::CProcessGroup() = default;

CProcessGroup::~CProcessGroup() {
    // Nothing leaves the destructor: a step that throws does not keep the others from running.
    CTeardownSteps steps;
    // The order is: types and their processes first, then the SDS objects, the resource fork, the
    // lock, and the DSI functions last.
    steps.Run([this] { CProcessGroup::ReleaseGroupObjects(); });
    steps.Run([this] { CProcessGroup::TearDownSDS(); });
    // Processes still alive when the library closes went with their types: the resource fork
    // the first of them opened is closed, so that the next open opens it anew.
    steps.Run([this] { ReleaseResourceFork(); });
    steps.Run([this] { CProcessGroup::UnregisterGroup(); });
    steps.Run([] { UnbindDSIFunctions(); });
}

int32_t CProcessGroup::Initialize() {
    // The DSI functions are bound and the vector is made before the base initialisation and type
    // creation, both of which may add types.
    BindDSIFunctions();
    m_types.reset(new std::vector<CProcessType*>);
    CProcessGroupInterface::Initialize();
    CreateProcessTypes();
    ReorderProcessTypes();
    RegisterGroup();
    return kDAENoErr;
}

// The lock depth is reset to 0. Without a service no lock is made, and the result is kDAEErrNoLock
// unless a lock is already held. A service of version 1 gets an unnamed lock.
int32_t CProcessGroup::RegisterGroup() {
    m_lockDepth = 0;
    IPlugInServiceInterface* service = GetPISIInterface();
    if (service) {
        const int32_t version = service->GetVersion();
        if (version < 1) return kDAEErrBadServiceVersion;
        if (version >= 2) {
            char name[64] = {};
            char text[64] = "<unknown>";
            // The group name comes back with its length in the first byte; a group named "Delay"
            // gives the lock name "CProcessGroup<Delay>", while a failed or empty name gives
            // "CProcessGroup<<unknown>>".
            if (GetGroupName(name, 63) == kDAENoErr && name[0] != 0) {
                const size_t length = static_cast<unsigned char>(name[0]);
                std::memcpy(text, name + 1, length);
                text[length] = 0;
            }
            char lockName[96];
            std::snprintf(lockName, sizeof lockName, "CProcessGroup<%s>", text);
            m_lock = service->NewNamedLock(lockName);
        } else {
            m_lock = service->NewLock();
        }
    }
    return m_lock ? kDAENoErr : kDAEErrNoLock;
}

int32_t CProcessGroup::UnregisterGroup() {
    // The lock is forgotten even when no usable service is left to dispose it.
    if (m_lock)
        if (IPlugInServiceInterface* service = LockService()) service->DisposeLock(m_lock);
    m_lock = nullptr;
    return kDAENoErr;
}

void CProcessGroup::ReleaseGroupObjects() {
    DeleteProcessTypes();
}

int32_t CProcessGroup::SetUpSDS() {
    IHostEngine* engine = GetHostEngine();
    void* answer = nullptr;
    // Without an engine, without the 'hsds' answer, or with the engine not alive, nothing is made
    // and the globals stay null, so the next CreateProcess tries again. Both branches answer no
    // error.
    if (!engine || engine->FicGestalt(FourCharCode("hsds"), &answer) != 0 || !engine->FicIsAlive())
        return kDAENoErr;
    g_sdsServer = engine->FicNewServer();
    void* type = engine->FicFindStandardType(g_sdsServer, kSDSStandardType);
    g_sdsObject = engine->FicNewObject(type);
    return kDAENoErr;
}

int32_t CProcessGroup::TearDownSDS() {
    IHostEngine* engine = GetHostEngine();
    if (engine) {
        // The object is deleted before the server that made it; the globals are cleared even
        // without an engine.
        if (g_sdsObject) engine->FicDelete(g_sdsObject);
        if (g_sdsServer) engine->FicDelete(g_sdsServer);
    }
    g_sdsObject = nullptr;
    g_sdsServer = nullptr;
    return kDAENoErr;
}

// Adds no types.
void CProcessGroup::CreateProcessTypes() {}

void CProcessGroup::ReorderProcessTypes() {
    if (!m_types) return;
    // Available types move to the front while keeping their relative order. Types A (unavailable),
    // B and C (available) become B=1, C=2, A=3 once numbered.
    std::stable_partition(m_types->begin(), m_types->end(),
                          [](CProcessType* type) { return type->IsAvailable(); });
    NumberProcessTypes();
}

void CProcessGroup::NumberProcessTypes() {
    if (!m_types) return;
    int16_t number = 1;
    for (CProcessType* type : *m_types) {
        // Each type is also told its group here, so a type added later has no number or group
        // until the next reorder.
        type->SetGroup(this);
        type->SetTypeNumber(number++);
    }
}

void CProcessGroup::DeleteProcessTypes() {
    if (!m_types) return;
    // Every type and process goes although one of them throws; the first exception goes on.
    CTeardownSteps steps;
    for (CProcessType* type : *m_types) {
        steps.Run([type] { type->DeleteAllProcesses(); });
        delete type;
    }
    // The vector is gone before Finish hands on the first exception, so later lookups find
    // nothing.
    m_types.reset();
    steps.Finish();
}

CProcessType* CProcessGroup::GetProcessType(uint32_t key) {
    CProcessType* type = FindProcessType(key);
    if (!type) throw CDAEError(kDAEErrNoProcessType);
    return type;
}

CProcessType* CProcessGroup::FindProcessType(uint32_t key) {
    if (!m_types) return nullptr;
    for (CProcessType* type : *m_types) {
        uint32_t id = 0;
        // A type whose GetTypeID fails is skipped; with two types sharing an id, the earlier one
        // wins.
        if (type->GetTypeID(&id) == kDAENoErr && id == key) return type;
    }
    return nullptr;
}

void CProcessGroup::AddProcessType(CProcessType* type) {
    // Throws when the type is null or before Initialize has made the vector. The type is
    // initialised before it is listed, so one whose Initialize throws is never added.
    if (!type || !m_types) throw AddProcessTypeEx();
    type->Initialize();
    m_types->push_back(type);
}

CProcessType* CProcessGroup::GetProcessTypeByNumber(int16_t number) {
    if (m_types)
        for (CProcessType* type : *m_types)
            if (type->GetNumber() == number) return type;
    throw CDAEError(kDAEErrNoProcessType);
}

std::vector<CProcessType*> CProcessGroup::GetProcessTypes() const {
    // Returns a copy; an empty vector when there are no types.
    return m_types ? *m_types : std::vector<CProcessType*>();
}

int32_t CProcessGroup::Routine25(uint32_t key, int32_t* out) {
    return GetProcessType(key)->Routine25(out);
}

int32_t CProcessGroup::GetTypeName(uint32_t key, int32_t maximum, char* text) {
    if (key == kAnyTypeKey) return GetGroupName(text, maximum);
    return GetProcessType(key)->GetTypeName(maximum, text);
}

int32_t CProcessGroup::GetTypeNumInputs(uint32_t key, int32_t unused, int16_t* count) {
    return GetProcessType(key)->GetTypeNumInputs(unused, count);
}

int32_t CProcessGroup::GetTypeNumOutputs(uint32_t key, int32_t unused, int16_t* count) {
    return GetProcessType(key)->GetTypeNumOutputs(unused, count);
}

int32_t CProcessGroup::GetTypeStemFormats(uint32_t key, int32_t, SFicPlugInStemFormats* formats) {
    return GetProcessType(key)->GetTypeStemFormats(formats);
}

int32_t CProcessGroup::Routine15(uint32_t key, int32_t inst, EventRecord* event) {
    return GetProcessType(key)->Routine15(inst, event);
}

int32_t CProcessGroup::Routine79(uint32_t key, int16_t* out) {
    return GetProcessType(key)->Routine79(out);
}

int32_t CProcessGroup::Routine166(uint32_t key, int32_t, char* text, int32_t* out) {
    return GetProcessType(key)->Routine166(text, out);
}

int32_t CProcessGroup::Routine167(uint32_t key, int32_t, int32_t* out) {
    return GetProcessType(key)->Routine167(out);
}

int32_t CProcessGroup::Routine134(uint32_t key, int32_t unused, uint32_t* out) {
    return GetProcessType(key)->Routine134(unused, out);
}

int32_t CProcessGroup::Routine133(uint32_t key, int32_t inst, uint32_t a, uint32_t b,
                                  int32_t* out) {
    return GetProcessType(key)->Routine133(inst, a, b, out);
}

int32_t CProcessGroup::Routine59(uint32_t key, int32_t inst, int32_t a, int32_t b, int16_t* out) {
    return GetProcessType(key)->Routine59(inst, a, b, out);
}

int32_t CProcessGroup::GetTypeKind(uint32_t key, int32_t* kind) {
    return GetProcessType(key)->GetTypeKind(kind);
}

SFicTDMAutoElem** CProcessGroup::Routine73(uint32_t key, int32_t inst, int32_t value) {
    return GetProcessType(key)->Routine73(inst, value);
}

void* CProcessGroup::Routine74(uint32_t key, int32_t inst, int32_t value) {
    return GetProcessType(key)->Routine74(inst, value);
}

// Each listed process operation becomes a group method that finds the type by key and forwards the
// process id and arguments; the missing parameter is not used here.
#define PT_GROUP_OPERATION(name, parameters, arguments, missing)                     \
    int32_t CProcessGroup::name(uint32_t key, int32_t inst, PT_UNPAREN parameters) { \
        return GetProcessType(key)->name(inst, PT_UNPAREN arguments);                \
    }
#define PT_GROUP_OPERATION0(name, missing)                    \
    int32_t CProcessGroup::name(uint32_t key, int32_t inst) { \
        return GetProcessType(key)->name(inst);               \
    }
PT_PROCESS_OPERATIONS(PT_GROUP_OPERATION, PT_GROUP_OPERATION0)
#undef PT_GROUP_OPERATION
#undef PT_GROUP_OPERATION0

template <typename Operation>
int32_t CProcessGroup::SendToTypes(Operation operation) {
    // Every type is called even after a failure, and the first failing result is kept: results 0,
    // -5, -7 answer -5.
    int32_t status = kDAENoErr;
    if (!m_types) return status;
    for (CProcessType* type : *m_types) {
        const int32_t result = operation(type);
        if (status == kDAENoErr) status = result;
    }
    return status;
}

int32_t CProcessGroup::SetSampleRate(int32_t rate) {
    // The group's own value is set first, and its result is not part of the answer.
    CProcessGroupInterface::SetSampleRate(rate);
    return SendToTypes([rate](CProcessType* type) { return type->SetSampleRate(rate); });
}

int32_t CProcessGroup::SetHostFlag(int32_t value) {
    return SendToTypes([value](CProcessType* type) { return type->SetHostFlag(value); });
}

int32_t CProcessGroup::SetTimeCodeInfo(SFicTimeCodeInfo* info) {
    CProcessGroupInterface::SetTimeCodeInfo(info);
    return SendToTypes([info](CProcessType* type) { return type->SetTimeCodeInfo(info); });
}

int32_t CProcessGroup::Routine16() {
    return SendToTypes([](CProcessType* type) { return type->Routine16(); });
}

int32_t CProcessGroup::Routine18() {
    return SendToTypes([](CProcessType* type) { return type->Routine18(); });
}

int32_t CProcessGroup::Routine69(unsigned char flag) {
    return SendToTypes([flag](CProcessType* type) { return type->Routine69(flag); });
}

int32_t CProcessGroup::Routine72(unsigned char flag) {
    return SendToTypes([flag](CProcessType* type) { return type->Routine72(flag); });
}

int32_t CProcessGroup::SetHostValue(int32_t first, int32_t value) {
    CProcessGroupInterface::SetHostValue(first, value);
    return SendToTypes([=](CProcessType* type) { return type->SetHostValue(first, value); });
}

void CProcessGroup::ReleaseResourceFork() {
    // The global is cleared before the file is restored, so a second call restores nothing.
    if (g_previousResFile == -1) return;
    const int16_t previous = g_previousResFile;
    g_previousResFile = -1;
    RestoreResFile(previous);
}

int32_t CProcessGroup::CreateProcess(uint32_t key, int32_t* inst) {
    if (!g_sdsServer) SetUpSDS();
    // Only the first live process switches the resource file, and only when the host did not open
    // the library and no file is held; the kept number is what ReleaseResourceFork later hands to
    // RestoreResFile.
    if (!IsOpenedByHost() && m_liveProcesses == 0 && g_previousResFile == -1) {
        g_previousResFile = UsePlugInResFile();
        GetHostToolbox()->UseResFile(g_previousResFile);
    }
    int32_t status;
    try {
        status = GetProcessType(key)->CreateProcess(inst);
    } catch (...) {
        if (m_liveProcesses == 0) {
            TearDownSDS();
            ReleaseResourceFork();
        }
        throw;
    }
    if (status == kDAENoErr) {
        ++g_createdProcesses;
        ++m_liveProcesses;
    } else if (m_liveProcesses == 0) {
        TearDownSDS();
        ReleaseResourceFork();
    }
    return status;
}

int32_t CProcessGroup::DeleteProcess(uint32_t key, int32_t inst) {
    // An unknown key throws here, before any count changes.
    CProcessType* type = GetProcessType(key);
    const int32_t held = type->GetProcessCount();
    int32_t status = kDAENoErr;
    // The type deletes the process also when its uninitialisation throws: a process the type no
    // longer holds is counted gone, the last one's teardown runs, and the exception goes on.
    CTeardownSteps steps;
    steps.Run([&] { status = type->DeleteProcess(inst); });
    // Without an exception, only a no-error status counts the process as gone. After one, a fall
    // in the type's process count decides: holding 3 before and 2 after counts it gone.
    const bool gone = steps.Failed() ? type->GetProcessCount() < held : status == kDAENoErr;
    // The live count drops only for a process that is gone, and teardown runs only when it reaches
    // 0; Finish then hands on the first exception.
    if (gone && --m_liveProcesses == 0) {
        steps.Run([this] { TearDownSDS(); });
        steps.Run([this] { ReleaseResourceFork(); });
    }
    steps.Finish();
    return status;
}

int32_t CProcessGroup::GetNumProcessTypes(int16_t* count) {
    // Counts only available types, so this can be less than the number of types held.
    int16_t available = 0;
    if (m_types)
        for (CProcessType* type : *m_types)
            if (type->IsAvailable()) ++available;
    *count = available;
    return kDAENoErr;
}

int32_t CProcessGroup::MarkProcessTypesAvailable(int32_t kind) {
    bool marked = false;
    if (m_types)
        for (CProcessType* type : *m_types)
            if (type->GetKind() == kind && !type->IsAvailable()) {
                type->SetAvailable(true);
                marked = true;
            }
    // Reordering, and so renumbering, happens only when at least one type changed.
    if (marked) ReorderProcessTypes();
    return kDAENoErr;
}

int32_t CProcessGroup::GetProcessHostLongs(int32_t* first, int32_t* second, uint32_t key,
                                           int32_t inst, int32_t) {
    CProcessType* type = GetProcessType(key);
    // When the second long comes in as the DSP object query, it is replaced by the process's DSP
    // object id, if found. The first long is left untouched, and the answer is no error even when
    // no process matches.
    if (uint32_t(*second) == kDSPObjectQuery) {
        if (IProcessInstance* process = type->FindProcess(inst)) {
            int32_t id = 0;
            if (process->GetDSPObjectID(&id)) *second = id;
        }
        return kDAENoErr;
    }
    *first = 0;
    *second = 0;
    int32_t status = type->GetProcessHostLong1(inst, first);
    if (status == kDAENoErr) status = type->GetProcessHostLong2(inst, second);
    return status;
}

int32_t CProcessGroup::GetProcessHostLongs2(int32_t* first, int32_t* second, uint32_t key,
                                            int32_t inst, int32_t value) {
    return GetProcessHostLongs(first, second, key, inst, value);
}

int32_t CProcessGroup::IsSelectorSupported(uint32_t key, int32_t selector, int32_t* answer) {
    CProcessType* type = FindProcessType(key);
    // An unknown key answers an error here instead of throwing.
    if (!type) return kDAEErrNoProcessType;
    return type->AnswerSelector(selector, answer);
}

int32_t CProcessGroup::GetStringForKey(uint32_t key, int32_t inst, int32_t stringKey,
                                       unsigned char* text) {
    CProcessType* type = GetProcessType(key);
    const int32_t status = type->GetStringForKey(inst, stringKey, text);
    // Only a failed string key 2 gets a fallback, and only for a type with two inputs and two
    // outputs; otherwise the type's status is returned.
    if (status == kDAENoErr || stringKey != 2) return status;
    int16_t inputs = 0;
    int16_t outputs = 0;
    if (type->GetTypeNumInputs(inst, &inputs) != kDAENoErr ||
        type->GetTypeNumOutputs(inst, &outputs) != kDAENoErr || inputs != 2 || outputs != 2)
        return status;
    static const char kStereoMode[] = "stereo mode";
    // Written with its length in the first byte (11), followed by the 11 characters without a
    // terminator.
    text[0] = static_cast<unsigned char>(sizeof kStereoMode - 1);
    std::memcpy(text + 1, kStereoMode, sizeof kStereoMode - 1);
    return kDAENoErr;
}

int32_t CProcessGroup::Lock() {
    if (m_lock)
        if (IPlugInServiceInterface* service = LockService()) service->AcquireLock(m_lock);
    // The depth grows with every call, even with no lock or service, and the new depth is
    // returned.
    return ++m_lockDepth;
}

bool CProcessGroup::TryLock() {
    IPlugInServiceInterface* service = m_lock ? LockService() : nullptr;
    // False when there is no lock, no usable service, or the lock is busy; the depth grows only on
    // success.
    if (!service || !service->TryAcquireLock(m_lock)) return false;
    ++m_lockDepth;
    return true;
}

int32_t CProcessGroup::Unlock() {
    // The depth drops with every call, even with no lock to release.
    --m_lockDepth;
    if (m_lock)
        if (IPlugInServiceInterface* service = LockService()) service->ReleaseLock(m_lock);
    return m_lockDepth;
}

int16_t CProcessGroup::GetCreatedProcessCount() {
    return g_createdProcesses;
}
void* CProcessGroup::GetSDSServer() {
    return g_sdsServer;
}
void* CProcessGroup::GetSDSObject() {
    return g_sdsObject;
}
