/*
 * Base process type: it keeps the type's live processes in a heap-allocated list, stores the
 * group-wide values the host sets and pushes each one to every process, and forwards per-instance
 * calls to the process whose instance id matches. Subclasses make processes in
 * CreateProcessInstance and register them through RequireProcessList and Processes(). Every
 * removal goes through RemoveProcess, which drops the list entry before tearing the process down.
 * DeleteAllProcesses has to run before destruction, because the destructor frees only the list
 * vector and the cache, not the processes. Resources are read through a cache keyed by the type
 * id's four characters.
 */
#include "ProcessType.h"

#include <algorithm>
#include <cstring>

#include "DAEError.h"
#include "DOAUnknown.h"
#include "FourCharCode.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "TeardownSteps.h"

// With no gProcessGroup the type starts at 44100 and time code {5, 0}. The process list exists
// from the start, so FindProcess and the senders work before any process is made.
CProcessType::CProcessType(int32_t kind)
    : m_kind(kind),
      m_sampleRate(gProcessGroup ? gProcessGroup->GetSampleRate() : 44100),
      m_timeCode{gProcessGroup ? gProcessGroup->GetTimeCodeValue1() : 5,
                 gProcessGroup ? gProcessGroup->GetTimeCodeValue2() : 0},
      m_processes(new std::vector<IProcessInstance*>) {}

CProcessType::~CProcessType() = default;

int32_t CProcessType::Initialize() {
    return kDAENoErr;
}

// Returns at once when the list was already freed, so a second call does nothing.
void CProcessType::DeleteAllProcesses() {
    if (!m_processes) return;
    // A process whose teardown throws is gone all the same; the others still go.
    CTeardownSteps steps;
    // Each pass takes the front entry. RemoveProcess erases it from the list before any teardown
    // step can throw, so the list shrinks on every pass and the loop ends.
    while (!m_processes->empty()) {
        IProcessInstance* process = m_processes->front();
        steps.Run([&] { RemoveProcess(process); });
    }
    // The list is freed before Finish, so it is gone even when Finish passes on a teardown
    // failure. Later calls see a null list and count 0 processes.
    m_processes.reset();
    steps.Finish();
}

void CProcessType::SetGroup(CProcessGroup* group) {
    m_group = group;
}

int32_t CProcessType::GetProcessCount() {
    return m_processes ? int32_t(m_processes->size()) : 0;
}

// The number is stored even when there are no processes yet.
void CProcessType::SetTypeNumber(int16_t number) {
    m_typeNumber = number;
    if (m_processes)
        for (IProcessInstance* process : *m_processes) process->SetTypeIndex(number);
}

// Subclasses call this before Processes(), which dereferences the list without a check, because
// DeleteAllProcesses may have freed it.
void CProcessType::RequireProcessList() {
    if (!m_processes) m_processes.reset(new std::vector<IProcessInstance*>);
}

template <typename Operation>
int32_t CProcessType::SendToProcesses(Operation operation) {
    // Every process gets the operation, and only the first non-zero result is kept. For example,
    // results 0, -5, -9 give -5. With no list the answer is no error.
    int32_t status = kDAENoErr;
    if (!m_processes) return status;
    for (IProcessInstance* process : *m_processes) {
        const int32_t result = operation(process);
        if (status == kDAENoErr) status = result;
    }
    return status;
}

// Routine15, Routine16 and Routine18 do nothing here and answer no error.
int32_t CProcessType::Routine15(int32_t, EventRecord*) {
    return kDAENoErr;
}

int32_t CProcessType::Routine25(int32_t* out) {
    *out = 0;
    return kDAENoErr;
}

// Writes a length byte and then the characters, with no terminator. The length is maximum clamped
// to 0..7: 3 gives length 3 and "Unn", -1 gives an empty string. name must hold length + 1 bytes.
int32_t CProcessType::GetTypeName(int32_t maximum, char* name) {
    static const char kUnnamed[] = "Unnamed";
    int32_t length = std::min<int32_t>(int32_t(sizeof kUnnamed - 1), std::max<int32_t>(maximum, 0));
    name[0] = char(length);
    std::memcpy(name + 1, kUnnamed, size_t(length));
    return kDAENoErr;
}

// The rate is stored before it is sent, so it is kept even when a process fails.
int32_t CProcessType::SetSampleRate(int32_t rate) {
    m_sampleRate = rate;
    return SendToProcesses([rate](IProcessInstance* p) { return p->SetSampleRate(rate); });
}

int32_t CProcessType::SetHostFlag(int32_t value) {
    m_hostFlag = value;
    return SendToProcesses([value](IProcessInstance* p) { return p->SetHostFlag(value); });
}

// info must be non-null. Its contents are copied into m_timeCode, and the same pointer, not the
// copy, goes to each process.
int32_t CProcessType::SetTimeCodeInfo(SFicTimeCodeInfo* info) {
    m_timeCode = *info;
    return SendToProcesses([info](IProcessInstance* p) { return p->SetTimeCodeInfo(info); });
}

// Only value is stored; first is passed through to the processes without being kept.
int32_t CProcessType::SetHostValue(int32_t first, int32_t value) {
    m_hostValue = value;
    return SendToProcesses([=](IProcessInstance* p) { return p->SetHostValue(first, value); });
}

int32_t CProcessType::Routine69(unsigned char flag) {
    return SendToProcesses([flag](IProcessInstance* p) { return p->Routine69(flag); });
}

int32_t CProcessType::Routine72(unsigned char flag) {
    return SendToProcesses([flag](IProcessInstance* p) { return p->Routine72(flag); });
}

int32_t CProcessType::Routine16() {
    return kDAENoErr;
}
int32_t CProcessType::Routine18() {
    return kDAENoErr;
}

// GetResourceName builds the cache key from this id, so a subclass that overrides it changes which
// resources are read.
int32_t CProcessType::GetTypeID(uint32_t* id) {
    *id = FourCharCode("swCl");
    return kDAENoErr;
}

int32_t CProcessType::GetTypeStemFormats(SFicPlugInStemFormats* formats) {
    // Every format slot is set to -100 before the selector check, so the caller finds them filled
    // whatever status comes back.
    for (int32_t& format : formats->fFormat) format = -100;
    int32_t claims = 0;
    // AnswerSelector answers 0 here, so this call answers no error. A subclass that claims
    // selector 29 gets kDAEErrNoStemFormats.
    AnswerSelector(29, &claims);
    return claims != 0 ? kDAEErrNoStemFormats : kDAENoErr;
}

int32_t CProcessType::CreateProcess(int32_t* inst) {
    // Resources are preloaded only when the library was not opened by the host.
    // CreateProcessInstance here makes nothing and leaves *inst untouched.
    if (!IsOpenedByHost()) PreloadResources();
    return CreateProcessInstance(inst);
}

int32_t CProcessType::DeleteProcess(int32_t inst) {
    IProcessInstance* process = FindProcess(inst);
    if (!process) return kDAEErrNoProcess;
    RemoveProcess(process);
    return kDAENoErr;
}

int32_t CProcessType::Routine79(int16_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CProcessType::Routine166(char* text, int32_t* out) {
    // Routine166 and Routine167 check for null outputs. The other zero-answering routines write
    // through their pointer directly, so it must be non-null.
    if (!text || !out) return kDAEErrNullArgument;
    *text = 0;
    *out = 0;
    return kDAENoErr;
}

int32_t CProcessType::Routine167(int32_t* out) {
    if (!out) return kDAEErrNullArgument;
    *out = 0;
    return kDAENoErr;
}

// The answer to selector 21 is passed out as unsigned and its status is returned; the first
// argument is not used.
int32_t CProcessType::Routine134(int32_t, uint32_t* out) {
    int32_t answer = 0;
    const int32_t status = AnswerSelector(21, &answer);
    *out = uint32_t(answer);
    return status;
}

int32_t CProcessType::Routine133(int32_t, uint32_t, uint32_t, int32_t* out) {
    *out = 1;
    return kDAENoErr;
}

int32_t CProcessType::Routine59(int32_t, int32_t, int32_t, int16_t*) {
    return kDAENoErr;
}

// The type number is both written out and returned as the status, so the initial -1 comes back as
// the result until SetTypeNumber runs.
int32_t CProcessType::GetTypeNumber(int16_t* out) {
    *out = m_typeNumber;
    return m_typeNumber;
}

int32_t CProcessType::GetTypeKind(int32_t* kind) {
    *kind = m_kind;
    return kDAENoErr;
}

int32_t CProcessType::AnswerSelector(int32_t, int32_t* answer) {
    *answer = 0;
    return kDAENoErr;
}

void CProcessType::PreloadResources() {
    // Each preload type is fetched once so that the cache holds it; the returned pointers are
    // discarded.
    for (uint32_t type : CResourceCache::kPreloadTypes) GetCachedResource(type);
}

const ResourceBytes* CProcessType::GetCachedResource(uint32_t type) {
    // The 256-byte buffer covers any length-prefixed name, though GetResourceName writes at most
    // five bytes.
    unsigned char name[256];
    GetResourceName(name);
    return m_resources.GetCachedResource(type, name);
}

void CProcessType::GetResourceName(unsigned char* name) {
    uint32_t id = 0;
    name[0] = 0;
    // A failing GetTypeID leaves an empty name of length 0.
    if (GetTypeID(&id) != kDAENoErr) return;
    name[0] = 4;
    // Highest byte first: i = 0 takes bits 24..31 into name[1], and i = 3 takes bits 0..7 into
    // name[4].
    for (int i = 0; i < 4; ++i) name[1 + i] = static_cast<unsigned char>(id >> (24 - 8 * i));
}

int32_t CProcessType::CreateProcessInstance(int32_t*) {
    return kDAENoErr;
}

// Routine73 and Routine74 answer null when no process has the id.
SFicTDMAutoElem** CProcessType::Routine73(int32_t inst, int32_t value) {
    IProcessInstance* process = FindProcess(inst);
    return process ? process->Routine73(value) : nullptr;
}

void* CProcessType::Routine74(int32_t inst, int32_t value) {
    IProcessInstance* process = FindProcess(inst);
    return process ? process->Routine74(value) : nullptr;
}

int32_t CProcessType::GetStringForKey(int32_t inst, int32_t stringKey, unsigned char* text) {
    IProcessInstance* process = FindProcess(inst);
    return process ? process->GetStringForKey(stringKey, text) : kDAEErrNoProcess;
}

int32_t CProcessType::GetProcessHostLong1(int32_t inst, int32_t* value) {
    IProcessInstance* process = FindProcess(inst);
    return process ? process->GetHostLong1(value) : kDAEErrNoProcess;
}

int32_t CProcessType::GetProcessHostLong2(int32_t inst, int32_t* value) {
    IProcessInstance* process = FindProcess(inst);
    return process ? process->GetHostLong2(value) : kDAEErrNoProcess;
}

// Defines one forwarder per entry of PT_PROCESS_OPERATIONS. Each one looks up the process and
// calls its method of the same name with the listed arguments, or answers that entry's missing
// value. PT_UNPAREN, from the header, strips the parentheses from the parameter list.
#define PT_TYPE_OPERATION(name, parameters, arguments, missing)       \
    int32_t CProcessType::name(int32_t inst, PT_UNPAREN parameters) { \
        IProcessInstance* process = FindProcess(inst);                \
        return process ? process->name arguments : missing;           \
    }
// The same forwarder for operations that take only the instance id.
#define PT_TYPE_OPERATION0(name, missing)              \
    int32_t CProcessType::name(int32_t inst) {         \
        IProcessInstance* process = FindProcess(inst); \
        return process ? process->name() : missing;    \
    }
PT_PROCESS_OPERATIONS(PT_TYPE_OPERATION, PT_TYPE_OPERATION0)
#undef PT_TYPE_OPERATION
#undef PT_TYPE_OPERATION0

IProcessInstance* CProcessType::FindProcess(int32_t inst) {
    // Ids below 1 never match, and the search is linear. The first process whose id, widened from
    // int16_t, equals inst is returned.
    if (inst < 1 || !m_processes) return nullptr;
    for (IProcessInstance* process : *m_processes)
        if (int32_t(process->GetInstanceID()) == inst) return process;
    return nullptr;
}

void CProcessType::RemoveProcess(IProcessInstance* process) {
    if (m_processes) {
        // Erasing comes first and tolerates a process that is not in the list, so a process is
        // never still listed once its teardown has begun.
        auto found = std::find(m_processes->begin(), m_processes->end(), process);
        if (found != m_processes->end()) m_processes->erase(found);
    }
    // The process is released or deleted even when its uninitialisation throws; the exception
    // goes on afterwards.
    CTeardownSteps steps;
    steps.Run([process] { process->Uninitialize(); });
    // When Routine172 hands back an interface, the process is released through it twice instead of
    // being deleted directly.
    IACFUnknown* unknown = nullptr;
    steps.Run([&] { process->Routine172(&unknown); });
    if (unknown) {
        // The host's interfaces share the IUnknown layout; the process lives on through them.
        auto* counted = reinterpret_cast<DOA::IUnknown*>(unknown);
        // Each release is its own step, so the second one runs even when the first throws.
        steps.Run([counted] { counted->Release(); });
        steps.Run([counted] { counted->Release(); });
    } else {
        delete process;
    }
    // A failure from any step is passed on only after all the steps have run.
    steps.Finish();
}

// Returned by value, so the caller's vector does not change when processes are later created or
// removed.
std::vector<IProcessInstance*> CProcessType::GetProcessList() const {
    return m_processes ? *m_processes : std::vector<IProcessInstance*>();
}

int16_t CProcessType::NumInputs() {
    int16_t count = 0;
    // -1 fills the unused argument. A failing status is thrown as CDAEError instead of returned,
    // so callers get a plain count.
    const int32_t status = GetTypeNumInputs(-1, &count);
    if (status != kDAENoErr) throw CDAEError(status);
    return count;
}

int16_t CProcessType::NumOutputs() {
    int16_t count = 0;
    const int32_t status = GetTypeNumOutputs(-1, &count);
    if (status != kDAENoErr) throw CDAEError(status);
    return count;
}
