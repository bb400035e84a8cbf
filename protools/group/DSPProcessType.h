// The process type with the DSP-side interface through which the DSP group and the host's DSP
// manager reach it (IProcessType2), reference counting of its own, the DSP lists the DSP group
// shares with it, and the numbering of new instances: the lowest positive id no process uses.
#pragma once

#include "DOAUnknown.h"
#include "DsiTypes.h"
#include "ProcessType.h"

#include <cstdint>
#include <vector>

class CDSP;
class CDSPProcessGroup;
class IProcessGroup;

// The DSP-side interface of a process type (the part the library reaches).
class IProcessType : public DOA::IUnknown {
public:
    virtual int32_t GetTypeName(int32_t maximum, char* name) = 0;
    // The DSP group's IProcessGroup interface; null without a group.
    virtual IProcessGroup* GetProcessGroupInterface() = 0;
    virtual int32_t GetTypeID(uint32_t* id) = 0;

protected:
    ~IProcessType() = default;
};

class IProcessType2 : public IProcessType {
public:
    // Handed over by the DSP group's initialisation.
    virtual void SetDSPGroup(CDSPProcessGroup* group) = 0;
    virtual void SetDSPList(std::vector<DsiDSPRecord*>* list) = 0;
    virtual void SetAllocationList(std::vector<DsiDSPRecord*>* list) = 0;
    virtual void SetDSPObjectList(std::vector<CDSP*>* list) = 0;
    // The type's own two load figures (both 0).
    virtual void GetDSPLoadFigures(int16_t* first, int16_t* second) = 0;
    // Makes a new process of the type; null here.
    virtual IProcessInstance* NewProcess() = 0;

protected:
    ~IProcessType2() = default;
};

// {297F5762-2366-11D2-817A-0060089A8916} and {51811C94-80D1-11D3-A4B0-006094EB6D0A}.
extern const DOA::GUID IID_IProcessType;
extern const DOA::GUID IID_IProcessType2;

class CDSPProcessType : public CProcessType, public IProcessType2, public DOA::CUnknown {
public:
    explicit CDSPProcessType(int32_t kind = 0);

    // IUnknown through the controlling unknown.
    int32_t QueryInterface(const DOA::GUID& id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    // The two type interface ids give IProcessType2; others go to DOA::CUnknown.
    int32_t NonDelegatingQueryInterface(const DOA::GUID& id, void** out) override;

    int32_t GetTypeName(int32_t maximum, char* name) override;
    int32_t GetTypeID(uint32_t* id) override;  // 'swDS'
    IProcessGroup* GetProcessGroupInterface() override;
    void SetDSPGroup(CDSPProcessGroup* group) override { m_dspGroup = group; }
    void SetDSPList(std::vector<DsiDSPRecord*>* list) override { m_dspList = list; }
    void SetAllocationList(std::vector<DsiDSPRecord*>* list) override { m_allocations = list; }
    void SetDSPObjectList(std::vector<CDSP*>* list) override { m_dspObjects = list; }
    void GetDSPLoadFigures(int16_t* first, int16_t* second) override;
    IProcessInstance* NewProcess() override;

    // The DSP requirements handed to the DSP group's allocation: 1, 1, 0, 0.
    virtual void GetDSPRequirements(int32_t requirements[4]);
    // Numbers the processes in list order, starting again at 1 whenever a process's second
    // host long differs from the one before.
    virtual void NumberProcesses();
    // A DSP from the DSP group's allocation, added to the allocation list: -7027 (thrown) without
    // a group, -7077 when none was allocated.
    virtual DsiDSPRecord* AllocateFromGroup();
    // Gives an allocation back to the DSP group and takes it off the allocation list; the group's
    // status.
    virtual int32_t ReleaseAllocation(DsiDSPRecord* dsp);
    // Whether a DSP already has room for this type (false here) and what the type claims of the
    // host for a DSP (0 here).
    virtual bool HasRoomOnDSP(DsiDSPRecord* dsp) { return false; }
    virtual int32_t GetHostClaim() { return 0; }

    // NewProcess, then the lowest free instance id, the list, and the process's set-up; on a
    // failure after NewProcess the process is removed again and the exception goes on.
    int32_t CreateProcessInstance(int32_t* inst) override;

    CDSPProcessGroup* GetDSPGroup() const { return m_dspGroup; }
    std::vector<DsiDSPRecord*>* GetDSPList() const { return m_dspList; }
    std::vector<DsiDSPRecord*>* GetAllocationList() const { return m_allocations; }
    std::vector<CDSP*>* GetDSPObjectList() const { return m_dspObjects; }

private:
    CDSPProcessGroup* m_dspGroup = nullptr;
    std::vector<DsiDSPRecord*>* m_dspList = nullptr;
    std::vector<DsiDSPRecord*>* m_allocations = nullptr;
    std::vector<CDSP*>* m_dspObjects = nullptr;
};
