// The process type with the DSP-side interface through which the DSP group and the host's DSP
// manager reach it (IProcessType2), reference counting of its own, the DSP lists the DSP group
// shares with it, and the numbering of new instances: the lowest positive id no process uses.
#pragma once

#include <cstdint>
#include <vector>

#include "DOAUnknown.h"
#include "DsiTypes.h"
#include "ProcessType.h"

class CDSP;
class CDSPProcessGroup;
class IProcessGroup;

// The DSP-side interface of a process type, in the order of its table (after the three IUnknown
// operations and the destructor). Operations that answer a status catch every exception: -7401
// (GetDSPObject: the code of a library error).
class IProcessType : public DOA::IUnknown {
public:
    // Releases a DSP-side object (ReleaseDSPObject).
    virtual int32_t ReleaseDSPObjectOf(CDSP* object) = 0;
    // A DSP-side object with room for a process of this type (FindOrCreateDSPObject).
    virtual int32_t GetDSPObject(CDSP** object) = 0;
    virtual int32_t GetTypeName(int32_t maximum, char* name) = 0;
    // Gives the allocation back unless a process is still placed on the DSP; 0 while it is.
    virtual int32_t ReleaseUnusedAllocation(DsiDSPRecord* dsp) = 0;
    // An allocation with room for this type: one of the list, else a new one.
    virtual int32_t GetAllocation(DsiDSPRecord** dsp) = 0;
    // The DSP group's IProcessGroup interface; null without a group.
    virtual IProcessGroup* GetProcessGroupInterface() = 0;
    virtual int32_t GetTypeID(uint32_t* id) = 0;

protected:
    ~IProcessType() = default;
};

class IProcessType2 : public IProcessType {
public:
    // The owning group's Routine35 and Routine136.
    virtual int32_t GroupRoutine35(int32_t* out, char** text) = 0;
    virtual int32_t GroupRoutine136(int16_t selector, int32_t* answer, int32_t value,
                                    uint32_t* second) = 0;
    // True when no process instance is placed on the DSP object.
    virtual bool IsDSPObjectFree(CDSP* object) = 0;
    // Nothing while processes are placed on it; else tells the DSP group, takes it off the object
    // list, releases and deletes it and frees its DSP (FreeDSP).
    virtual int32_t ReleaseDSPObject(CDSP* object) = 0;
    // An object of the list whose DSP has room (HasRoomOnDSP and FitsFirstLoad), else a new one
    // (RequestDSPObject).
    virtual int32_t FindOrCreateDSPObject(CDSP** object) = 0;
    // Handed over by the DSP group's initialisation.
    virtual void SetDSPGroup(CDSPProcessGroup* group) = 0;
    virtual void SetDSPList(std::vector<DsiDSPRecord*>* list) = 0;
    virtual void SetAllocationList(std::vector<DsiDSPRecord*>* list) = 0;
    virtual void SetDSPObjectList(std::vector<CDSP*>* list) = 0;
    // Two shorts, both 0.
    virtual void GetDSPFigures(int16_t* first, int16_t* second) = 0;
    // The DSP requirements handed to the DSP group's allocation: 1, 1, 0, 0.
    virtual void GetDSPRequirements(int32_t requirements[4]) = 0;
    // Numbers the processes in list order, starting again at 1 whenever a process's second
    // host long differs from the one before.
    virtual void NumberProcesses() = 0;
    // 0.
    virtual int32_t Routine23(int32_t value) = 0;
    // The group's answer to Routine136 for 29 when a DSP321 is present, else for 21.
    virtual int32_t Routine24() = 0;
    // Asks the host for a DSP (HostCallback17 with the requirements; none: -7077) and makes its
    // DSP-side object; a failure gives the DSP back (HostCallback11) and goes on.
    virtual int32_t RequestDSPObject(CDSP** object) = 0;
    // A DSP from the DSP group's allocation, added to the allocation list: -7027 (thrown) without
    // a group, -7077 when none was allocated.
    virtual DsiDSPRecord* AllocateFromGroup() = 0;
    // Whether a DSP already has room for this type: false here.
    virtual bool HasRoomOnDSP(DsiDSPRecord* dsp) = 0;
    // Whether the DSP group offers the DSP use of the processes placed on the DSP plus this type's
    // outputs.
    virtual bool HasOutputRoom(DsiDSPRecord* dsp) = 0;
    // Whether the DSP's first (second) load total plus this type's own stays below the DSP's
    // cycles per sample.
    virtual bool FitsFirstLoad(DsiDSPRecord* dsp) = 0;
    virtual bool FitsSecondLoad(DsiDSPRecord* dsp) = 0;
    // The type's own two load figures for the value (both 0).
    virtual void GetDSPLoadFigures(int32_t value, int16_t* first, int16_t* second) = 0;
    // Makes a new process of the type; null here.
    virtual IProcessInstance* NewProcess() = 0;
    // What the type claims of the host for a DSP: 0 here.
    virtual int32_t GetHostClaim() = 0;
    // Tells the host the DSP is free again, clears its client value and takes it off the DSP list.
    virtual int32_t FreeDSP(DsiDSPRecord* dsp) = 0;
    // Gives an allocation back to the DSP group and takes it off the allocation list; the group's
    // status.
    virtual int32_t ReleaseAllocation(DsiDSPRecord* dsp) = 0;
    virtual std::vector<DsiDSPRecord*>* GetDSPList() = 0;
    virtual std::vector<CDSP*>* GetDSPObjectList() = 0;
    virtual std::vector<DsiDSPRecord*>* GetAllocationList() = 0;
    // Adds a DSP-side object to the object list.
    virtual void AttachDSPObject(CDSP* object) = 0;

protected:
    ~IProcessType2() = default;
};

// The 32-bit value by which the host and the DSP group know a DSP: the low 32 bits of its
// record's address (the address itself in the 32-bit library).
int32_t DSPValueOf(DsiDSPRecord* dsp);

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

    int32_t ReleaseDSPObjectOf(CDSP* object) override;
    int32_t GetDSPObject(CDSP** object) override;
    int32_t GetTypeName(int32_t maximum, char* name) override;
    int32_t ReleaseUnusedAllocation(DsiDSPRecord* dsp) override;
    int32_t GetAllocation(DsiDSPRecord** dsp) override;
    IProcessGroup* GetProcessGroupInterface() override;
    int32_t GetTypeID(uint32_t* id) override;  // 'swDS'
    int32_t GroupRoutine35(int32_t* out, char** text) override;
    int32_t GroupRoutine136(int16_t selector, int32_t* answer, int32_t value,
                            uint32_t* second) override;
    bool IsDSPObjectFree(CDSP* object) override;
    int32_t ReleaseDSPObject(CDSP* object) override;
    int32_t FindOrCreateDSPObject(CDSP** object) override;
    void SetDSPGroup(CDSPProcessGroup* group) override { m_dspGroup = group; }
    void SetDSPList(std::vector<DsiDSPRecord*>* list) override { m_dspList = list; }
    void SetAllocationList(std::vector<DsiDSPRecord*>* list) override { m_allocations = list; }
    void SetDSPObjectList(std::vector<CDSP*>* list) override { m_dspObjects = list; }
    void GetDSPFigures(int16_t* first, int16_t* second) override;
    void GetDSPRequirements(int32_t requirements[4]) override;
    void NumberProcesses() override;
    int32_t Routine23(int32_t value) override;
    int32_t Routine24() override;
    int32_t RequestDSPObject(CDSP** object) override;
    DsiDSPRecord* AllocateFromGroup() override;
    bool HasRoomOnDSP(DsiDSPRecord*) override { return false; }
    bool HasOutputRoom(DsiDSPRecord* dsp) override;
    bool FitsFirstLoad(DsiDSPRecord* dsp) override;
    bool FitsSecondLoad(DsiDSPRecord* dsp) override;
    void GetDSPLoadFigures(int32_t value, int16_t* first, int16_t* second) override;
    IProcessInstance* NewProcess() override;
    int32_t GetHostClaim() override { return 0; }
    int32_t FreeDSP(DsiDSPRecord* dsp) override;
    int32_t ReleaseAllocation(DsiDSPRecord* dsp) override;
    std::vector<DsiDSPRecord*>* GetDSPList() override { return m_dspList; }
    std::vector<CDSP*>* GetDSPObjectList() override { return m_dspObjects; }
    std::vector<DsiDSPRecord*>* GetAllocationList() override { return m_allocations; }
    void AttachDSPObject(CDSP* object) override;

    // NewProcess, then the lowest free instance id, the list, and the process's set-up; on a
    // failure after NewProcess the process is removed again and the exception goes on.
    int32_t CreateProcessInstance(int32_t* inst) override;

    CDSPProcessGroup* GetDSPGroup() const { return m_dspGroup; }

private:
    // Makes (or finds) the DSP-side object of a DSP the host gave, with its masks.
    CDSP* MakeDSPObject(DsiDSPRecord* dsp);
    bool FitsLoad(DsiDSPRecord* dsp, bool first);

    CDSPProcessGroup* m_dspGroup = nullptr;
    std::vector<DsiDSPRecord*>* m_dspList = nullptr;
    std::vector<DsiDSPRecord*>* m_allocations = nullptr;
    std::vector<CDSP*>* m_dspObjects = nullptr;
};
