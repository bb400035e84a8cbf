/*
 * Implements the DSP process type: how it finds, makes and frees the DSP-side objects of its
 * processes, and the operations through which the DSP group and the host reach it.
 * FindOrCreateDSPObject reuses a listed object whose DSP has room. Otherwise RequestDSPObject gets
 * a DSP from the host, and MakeDSPObject records it, has the group create the CDSP and sends the
 * claim callbacks. ReleaseDSPObject and FreeDSP undo these steps in reverse. Allocations from the
 * group's DSP manager sit in a separate list. The three lists belong to the group and arrive
 * through its Initialize, so they are null before that.
 */
#include "DSPProcessType.h"

#include <algorithm>
#include <memory>

#include "DAEError.h"
#include "DSIAccessors.h"
#include "DSP.h"
#include "DSPProcessGroup.h"
#include "FourCharCode.h"
#include "HostCallbackSenders.h"
#include "HostServices.h"
#include "ProcessGroupInterface.h"
#include "TeardownSteps.h"

const DOA::GUID IID_IProcessType = {
    0x297F5762, 0x2366, 0x11D2, {0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
const DOA::GUID IID_IProcessType2 = {
    0x51811C94, 0x80D1, 0x11D3, {0xA4, 0xB0, 0x00, 0x60, 0x94, 0xEB, 0x6D, 0x0A}};

CDSPProcessType::CDSPProcessType(int32_t kind) : CProcessType(kind) {}

int32_t CDSPProcessType::QueryInterface(const DOA::GUID& id, void** out) {
    return OuterQueryInterface(id, out);
}

uint32_t CDSPProcessType::AddRef() {
    return OuterAddRef();
}

uint32_t CDSPProcessType::Release() {
    return OuterRelease();
}

int32_t CDSPProcessType::NonDelegatingQueryInterface(const DOA::GUID& id, void** out) {
    if (id == IID_IProcessType || id == IID_IProcessType2) {
        *out = static_cast<IProcessType2*>(this);
        NonDelegatingAddRef();
        return DOA::kSOk;
    }
    return DOA::CUnknown::NonDelegatingQueryInterface(id, out);
}

namespace {

constexpr int32_t kNoDSPGroup = -7027;
constexpr int32_t kNoDSPAllocated = -7077;

// Takes the first element equal to value off the list, if there is a list and such an element.
template <typename T>
void EraseValue(std::vector<T>* list, T value) {
    if (!list) return;
    auto found = std::find(list->begin(), list->end(), value);
    if (found != list->end()) list->erase(found);
}

// Runs an operation of the type's interface: every exception becomes -7401.
template <typename Operation>
int32_t Guarded(Operation operation) {
    try {
        return operation();
    } catch (...) {
        return kDAEErrException;
    }
}

}  // namespace

int32_t DSPValueOf(DsiDSPRecord* dsp) {
    // Truncated through uint32_t, so only the low 32 bits of the address count; a null record
    // gives 0.
    return int32_t(uint32_t(reinterpret_cast<uintptr_t>(dsp)));
}

// --- IProcessType --------------------------------------------------------------------------------

int32_t CDSPProcessType::ReleaseDSPObjectOf(CDSP* object) {
    return Guarded([&] { return ReleaseDSPObject(object); });
}

int32_t CDSPProcessType::GetDSPObject(CDSP** object) {
    try {
        // A CDAEError keeps its own code, for example -7077 when the host gives no DSP; any other
        // exception becomes -7401.
        return FindOrCreateDSPObject(object);
    } catch (const CDAEError& error) {
        return error.GetCode();
    } catch (...) {
        return kDAEErrException;
    }
}

int32_t CDSPProcessType::GetTypeName(int32_t maximum, char* name) {
    return Guarded([&] { return CProcessType::GetTypeName(maximum, name); });
}

int32_t CDSPProcessType::ReleaseUnusedAllocation(DsiDSPRecord* dsp) {
    return Guarded([&]() -> int32_t {
        // A DSP that a placed process still uses keeps its allocation, and the call answers 0.
        // Without a group nothing counts as in use, so the allocation is released.
        if (m_dspGroup && m_dspGroup->IsDSPObjectInUse(DSPValueOf(dsp))) return kDAENoErr;
        return ReleaseAllocation(dsp);
    });
}

int32_t CDSPProcessType::GetAllocation(DsiDSPRecord** dsp) {
    return Guarded([&]() -> int32_t {
        *dsp = nullptr;
        if (m_allocations)
            for (DsiDSPRecord* allocation : *m_allocations)
                if (HasOutputRoom(allocation) == FitsSecondLoad(allocation)) {
                    *dsp = allocation;
                    return kDAENoErr;
                }
        *dsp = AllocateFromGroup();
        return kDAENoErr;
    });
}

IProcessGroup* CDSPProcessType::GetProcessGroupInterface() {
    return m_dspGroup ? static_cast<IProcessGroup*>(m_dspGroup) : nullptr;
}

int32_t CDSPProcessType::GetTypeID(uint32_t* id) {
    *id = FourCharCode("swDS");
    return kDAENoErr;
}

// --- IProcessType2 -------------------------------------------------------------------------------

int32_t CDSPProcessType::GroupRoutine35(int32_t* out, char** text) {
    return Guarded([&] {
        CProcessGroup* group = GetGroup();
        // For a type without a group, ThrowIfNil throws and Guarded answers -7401.
        ThrowIfNil(group);
        return group->Routine35(out, text);
    });
}

int32_t CDSPProcessType::GroupRoutine136(int16_t selector, int32_t* answer, int32_t value,
                                         uint32_t* second) {
    return Guarded([&] {
        CProcessGroup* group = GetGroup();
        ThrowIfNil(group);
        return group->Routine136(selector, answer, value, second);
    });
}

bool CDSPProcessType::IsDSPObjectFree(CDSP* object) {
    return object->GetInstanceCount() == 0;
}

int32_t CDSPProcessType::ReleaseDSPObject(CDSP* object) {
    if (object == nullptr || !IsDSPObjectFree(object)) return kDAENoErr;
    // The hook runs and the record is read before DiscardDSPObject deletes the object; the hook's
    // status is not used.
    if (m_dspGroup) m_dspGroup->DSPObjectReleased(object);
    DsiDSPRecord* dsp = object->GetDSPRecord();
    CDSPProcessGroup::DiscardDSPObject(m_dspObjects, object);
    return FreeDSP(dsp);
}

int32_t CDSPProcessType::FindOrCreateDSPObject(CDSP** object) {
    *object = nullptr;
    if (m_dspObjects)
        for (CDSP* candidate : *m_dspObjects) {
            DsiDSPRecord* dsp = candidate->GetDSPRecord();
            // HasRoomOnDSP answers false in this class, so no listed object is reused here and
            // every call goes on to RequestDSPObject.
            if (HasRoomOnDSP(dsp) && FitsFirstLoad(dsp)) {
                *object = candidate;
                return kDAENoErr;
            }
        }
    return RequestDSPObject(object);
}

void CDSPProcessType::GetDSPFigures(int16_t* first, int16_t* second) {
    *first = 0;
    *second = 0;
}

void CDSPProcessType::GetDSPLoadFigures(int32_t, int16_t* first, int16_t* second) {
    *first = 0;
    *second = 0;
}

IProcessInstance* CDSPProcessType::NewProcess() {
    return nullptr;
}

void CDSPProcessType::GetDSPRequirements(int32_t requirements[4]) {
    requirements[0] = 1;
    requirements[1] = 1;
    requirements[2] = 0;
    requirements[3] = 0;
}

void CDSPProcessType::NumberProcesses() {
    int16_t number = 0;
    int32_t previous = 0;
    bool first = true;
    // A worked run: second host longs 5, 5, 7, 7, 7 give the numbers 1, 2, 1, 2, 3.
    for (IProcessInstance* process : GetProcessList()) {
        int32_t hostLong = 0;
        process->GetHostLong2(&hostLong);
        if (first || hostLong != previous) number = 0;
        first = false;
        previous = hostLong;
        process->SetProcessNumber(++number);
    }
}

int32_t CDSPProcessType::Routine23(int32_t) {
    return kDAENoErr;
}

int32_t CDSPProcessType::Routine24() {
    int32_t answer = 0;
    uint32_t second = 0;
    // The status is dropped. Because answer starts at 0, a failing group yields 0.
    GroupRoutine136(AnyDSP321() ? 29 : 21, &answer, 0, &second);
    return answer;
}

int32_t CDSPProcessType::RequestDSPObject(CDSP** object) {
    *object = nullptr;
    CProcessGroup* group = GetGroup();
    ThrowIfNil(group);
    int32_t requirements[4];
    GetDSPRequirements(requirements);
    int32_t dspValue = 0;
    int32_t second = 0;
    group->HostCallback17(&dspValue, &second, requirements[0], requirements[1], requirements[2],
                          requirements[3]);
    // A value of 0 means the host gave no DSP.
    if (dspValue == 0) throw CDAEError(kNoDSPAllocated);
    // The host answers the DSP by its 32-bit value, the record's address in the 32-bit library.
    auto* dsp = reinterpret_cast<DsiDSPRecord*>(uintptr_t(uint32_t(dspValue)));
    try {
        *object = MakeDSPObject(dsp);
    } catch (...) {
        // The DSP goes back to the host before the exception goes on, so a failed object does not
        // keep it.
        group->HostCallback11(dspValue, 0);
        throw;
    }
    return kDAENoErr;
}

CDSP* CDSPProcessType::MakeDSPObject(DsiDSPRecord* dsp) {
    // If an object for the same record is already listed, it is returned as is, so this path makes
    // no second object for a DSP.
    if (m_dspObjects)
        for (CDSP* object : *m_dspObjects)
            if (object->GetDSPRecord() == dsp) return object;
    if (!m_dspGroup || !m_dspList) throw CDAEError(kNoDSPGroup);
    // Recorded first so that the catch below can take it off again.
    m_dspList->push_back(dsp);
    CDSP* object = nullptr;
    try {
        const int32_t hostValue = QueryHostCallback15(GetHostCallbackProc(), dsp);
        // CreateDSPObject gets the host's value for the DSP, with the DSP value as its b. If it
        // fails, it has already discarded its object, so object stays null here.
        ThrowIfOSErr(m_dspGroup->CreateDSPObject(dsp, &object, hostValue, DSPValueOf(dsp)));
        // CreateDSPObject has already listed the object, so AttachDSPObject finds it and adds no
        // duplicate.
        AttachDSPObject(object);
        if (const int32_t claim = GetHostClaim()) {
            // Claim 2 uses 0xFC00 for both masks and any other nonzero claim uses 0xFFFF; claim 0,
            // which this class answers, sends nothing.
            const int16_t mask = int16_t(claim == 2 ? 0xFC00 : 0xFFFF);
            ThrowIfOSErr(m_dspGroup->HostCallback12(DSPValueOf(dsp), mask, mask, object));
        }
        int32_t answer = 0;
        // Callback 19 is sent only when selector 35 answers nonzero, with 0xFC00 for an answer of
        // 1 and 0 otherwise.
        if (AnswerSelector(35, &answer) == kDAENoErr && answer != 0)
            ThrowIfOSErr(m_dspGroup->HostCallback19(DSPValueOf(dsp), answer == 1 ? 0xFC00 : 0, 0));
    } catch (...) {
        // Reached when a callback after creation fails; the object is unlisted, released and
        // deleted.
        if (object) CDSPProcessGroup::DiscardDSPObject(m_dspObjects, object);
        EraseValue(m_dspList, dsp);
        throw;
    }
    return object;
}

DsiDSPRecord* CDSPProcessType::AllocateFromGroup() {
    if (!m_dspGroup) throw CDAEError(kNoDSPGroup);
    DsiDSPRecord* dsp = nullptr;
    // The status is not looked at; only a null record counts as a failure.
    m_dspGroup->AllocateDSP(&dsp);
    if (!dsp) throw CDAEError(kNoDSPAllocated);
    if (m_allocations) m_allocations->push_back(dsp);
    return dsp;
}

bool CDSPProcessType::HasOutputRoom(DsiDSPRecord* dsp) {
    if (!m_dspGroup) return false;
    const int32_t value = DSPValueOf(dsp);
    const double used = m_dspGroup->GetDSPLoadSum(value);
    // Compares the availability with the load plus the outputs. With IsDSPAvailable's 1, no load
    // and 2 outputs, the test 1 >= 2 fails.
    return double(m_dspGroup->IsDSPAvailable(value)) >= used + double(NumOutputs());
}

bool CDSPProcessType::FitsLoad(DsiDSPRecord* dsp, bool first) {
    if (!m_dspGroup) return false;
    int16_t totals[2] = {0, 0};
    int16_t own[2] = {0, 0};
    m_dspGroup->GetDSPLoadTotals(&totals[0], &totals[1], DSPValueOf(dsp));
    GetDSPLoadFigures(DSPValueOf(dsp), &own[0], &own[1]);
    const int i = first ? 0 : 1;
    // The sum must stay strictly below the cycles. Totals of 900 and an own figure of 100 against
    // 1041 cycles give 1000 < 1041, so the process fits; an own figure of 141 would not fit.
    return int32_t(totals[i]) + own[i] < m_dspGroup->GetDSPCyclesPerSample(dsp);
}

bool CDSPProcessType::FitsFirstLoad(DsiDSPRecord* dsp) {
    return FitsLoad(dsp, true);
}
bool CDSPProcessType::FitsSecondLoad(DsiDSPRecord* dsp) {
    return FitsLoad(dsp, false);
}

int32_t CDSPProcessType::FreeDSP(DsiDSPRecord* dsp) {
    CProcessGroup* group = GetGroup();
    const int32_t value = DSPValueOf(dsp);
    if (group) {
        // Callbacks 14 and 20 are sent under the same conditions as MakeDSPObject's 12 and 19;
        // callback 11 comes last and gives the DSP back.
        if (GetHostClaim() != 0) group->HostCallback14(value, 0);
        int32_t answer = 0;
        if (AnswerSelector(35, &answer) == kDAENoErr && answer != 0)
            group->HostCallback20(value, 0);
        group->HostCallback11(value, 0);
    }
    // A null record skips SetDSPClientVal, but the callbacks and the list still see it.
    if (dsp) SetDSPClientVal(dsp, nullptr);
    EraseValue(m_dspList, dsp);
    return kDAENoErr;
}

int32_t CDSPProcessType::ReleaseAllocation(DsiDSPRecord* dsp) {
    // The allocation leaves the list even when the group reports a failure.
    const int32_t status = m_dspGroup ? m_dspGroup->ReleaseDSP(dsp) : kDAENoErr;
    EraseValue(m_allocations, dsp);
    return status;
}

void CDSPProcessType::AttachDSPObject(CDSP* object) {
    // Skips null objects and objects already listed, so repeated calls add at most one entry.
    if (m_dspObjects && object &&
        std::find(m_dspObjects->begin(), m_dspObjects->end(), object) == m_dspObjects->end())
        m_dspObjects->push_back(object);
}

int32_t CDSPProcessType::CreateProcessInstance(int32_t* inst) {
    std::unique_ptr<IProcessInstance> made(NewProcess());  // freed until the list holds it
    if (!made) return kDAEErrNilPointer;
    RequireProcessList();
    std::vector<IProcessInstance*>& processes = Processes();
    int32_t id = 1;
    // The scan restarts after each bump, so list order does not matter. With ids 1, 4 and 2 in the
    // list, the candidate goes from 1 to 2 to 3, which no process uses.
    for (bool taken = true; taken;) {
        taken = false;
        for (IProcessInstance* other : processes)
            if (int32_t(other->GetInstanceID()) == id) {
                ++id;
                taken = true;
                break;
            }
    }
    // The list holds the process before its set-up so that RemoveProcess in the catch can find it.
    // *inst is set first and keeps the id even when the set-up fails.
    processes.push_back(made.get());
    IProcessInstance* process = made.release();
    *inst = id;
    try {
        process->SetProcessType(this);
        process->SetTypeLink(this);
        process->SetTypeIndex(GetNumber());
        process->SetInstanceID(int16_t(id));
        process->Initialize();
        process->SetSampleRate(GetSampleRate());
        process->SetHostFlag(GetHostFlag());
    } catch (...) {
        // The process is taken down and freed although that throws too; the set-up's own failure
        // goes on.
        CTeardownSteps steps;
        steps.Run([process] { process->Routine144(); });
        steps.Run([this, process] { RemoveProcess(process); });
        throw;
    }
    return kDAENoErr;
}
