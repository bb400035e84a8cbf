/*
 * Runs the process group for DSP processes. Initialize creates three vectors: used DSP records,
 * DSP objects and allocated records. The group owns them through unique_ptr and hands raw pointers
 * to them, with itself, to each process type that is a CDSPProcessType, so the group and the types
 * edit the same lists. The types call CreateDSPObject to make, list, set up and load a CDSP. They
 * also call the load queries (GetDSPLoadSum, GetDSPLoadTotals, GetDSPCyclesPerSample) to judge the
 * room on a DSP. DeleteProcess and the destructor release objects that no placed process uses, and
 * the IUnknown part forwards to the controlling unknown.
 */
#include "DSPProcessGroup.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ChipDSP.h"
#include "DAEError.h"
#include "DSIAccessors.h"
#include "DSP.h"
#include "DSPManagerInterface.h"
#include "DSPManagerOperations.h"
#include "DSPProcessType.h"
#include "DsiFunctions.h"
#include "HostCallbackSenders.h"
#include "HostServices.h"
#include "PlugInEntry.h"
#include "PlugInModule.h"
#include "TeardownSteps.h"

const DOA::GUID IID_IProcessGroup = {
    0xE01FF6A0, 0x3865, 0x11D2, {0xB4, 0xBE, 0xB8, 0x7E, 0x91, 0x8E, 0x1B, 0x5A}};

namespace {

// Offset of the DSP's clock value in its information record.
constexpr size_t kInfoClockOffset = 68;

// Hands visit each process placed on the DSP object with the id, in type and process order, until
// visit answers true; whether it did.
template <typename Visit>
bool VisitProcessesOn(const CProcessGroup& group, int32_t id, Visit visit) {
    for (CProcessType* type : group.GetProcessTypes())
        for (IProcessInstance* process : type->GetProcessList()) {
            int32_t placed = 0;
            // A process whose GetDSPObjectID answers false counts as placed nowhere. When visit
            // returns false the walk goes on, which is how GetDSPLoadSum reaches every match.
            if (process->GetDSPObjectID(&placed) && placed == id && visit(process)) return true;
        }
    return false;
}

}  // namespace

CDSPProcessGroup::CDSPProcessGroup() = default;

CDSPProcessGroup::~CDSPProcessGroup() {
    // The processes go first: a DSP process gives its DSP object back when it goes, so the
    // objects must still exist then. Nothing leaves the destructor.
    CTeardownSteps steps;
    steps.Run([this] { DeleteProcessTypes(); });
    // Qualified so that no override runs; the objects are released only after every process that
    // could still give one back is gone.
    steps.Run([this] { CDSPProcessGroup::ReleaseGroupObjects(); });
}

// The types keep raw pointers to these vectors, so they must not touch them after this.
void CDSPProcessGroup::FreeLists() {
    m_usedDSPs.reset();
    m_dspObjects.reset();
    m_allocatedDSPs.reset();
}

int32_t CDSPProcessGroup::Initialize() {
    try {
        m_usedDSPs.reset(new std::vector<DsiDSPRecord*>);
        m_dspObjects.reset(new std::vector<CDSP*>);
        m_allocatedDSPs.reset(new std::vector<DsiDSPRecord*>);
        // A nonzero driver status becomes a CDAEError, so the catch below frees the lists and
        // rethrows it.
        const int16_t status = InitSADriver();
        if (status != 0) throw CDAEError(status);
        CProcessGroup::Initialize();
        // Only types that are CDSPProcessType are handed the lists and the group; the other types
        // get nothing.
        for (CProcessType* type : GetProcessTypes())
            if (auto* dspType = dynamic_cast<CDSPProcessType*>(type)) {
                dspType->SetDSPList(m_usedDSPs.get());
                dspType->SetAllocationList(m_allocatedDSPs.get());
                dspType->SetDSPObjectList(m_dspObjects.get());
                dspType->SetDSPGroup(this);
            }
    } catch (...) {
        FreeLists();
        throw;
    }
    return kDAENoErr;
}

int32_t CDSPProcessGroup::DeleteProcess(uint32_t key, int32_t inst) {
    // A process that went although its deletion threw (its uninitialisation failed) still leaves
    // its DSP objects to be released; the first exception goes on once that is done.
    const int32_t live = GetLiveProcessCount();
    int32_t status = kDAENoErr;
    CTeardownSteps steps;
    steps.Run([&] { status = CProcessGroup::DeleteProcess(key, inst); });
    // Deletion is judged by the live count, not by the status: 3 live processes before and 2 after
    // mean the process went, even if the call threw.
    const bool gone = GetLiveProcessCount() < live;
    // There is nothing to release when no process went or when Initialize never made the lists.
    if (!gone || !m_dspObjects) {
        steps.Finish();
        return status;
    }
    std::vector<CDSP*> unused;
    // All counts are checked before any release, so a negative count leaves every object listed
    // and untouched.
    for (CDSP* object : *m_dspObjects) {
        const int16_t count = static_cast<int16_t>(object->GetInstanceCount());
        if (count < 0) {
            steps.Finish();
            return kDAEErrReleaseFailed;
        }
        // The objects are collected first, because erasing from m_dspObjects while walking it
        // would invalidate the loop's iterators.
        if (count == 0) unused.push_back(object);
    }
    int32_t result = kDAENoErr;
    // Each object leaves the list and is released before the hook hears of it, then goes. A
    // release that throws does not keep the object or the others: the first exception goes on
    // once every object is gone.
    for (CDSP* object : unused) {
        m_dspObjects->erase(std::find(m_dspObjects->begin(), m_dspObjects->end(), object));
        std::unique_ptr<CDSP> owned(object);
        steps.Run([object] { object->Release(); });
        // result keeps the last object's hook status; with the default DSPObjectReleased it stays
        // 0.
        steps.Run([&] { result = DSPObjectReleased(object); });
    }
    steps.Finish();
    return result;
}

// setUp is false when the object's SetUp never finished, so Release is skipped for it. A null list
// means the object is only deleted.
void CDSPProcessGroup::DiscardDSPObject(std::vector<CDSP*>* list, CDSP* object, bool setUp) {
    if (list) {
        auto found = std::find(list->begin(), list->end(), object);
        if (found != list->end()) list->erase(found);
    }
    std::unique_ptr<CDSP> owned(object);  // deleted also when the release throws
    if (setUp) object->Release();
}

void CDSPProcessGroup::ReleaseGroupObjects() {
    CTeardownSteps steps;
    if (m_dspObjects)
        for (CDSP* object : *m_dspObjects)
            steps.Run([object] { DiscardDSPObject(nullptr, object); });
    FreeLists();
    steps.Finish();
}

// For kind 1, out must point to a buffer of 16 characters. For kind 4 it must point to an int16_t,
// and the record is turned into its DSP value to match the processes placed on it.
int32_t CDSPProcessGroup::GetDSPCodeInfo(void* dspRecord, int16_t kind, void* out) {
    if (kind == 1) {
        GetGroupName(static_cast<char*>(out), 16);
        return kDAENoErr;
    }
    if (kind == 4) {
        *static_cast<int16_t*>(out) =
            GetDSPUsage(DSPValueOf(static_cast<DsiDSPRecord*>(dspRecord)));
        return kDAENoErr;
    }
    return kDAEErrGeneric;
}

int32_t CDSPProcessGroup::Routine35(int32_t* out, char**) {
    try {
        *out = 0;
        return kDAENoErr;
    } catch (...) {
        return kDAEErrException;
    }
}

int32_t CDSPProcessGroup::Routine136(int16_t selector, int32_t* answer, int32_t value,
                                     uint32_t* second) {
    try {
        return CProcessGroup::Routine136(selector, answer, value, second);
    } catch (...) {
        return kDAEErrException;
    }
}

// Answers half the DSP clock per sample, in whole cycles. A clock of 100000000 at 48000 gives
// 100000000 / 2 = 50000000, then / 48000 = 1041 after integer division.
int16_t CDSPProcessGroup::GetDSPCyclesPerSample(DsiDSPRecord* dsp) {
    const int32_t rate = GetSampleRate();
    // A zero rate answers 0 instead of dividing by zero; with non-negative figures FitsLoad then
    // finds no room.
    if (rate == 0) return 0;
    uint8_t info[kDsiInfoRecordSize] = {};
    GetDSPInfoRecord(dsp, info);
    int32_t clock = 0;
    // Copied out with memcpy because the record is plain bytes and the offset need not suit
    // int32_t alignment.
    std::memcpy(&clock, info + kInfoClockOffset, sizeof clock);
    return int16_t(clock / 2 / rate);
}

void CDSPProcessGroup::GetDSPLoadTotals(int16_t* first, int16_t* second, int32_t value) {
    // Summed in 32 bits, then narrowed to int16_t on the way out.
    int32_t total1 = 0;
    int32_t total2 = 0;
    for (CProcessType* type : GetProcessTypes())
        if (auto* dspType = dynamic_cast<CDSPProcessType*>(type)) {
            int16_t a = 0;
            int16_t b = 0;
            dspType->GetDSPLoadFigures(value, &a, &b);
            total1 += a;
            total2 += b;
        }
    *first = int16_t(total1);
    *second = int16_t(total2);
}

int16_t CDSPProcessGroup::GetDSPCodeResourceID(int16_t) {
    // 0 means no code resource, so CreateDSPObject skips RestoreResFile when it fails.
    return 0;
}

int16_t CDSPProcessGroup::GetDSPCodeResourceIDFor(int16_t cardType, int32_t, DsiDSPRecord*) {
    return GetDSPCodeResourceID(cardType);
}

CDSP* CDSPProcessGroup::NewDSPObject(int32_t, int32_t, DsiDSPRecord* dsp) {
    return GetNewCProcessDSP(dsp);
}

int32_t CDSPProcessGroup::CreateDSPObject(DsiDSPRecord* dsp, CDSP** out, int32_t a, int32_t b) {
    *out = nullptr;
    int32_t cardType = 0;
    int32_t coreType = 0;
    GetCardTypeFromDSP(dsp, &cardType);
    GetDSPCoreType(dsp, &coreType);
    // Worked out before the try so that the catch knows which resource to restore.
    const int16_t codeID = GetDSPCodeResourceIDFor(int16_t(cardType), coreType, dsp);
    CDSP* object = nullptr;
    bool setUp = false;
    try {
        object = NewDSPObject(cardType, coreType, dsp);
        ThrowIfNil(object);
        // Without the list, the new object is deleted here, since it was never listed or set up.
        if (!m_dspObjects) {
            delete object;
            object = nullptr;
            throw CDAEError(kDAEErrNilPointer);
        }
        // Listed before SetUp so that the catch's DiscardDSPObject finds and unlists it. setUp
        // turns true only after SetUp returns, so a throwing SetUp is not followed by Release.
        m_dspObjects->push_back(object);
        object->SetUp(dsp);
        setUp = true;
        object->SetUserValue(b);
        // The host knows the shell by the low 32 bits of its record's address.
        const int32_t shell = int32_t(reinterpret_cast<intptr_t>(object->GetShell()));
        const int32_t status = HostCallback13(a, b, shell);
        if (status != kDAENoErr) throw CDAEError(status);
        const DSPCodeSource source{GetPlugInModuleHandle()};
        object->LoadDSPCode(&source, codeID);
    } catch (...) {
        // On any failure the resource is restored and the object is undone; the exception then
        // goes on with *out null.
        if (codeID != 0) RestoreResFile(codeID);
        if (object) DiscardDSPObject(m_dspObjects.get(), object, setUp);
        *out = nullptr;
        throw;
    }
    *out = object;
    return kDAENoErr;
}

int32_t CDSPProcessGroup::HostCallback13(int32_t a, int32_t b, int32_t c) {
    return SendHostCallback13(GetHostCallbackProc(), a, b, c);
}

int32_t CDSPProcessGroup::AllocateDSP(DsiDSPRecord** dsp) {
    *dsp = nullptr;
    // Without a manager this answers 0 with *dsp still null, so callers must check the record, as
    // AllocateFromGroup does.
    auto* manager = static_cast<IDSPManagerAllocation*>(GetDSPManagerInterface());
    return manager ? manager->AllocateDSP(static_cast<IProcessGroup*>(this), dsp) : kDAENoErr;
}

int32_t CDSPProcessGroup::ReleaseDSP(DsiDSPRecord* dsp) {
    auto* manager = static_cast<IDSPManagerAllocation*>(GetDSPManagerInterface());
    return manager ? manager->ReleaseDSP(dsp) : kDAENoErr;
}

// Sums GetDSPLoad over every process placed on the id; the answer is 0.0 when none is placed
// there.
double CDSPProcessGroup::GetDSPLoadSum(int32_t id) const {
    double load = 0.0;
    VisitProcessesOn(*this, id, [&](IProcessInstance* process) {
        load += process->GetDSPLoad();
        return false;
    });
    return load;
}

int16_t CDSPProcessGroup::GetDSPUsage(int32_t key) {
    double load = GetDSPLoadSum(key);
    // Capped, then rounded half up: 37.4 gives 37, 37.5 gives 38 and 150 gives 100.
    if (load > 100.0) load = 100.0;
    return int16_t(load + 0.5);
}

bool CDSPProcessGroup::IsDSPObjectInUse(int32_t value) {
    return VisitProcessesOn(*this, value, [](IProcessInstance*) { return true; });
}

int32_t CDSPProcessGroup::DSPObjectReleased(CDSP*) {
    return kDAENoErr;
}

// Answers 1 for every value; HasOutputRoom compares this with the placed load plus the type's
// outputs.
int32_t CDSPProcessGroup::IsDSPAvailable(int32_t) {
    return 1;
}

int32_t CDSPProcessGroup::QueryInterface(const DOA::GUID& id, void** out) {
    return OuterQueryInterface(id, out);
}

uint32_t CDSPProcessGroup::AddRef() {
    return OuterAddRef();
}

uint32_t CDSPProcessGroup::Release() {
    return OuterRelease();
}

// The static_cast gives the address of the IProcessGroup base within the object, which the caller
// expects in *out. The count is raised through the non-delegating side.
int32_t CDSPProcessGroup::NonDelegatingQueryInterface(const DOA::GUID& id, void** out) {
    if (id == IID_IProcessGroup) {
        *out = static_cast<IProcessGroup*>(this);
        NonDelegatingAddRef();
        return DOA::kSOk;
    }
    return DOA::CUnknown::NonDelegatingQueryInterface(id, out);
}

int32_t CDSPProcessGroup::CallRoutine35(int32_t* out, char** text) {
    return Routine35(out, text);
}

int32_t CDSPProcessGroup::CallRoutine136(int16_t selector, int32_t* answer, int32_t value,
                                         uint32_t* second) {
    return Routine136(selector, answer, value, second);
}
