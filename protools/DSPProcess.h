// CDSPProcess: the process class of the library's DSP side. The owning DSP process type places it
// on a DSP object (CProcessDSP) and numbers it; the process counts itself as an instance of that
// DSP and passes its channel connections to it. The product's AudioSuite processes derive from it
// but are never placed on a DSP.
#pragma once

#include "Process.h"

#include <cstdint>

class CProcessDSP;

class CDSPProcess : public virtual CProcess {
public:
    CDSPProcess() = default;

    virtual int32_t GetDSPLoad();
    virtual double GetDSPLoadReal();
    virtual CProcessDSP* GetDSPObject();
    virtual void SetProcessNumber(int16_t number);
    virtual int16_t GetProcessNumber();
    // A DSP object counts one instance more; null makes the current one, if any, count one fewer.
    // Stores both; answers the value.
    virtual int32_t SetDSPObject(int32_t value, CProcessDSP* dsp);
    virtual int32_t GetFirstOutputChannel();
    virtual int32_t GetFirstInputChannel();

    // Gives the DSP object back (released when this was its last instance), then uninitialises
    // the process.
    int32_t Uninitialize() override;
    // Passed to the DSP object (when there is one) with the type index and process number; 0.
    int32_t ConnectInput(int32_t port, int32_t connection) override;
    int32_t ConnectOutput(int32_t port, int32_t connection) override;
    int32_t DisconnectInput(int32_t port) override;
    int32_t DisconnectOutput(int32_t port) override;
    void SetTypeLink(IProcessType2* type) override;

    IProcessType2* GetTypeLink() const { return m_typeLink; }
    bool IsInstantiated() const { return m_instantiated; }
    int32_t GetDSPValue() const { return m_dspValue; }
    int32_t GetDSPHostValue() const { return m_dspHostValue; }
    void SetDSPHostValue(int32_t value) { m_dspHostValue = value; }
    void ClearDSPHostValue() { m_dspHostValue = 0; }

private:
    CProcessDSP* m_dsp = nullptr;
    IProcessType2* m_typeLink = nullptr;
    int32_t m_dspValue = 0;
    int32_t m_dspHostValue = 0;
    int16_t m_processNumber = -1;
};
