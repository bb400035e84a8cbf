// CDSPProcess: the process class of the library's DSP side. It is a reference-counted object
// (DOA::CUnknown) with the DSP-side process interface IProcess2. The owning DSP process type
// places it on a DSP object (CProcessDSP) and numbers it; the process counts itself as an instance
// of that DSP and passes its channel connections to it. The product's AudioSuite processes derive
// from it but are never placed on a DSP.
#pragma once

#include <cstdint>

#include "DOAUnknown.h"
#include "HostEngine.h"
#include "Process.h"

class CProcessDSP;
class CDSPProcess;

// What the host's connection calls need to know of a DSP process.
struct SConversantInfo {
    SFicPlugInSpec spec;
    int16_t numInputs;
    int16_t firstInput;
    int16_t numOutputs;
    int16_t firstOutput;
    bool hasExtraInputs;
    int32_t extraInputs;
    IHostEngine* connections;  // the engine's connection calls
    CDSPProcess* process;
};

// The conversant information of the process (its spec through MakePlugInSpec).
SConversantInfo SConversantInfoFromCDSPProcess(CDSPProcess& process);

// The DSP-side interface of a process, as the host's DSP manager and the process types reach it.
class IProcess : public DOA::IUnknown {
public:
    virtual IProcessType2* GetTypeLink() = 0;
    virtual CProcessDSP* GetDSPObject() = 0;
    // Takes the process off its DSP (connections closed first); a status.
    virtual int32_t Deinstantiate() = 0;
    // Places the process on the DSP object and opens its connections; a status (library errors
    // their code, any other failure -7401), never an exception.
    virtual int32_t Instantiate(CProcessDSP* dsp) = 0;
    virtual bool IsInstantiated() = 0;

protected:
    ~IProcess() = default;
};

class IProcess2 : public IProcess {
public:
    // 0.
    virtual int32_t Routine9() = 0;
    // The type link's Routine23 with the value, and its Routine24; 0 without a type link or when
    // it fails.
    virtual int32_t Routine10(int32_t value) = 0;
    virtual int32_t Routine11() = 0;
    virtual void ClearDSPHostValue() = 0;
    virtual void SetDSPHostValue(int32_t value) = 0;
    virtual int32_t GetDSPValue() = 0;
    virtual int32_t GetDSPHostValue() = 0;
    // Calls the function the engine answers for gestalt 'prec' and answers its 16-bit result; 0
    // when there is none.
    virtual int16_t CallPrecisionHook() = 0;

protected:
    ~IProcess2() = default;
};

// {297F5760-2366-11D2-817A-0060089A8916} and {297F5761-2366-11D2-817A-0060089A8916}.
extern const DOA::GUID IID_IProcess;
extern const DOA::GUID IID_IProcess2;

class CDSPProcess : public DOA::CUnknown, public IProcess2, public virtual CProcess {
public:
    // Reference count 1.
    CDSPProcess() = default;

    // IUnknown through the controlling unknown.
    int32_t QueryInterface(const DOA::GUID& id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    // The two process interface ids give IProcess2 with a reference added; others go to
    // DOA::CUnknown.
    int32_t NonDelegatingQueryInterface(const DOA::GUID& id, void** out) override;

    // The load on the DSP in percent (100), and as a real number (what the type asks for).
    virtual int32_t GetDSPLoadPercent();
    virtual double GetDSPLoadReal();
    double GetDSPLoad() override;
    // The DSP value stored with the DSP object; false when the process is on no DSP.
    bool GetDSPObjectID(int32_t* id) override;
    CProcessDSP* GetDSPObject() override;
    virtual void SetProcessNumber(int16_t number);
    virtual int16_t GetProcessNumber();
    // A DSP object counts one instance more; null makes the current one, if any, count one fewer.
    // Stores both; answers the value.
    virtual int32_t SetDSPObject(int32_t value, CProcessDSP* dsp);
    virtual int32_t GetFirstOutputChannel();
    virtual int32_t GetFirstInputChannel();
    // The plug-in spec of the process: the group's identity of its type (a 'Digi' 'Mixr' spec is
    // marked 0x87654321 at byte 48 first), filled by the engine, with the instance id at byte 48.
    SFicPlugInSpec MakePlugInSpec();

    // Connection steps over the process's outputs (talkers) or inputs (listeners), from its
    // conversant information: one engine call per channel from the first channel on, with the
    // DSP value; the first failure is answered.
    virtual int32_t DeactivateTalkers();
    virtual int32_t DeactivateListeners();
    virtual int32_t ReactivateTalkers();
    virtual int32_t ReactivateListeners();

    // Gives the DSP object back (released when this was its last instance), then uninitialises
    // the process.
    int32_t Uninitialize() override;
    // Passed to the DSP object (when there is one) with the type index and process number; 0.
    int32_t ConnectInput(int32_t port, intptr_t connection) override;
    int32_t ConnectOutput(int32_t port, intptr_t connection) override;
    int32_t DisconnectInput(int32_t port) override;
    int32_t DisconnectOutput(int32_t port) override;
    void SetTypeLink(IProcessType2* type) override;

    IProcessType2* GetTypeLink() override;
    int32_t Deinstantiate() override;
    int32_t Instantiate(CProcessDSP* dsp) override;
    bool IsInstantiated() override;
    int32_t Routine9() override;
    int32_t Routine10(int32_t value) override;
    int32_t Routine11() override;
    void ClearDSPHostValue() override;
    void SetDSPHostValue(int32_t value) override;
    int32_t GetDSPValue() override;
    int32_t GetDSPHostValue() override;
    int16_t CallPrecisionHook() override;

private:
    using ChannelCall = int32_t (IHostEngine::*)(int32_t value, int16_t channel);
    int32_t ConnectionStep(ChannelCall call, bool outputs);
    // Numbers the processes of the owning type: the count restarts at 1 whenever a process's host
    // long 2 differs from the one before.
    void NumberTypeProcesses();
    // Undoes the placement: host longs 0, numbering, no DSP object.
    void Detach();

    CProcessDSP* m_dsp = nullptr;
    IProcessType2* m_typeLink = nullptr;
    int32_t m_dspValue = 0;
    int32_t m_dspHostValue = 0;
    int16_t m_processNumber = -1;
};
