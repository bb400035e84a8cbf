#include "DSPProcessType.h"

#include "DAEError.h"
#include "DSPProcessGroup.h"
#include "FourCharCode.h"

#include <algorithm>

const DOA::GUID IID_IProcessType = {
    0x297F5762, 0x2366, 0x11D2, {0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
const DOA::GUID IID_IProcessType2 = {
    0x51811C94, 0x80D1, 0x11D3, {0xA4, 0xB0, 0x00, 0x60, 0x94, 0xEB, 0x6D, 0x0A}};

CDSPProcessType::CDSPProcessType(int32_t kind) : CProcessType(kind) {}

int32_t CDSPProcessType::QueryInterface(const DOA::GUID& id, void** out) {
    return OuterQueryInterface(id, out);
}

uint32_t CDSPProcessType::AddRef() { return OuterAddRef(); }

uint32_t CDSPProcessType::Release() { return OuterRelease(); }

int32_t CDSPProcessType::NonDelegatingQueryInterface(const DOA::GUID& id, void** out) {
    if (id == IID_IProcessType || id == IID_IProcessType2) {
        *out = static_cast<IProcessType2*>(this);
        NonDelegatingAddRef();
        return DOA::kSOk;
    }
    return DOA::CUnknown::NonDelegatingQueryInterface(id, out);
}

int32_t CDSPProcessType::GetTypeName(int32_t maximum, char* name) {
    return CProcessType::GetTypeName(maximum, name);
}

int32_t CDSPProcessType::GetTypeID(uint32_t* id) {
    *id = FourCharCode("swDS");
    return kDAENoErr;
}

IProcessGroup* CDSPProcessType::GetProcessGroupInterface() {
    return m_dspGroup ? static_cast<IProcessGroup*>(m_dspGroup) : nullptr;
}

void CDSPProcessType::GetDSPLoadFigures(int16_t* first, int16_t* second) {
    *first = 0;
    *second = 0;
}

IProcessInstance* CDSPProcessType::NewProcess() { return nullptr; }

namespace {

constexpr int32_t kNoDSPGroup = -7027;
constexpr int32_t kNoDSPAllocated = -7077;

}  // namespace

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
    for (IProcessInstance* process : GetProcessList()) {
        int32_t hostLong = 0;
        process->GetHostLong2(&hostLong);
        if (first || hostLong != previous)
            number = 0;
        first = false;
        previous = hostLong;
        process->SetProcessNumber(++number);
    }
}

DsiDSPRecord* CDSPProcessType::AllocateFromGroup() {
    if (!m_dspGroup)
        throw CDAEError(kNoDSPGroup);
    DsiDSPRecord* dsp = nullptr;
    m_dspGroup->AllocateDSP(&dsp);
    if (!dsp)
        throw CDAEError(kNoDSPAllocated);
    if (m_allocations)
        m_allocations->push_back(dsp);
    return dsp;
}

int32_t CDSPProcessType::ReleaseAllocation(DsiDSPRecord* dsp) {
    const int32_t status = m_dspGroup ? m_dspGroup->ReleaseDSP(dsp) : kDAENoErr;
    if (m_allocations) {
        auto found = std::find(m_allocations->begin(), m_allocations->end(), dsp);
        if (found != m_allocations->end())
            m_allocations->erase(found);
    }
    return status;
}

int32_t CDSPProcessType::CreateProcessInstance(int32_t* inst) {
    IProcessInstance* process = NewProcess();
    if (!process)
        return kDAEErrNilPointer;
    RequireProcessList();
    std::vector<IProcessInstance*>& processes = Processes();
    int32_t id = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (IProcessInstance* other : processes)
            if (int32_t(other->GetInstanceID()) == id) {
                ++id;
                taken = true;
                break;
            }
    }
    processes.push_back(process);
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
        process->Routine144();
        RemoveProcess(process);
        throw;
    }
    return kDAENoErr;
}
