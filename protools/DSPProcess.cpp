/*
 * Links a process to a shared DSP object. SetDSPObject and Uninitialize keep the DSP's instance
 * count, and the last instance releases it. The four connect and disconnect calls forward port
 * messages tagged with the type index and the process number, and do nothing while no DSP is set.
 * Load and first channels are fixed answers.
 */
#include "DSPProcess.h"

#include "DAEError.h"
#include "ProcessDSP.h"

// The load is a fixed 100, and GetDSPLoadReal reports that same number as a double.
int32_t CDSPProcess::GetDSPLoad() { return 100; }
double CDSPProcess::GetDSPLoadReal() { return double(GetDSPLoad()); }
CProcessDSP* CDSPProcess::GetDSPObject() { return m_dsp; }
void CDSPProcess::SetProcessNumber(int16_t number) { m_processNumber = number; }
int16_t CDSPProcess::GetProcessNumber() { return m_processNumber; }
int32_t CDSPProcess::GetFirstOutputChannel() { return 1; }
int32_t CDSPProcess::GetFirstInputChannel() { return 1; }
void CDSPProcess::SetTypeLink(IProcessType2* type) { m_typeLink = type; }

int32_t CDSPProcess::SetDSPObject(int32_t value, CProcessDSP* dsp) {
    if (dsp != nullptr)
        dsp->AddInstance();
    else if (m_dsp != nullptr)
        m_dsp->RemoveInstance();
    // The value is stored and returned whether or not dsp is null.
    m_dspValue = value;
    m_dsp = dsp;
    return value;
}

int32_t CDSPProcess::Uninitialize() {
    if (m_dsp != nullptr) {
        m_dsp->RemoveInstance();
        // The DSP is released only when this process was its last instance. It stays alive while
        // other processes use it.
        if (m_dsp->GetInstanceCount() == 0)
            m_dsp->Release();
        // Clearing m_dsp makes later connect calls no-ops and keeps a second Uninitialize from
        // counting down again.
        m_dsp = nullptr;
    }
    // The base class is uninitialised only after the DSP link is dropped.
    return CProcess::Uninitialize();
}

int32_t CDSPProcess::ConnectInput(int32_t port, int32_t connection) {
    if (m_dsp != nullptr)
        m_dsp->Message1(GetTypeIndex(), m_processNumber, int16_t(port), int16_t(connection));
    return kDAENoErr;
}

int32_t CDSPProcess::ConnectOutput(int32_t port, int32_t connection) {
    if (m_dsp != nullptr)
        m_dsp->Message2(GetTypeIndex(), m_processNumber, int16_t(port), int16_t(connection));
    return kDAENoErr;
}

int32_t CDSPProcess::DisconnectInput(int32_t port) {
    if (m_dsp != nullptr)
        m_dsp->Message1Default(GetTypeIndex(), m_processNumber, int16_t(port));
    return kDAENoErr;
}

int32_t CDSPProcess::DisconnectOutput(int32_t port) {
    if (m_dsp != nullptr)
        m_dsp->Message2Default(GetTypeIndex(), m_processNumber, int16_t(port));
    return kDAENoErr;
}
