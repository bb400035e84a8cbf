// The process group of processes that may run on the host's DSP cards: it starts the DSP interface
// driver, keeps the DSP lists it shares with every DSP process type, releases DSP objects that no
// process instance uses any more, answers DSP load figures, and offers the COM-style IProcessGroup
// interface through which the DSP manager reaches the group.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DOAUnknown.h"
#include "DsiTypes.h"
#include "ProcessGroup.h"

class CDSP;

class IProcessGroup : public DOA::IUnknown {
public:
    virtual ~IProcessGroup() = default;
    virtual int32_t CallRoutine35(int32_t* out, char** text) = 0;
    virtual int32_t CallRoutine136(int16_t selector, int32_t* answer, int32_t value,
                                   uint32_t* second) = 0;
};

// {E01FF6A0-3865-11D2-B4BE-B87E918E1B5A}
extern const DOA::GUID IID_IProcessGroup;

class CDSPProcessGroup : public CProcessGroup, public IProcessGroup, public DOA::CUnknown {
public:
    CDSPProcessGroup();
    // Deletes the types with their processes, then releases the DSP objects.
    ~CDSPProcessGroup() override;

    // Creates the three lists, starts the driver, initialises the process group, then hands the
    // lists and the group to every DSP process type. A failure frees the lists and goes on.
    int32_t Initialize() override;
    // The process group's deletion, then the release of DSP objects without placed instances;
    // -7150 when an object reports a negative count.
    int32_t DeleteProcess(uint32_t key, int32_t inst) override;
    // Releases every DSP object and frees the three lists.
    void ReleaseGroupObjects() override;
    // Kind 1: the group name (at most 16 characters); kind 4: GetDSPUsage; else -1.
    int32_t GetDSPCodeInfo(void* dspRecord, int16_t kind, void* out) override;
    int32_t Routine35(int32_t* out, char** text) override;
    int32_t Routine136(int16_t selector, int32_t* answer, int32_t value, uint32_t* second) override;

    virtual int16_t GetDSPCyclesPerSample(DsiDSPRecord* dsp);
    // The sums of every DSP process type's two load figures for the value.
    virtual void GetDSPLoadTotals(int16_t* first, int16_t* second, int32_t value);
    virtual int16_t GetDSPCodeResourceID(int16_t cardType);
    virtual int16_t GetDSPCodeResourceIDFor(int16_t cardType, int32_t coreType, DsiDSPRecord* dsp);
    // The DSP object for the DSP's card (GetNewCProcessDSP).
    virtual CDSP* NewDSPObject(int32_t cardType, int32_t coreType, DsiDSPRecord* dsp);
    // Makes, lists and sets up the DSP object of a DSP, tells the host (callback 13 with a, b and
    // the object's shell) and loads the module's DSP code; a failure undoes it and goes on.
    virtual int32_t CreateDSPObject(DsiDSPRecord* dsp, CDSP** out, int32_t a, int32_t b);
    // Callback 13 to the host with the three values.
    virtual int32_t HostCallback13(int32_t a, int32_t b, int32_t c);
    // Through the host's DSP manager (0 without one): a DSP for this group, and its return.
    virtual int32_t AllocateDSP(DsiDSPRecord** dsp);
    virtual int32_t ReleaseDSP(DsiDSPRecord* dsp);
    // The load of every DSP process placed on the DSP object with the key, limited to 100 and
    // rounded.
    virtual int16_t GetDSPUsage(int32_t key);
    // Whether a process is placed on the DSP object with the id.
    virtual bool IsDSPObjectInUse(int32_t id);
    // The sum of the loads of the processes placed on the DSP object with the id, in type and
    // process order.
    double GetDSPLoadSum(int32_t id) const;
    virtual int32_t DSPObjectReleased(CDSP* object);
    virtual int32_t IsDSPAvailable(int32_t value);

    // IUnknown through the controlling unknown; IProcessGroup's id gives the interface.
    int32_t QueryInterface(const DOA::GUID& id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    int32_t NonDelegatingQueryInterface(const DOA::GUID& id, void** out) override;
    int32_t CallRoutine35(int32_t* out, char** text) override;
    int32_t CallRoutine136(int16_t selector, int32_t* answer, int32_t value,
                           uint32_t* second) override;

    // Takes a DSP object off the object list (when it is there), releases it unless it was never
    // set up, and deletes it.
    static void DiscardDSPObject(std::vector<CDSP*>* list, CDSP* object, bool setUp = true);

    std::vector<DsiDSPRecord*>* GetUsedDSPList() const { return m_usedDSPs.get(); }
    std::vector<CDSP*>* GetDSPObjectList() const { return m_dspObjects.get(); }
    std::vector<DsiDSPRecord*>* GetAllocatedDSPList() const { return m_allocatedDSPs.get(); }

private:
    void FreeLists();

    std::unique_ptr<std::vector<DsiDSPRecord*>> m_usedDSPs;
    std::unique_ptr<std::vector<CDSP*>> m_dspObjects;
    std::unique_ptr<std::vector<DsiDSPRecord*>> m_allocatedDSPs;
};
