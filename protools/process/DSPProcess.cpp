/*
 * `CDSPProcess` is a process that runs on a `CProcessDSP`. `Instantiate` links it to the DSP: it
 * sets the host longs, renumbers the processes of its type and registers as an instance of the
 * DSP. When the engine manages connections, `Instantiate` then reactivates listeners and then
 * talkers inside an open/close bracket of `FicPrepareForConnections`. `Deinstantiate` deactivates
 * talkers and then listeners, then detaches. The `IUnknown` calls go to the outer object, while
 * `NonDelegatingQueryInterface` answers this object's own interfaces.
 */
#include "DSPProcess.h"

#include <vector>

#include "DAEError.h"
#include "DSPProcessType.h"
#include "FourCharCode.h"
#include "HostEngine.h"
#include "ProcessDSP.h"
#include "ProcessGroupInterface.h"
#include "ProcessType.h"
#include "TeardownSteps.h"

namespace {

// Whether the engine manages connections (gestalt 'cmvc' answers non-zero).
bool EngineManagesConnections(IHostEngine* engine) {
    // `answer` stays null unless the gestalt fills it, so the check needs both a zero status and a
    // non-null answer.
    void* answer = nullptr;
    return engine != nullptr && engine->FicGestalt(FourCharCode("cmvc"), &answer) == 0 &&
           answer != nullptr;
}

}  // namespace

const DOA::GUID IID_IProcess = {
    0x297F5760, 0x2366, 0x11D2, {0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
const DOA::GUID IID_IProcess2 = {
    0x297F5761, 0x2366, 0x11D2, {0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};

int32_t CDSPProcess::QueryInterface(const DOA::GUID& id, void** out) {
    return OuterQueryInterface(id, out);
}

uint32_t CDSPProcess::AddRef() {
    return OuterAddRef();
}
uint32_t CDSPProcess::Release() {
    return OuterRelease();
}

int32_t CDSPProcess::NonDelegatingQueryInterface(const DOA::GUID& id, void** out) {
    // Both interface ids hand out the same `IProcess2` pointer, and each one adds a reference.
    if (id == IID_IProcess || id == IID_IProcess2) {
        *out = static_cast<IProcess2*>(this);
        NonDelegatingAddRef();
        return DOA::kSOk;
    }
    return DOA::CUnknown::NonDelegatingQueryInterface(id, out);
}

IProcessType2* CDSPProcess::GetTypeLink() {
    return m_typeLink;
}
bool CDSPProcess::IsInstantiated() {
    return m_instantiated;
}
int32_t CDSPProcess::Routine9() {
    return kDAENoErr;
}
int32_t CDSPProcess::Routine10(int32_t value) {
    // Any exception from the type link becomes 0, so none crosses the interface. With no type link
    // set, the answer is also 0.
    try {
        return m_typeLink ? m_typeLink->Routine23(value) : 0;
    } catch (...) {
        return 0;
    }
}

int32_t CDSPProcess::Routine11() {
    try {
        return m_typeLink ? m_typeLink->Routine24() : 0;
    } catch (...) {
        return 0;
    }
}

void CDSPProcess::ClearDSPHostValue() {
    m_dspHostValue = 0;
}
void CDSPProcess::SetDSPHostValue(int32_t value) {
    m_dspHostValue = value;
}
int32_t CDSPProcess::GetDSPValue() {
    return m_dspValue;
}
int32_t CDSPProcess::GetDSPHostValue() {
    return m_dspHostValue;
}

int16_t CDSPProcess::CallPrecisionHook() {
    using PrecisionHook = int16_t (*)();
    IHostEngine* engine = GetHostEngine();
    void* answer = nullptr;
    // The gestalt answer is called as a function. The result is 0 when there is no engine, the
    // gestalt fails or the answer is null.
    if (engine == nullptr || engine->FicGestalt(FourCharCode("prec"), &answer) != 0 ||
        answer == nullptr)
        return 0;
    return reinterpret_cast<PrecisionHook>(answer)();
}

int32_t CDSPProcess::GetDSPLoadPercent() {
    // Fixed at 100, and the other two load queries derive from it, so `GetDSPLoad` gives 100.0.
    return 100;
}
double CDSPProcess::GetDSPLoadReal() {
    return double(GetDSPLoadPercent());
}
double CDSPProcess::GetDSPLoad() {
    return GetDSPLoadReal();
}

bool CDSPProcess::GetDSPObjectID(int32_t* id) {
    *id = m_dspValue;
    return m_dsp != nullptr;
}
CProcessDSP* CDSPProcess::GetDSPObject() {
    return m_dsp;
}
void CDSPProcess::SetProcessNumber(int16_t number) {
    m_processNumber = number;
}
int16_t CDSPProcess::GetProcessNumber() {
    return m_processNumber;
}
int32_t CDSPProcess::GetFirstOutputChannel() {
    return 1;
}
int32_t CDSPProcess::GetFirstInputChannel() {
    return 1;
}
void CDSPProcess::SetTypeLink(IProcessType2* type) {
    m_typeLink = type;
}

int32_t CDSPProcess::SetDSPObject(int32_t value, CProcessDSP* dsp) {
    // A new DSP gains an instance. Passing null removes the current DSP's instance. The value is
    // stored and returned in both cases.
    if (dsp != nullptr)
        dsp->AddInstance();
    else if (m_dsp != nullptr)
        m_dsp->RemoveInstance();
    m_dspValue = value;
    m_dsp = dsp;
    return value;
}

int32_t CDSPProcess::Uninitialize() {
    // The process lets go of its DSP object and takes down its own part although the object's
    // release throws; the exception goes on afterwards.
    CTeardownSteps steps;
    // `m_dsp` is cleared before the release so the process never points at a freed object. The DSP
    // is released only when its last instance goes.
    if (CProcessDSP* dsp = m_dsp) {
        m_dsp = nullptr;
        steps.Run([dsp] {
            dsp->RemoveInstance();
            if (dsp->GetInstanceCount() == 0) dsp->Release();
        });
    }
    int32_t status = kDAENoErr;
    steps.Run([&] { status = CProcess::Uninitialize(); });
    steps.Finish();
    return status;
}

int32_t CDSPProcess::ConnectInput(int32_t port, intptr_t connection) {
    // The port and the connection are narrowed to 16 bits for the DSP message.
    if (m_dsp != nullptr)
        m_dsp->Message1(GetTypeIndex(), m_processNumber, int16_t(port), int16_t(connection));
    return kDAENoErr;
}

int32_t CDSPProcess::ConnectOutput(int32_t port, intptr_t connection) {
    if (m_dsp != nullptr)
        m_dsp->Message2(GetTypeIndex(), m_processNumber, int16_t(port), int16_t(connection));
    return kDAENoErr;
}

int32_t CDSPProcess::DisconnectInput(int32_t port) {
    if (m_dsp != nullptr) m_dsp->Message1Default(GetTypeIndex(), m_processNumber, int16_t(port));
    return kDAENoErr;
}

int32_t CDSPProcess::DisconnectOutput(int32_t port) {
    if (m_dsp != nullptr) m_dsp->Message2Default(GetTypeIndex(), m_processNumber, int16_t(port));
    return kDAENoErr;
}

SFicPlugInSpec CDSPProcess::MakePlugInSpec() {
    SFicPlugInSpec spec{};
    // Index 12 is the 32-bit word at byte offset 48.
    constexpr size_t kInstanceWord = 48 / sizeof(uint32_t);
    uint32_t manufacturer = 0;
    uint32_t plugIn = 0;
    uint32_t type = 0;
    if (gProcessGroup != nullptr)
        gProcessGroup->GetTypeIdentity(GetTypeIndex(), &manufacturer, &plugIn, &type);
    // The marker goes in before the engine builds the spec, so the engine sees it only for this
    // manufacturer and plug-in pair.
    if (manufacturer == FourCharCode("Digi") && plugIn == FourCharCode("Mixr"))
        spec.fWords[kInstanceWord] = 0x87654321u;
    if (IHostEngine* engine = GetHostEngine())
        engine->FicCreatePlugInSpec(manufacturer, plugIn, type, &spec);
    // Whatever the engine left there, the word ends up holding the instance id.
    spec.fWords[kInstanceWord] = uint32_t(int32_t(GetInstanceID()));
    return spec;
}

SConversantInfo SConversantInfoFromCDSPProcess(CDSPProcess& process) {
    SConversantInfo info{};
    info.spec = process.MakePlugInSpec();
    info.numInputs = process.NumInputs();
    info.firstInput = int16_t(process.GetFirstInputChannel());
    info.numOutputs = process.NumOutputs();
    info.firstOutput = int16_t(process.GetFirstOutputChannel());
    int32_t extra = 0;
    uint32_t typeID = 0;
    if (gProcessGroup != nullptr && process.GetProcessType() != nullptr &&
        process.GetProcessType()->GetTypeID(&typeID) == kDAENoErr)
        gProcessGroup->IsSelectorSupported(typeID, 5, &extra);
    info.hasExtraInputs = extra > 0;
    info.extraInputs = extra > 0 ? extra : 0;
    info.connections = GetHostEngine();
    info.process = &process;
    return info;
}

int32_t CDSPProcess::ConnectionStep(ChannelCall call, bool outputs) {
    const SConversantInfo info = SConversantInfoFromCDSPProcess(*this);
    // With no host engine there is nothing to call, and the step succeeds.
    if (info.connections == nullptr) return kDAENoErr;
    const int32_t first = outputs ? info.firstOutput : info.firstInput;
    const int32_t count = outputs ? info.numOutputs : info.numInputs;
    // Walks channels first … first+count−1 and stops at the first non-zero status. For example,
    // first 1 and count 2 calls channels 1 and 2.
    for (int32_t channel = first; channel < first + count; ++channel) {
        if (int32_t status = (info.connections->*call)(m_dspValue, int16_t(channel))) return status;
    }
    return kDAENoErr;
}

int32_t CDSPProcess::DeactivateTalkers() {
    return ConnectionStep(&IHostEngine::FicDeactivateTalker, true);
}

int32_t CDSPProcess::DeactivateListeners() {
    return ConnectionStep(&IHostEngine::FicDeactivateListener, false);
}

int32_t CDSPProcess::ReactivateTalkers() {
    return ConnectionStep(&IHostEngine::FicReactivateTalker, true);
}

int32_t CDSPProcess::ReactivateListeners() {
    return ConnectionStep(&IHostEngine::FicReactivateListener, false);
}

void CDSPProcess::NumberTypeProcesses() {
    if (GetProcessType() == nullptr) return;
    int16_t number = 0;
    int32_t previous = 0;
    bool first = true;
    // Numbering follows list order and restarts whenever `hostLong2` differs from the previous
    // process's. For example, A,A,B,A gives 1,2,1,1. Every process counts, but only `CDSPProcess`
    // objects store their number.
    for (IProcessInstance* process : GetProcessType()->GetProcessList()) {
        int32_t hostLong2 = 0;
        process->GetHostLong2(&hostLong2);
        if (first || hostLong2 != previous) number = 0;
        first = false;
        previous = hostLong2;
        ++number;
        if (auto* dspProcess = dynamic_cast<CDSPProcess*>(process))
            dspProcess->SetProcessNumber(number);
    }
}

void CDSPProcess::Detach() {
    // The host longs are cleared before renumbering, so the remaining processes on the old DSP
    // close their gaps. The DSP instance is dropped last.
    SetHostLong1(0);
    SetHostLong2(0);
    NumberTypeProcesses();
    SetDSPObject(0, nullptr);
}

int32_t CDSPProcess::Instantiate(CProcessDSP* dsp) {
    IHostEngine* engine = GetHostEngine();
    bool preparing = false;
    try {
        ThrowIfNil(dsp);
        // The DSP's record identifies it to the host (as a 32-bit value); its user value is the
        // host's value for it.
        const int32_t first = int32_t(uintptr_t(dsp->GetDSPRecord()));
        const int32_t second = dsp->GetUserValue();
        SetHostLong1(second);
        SetHostLong2(first);
        NumberTypeProcesses();
        SetDSPObject(first, dsp);
        if (EngineManagesConnections(engine)) {
            // A bracket is opened only when the status reads 0. The `preparing` flag makes sure
            // either the normal path or the catch closes it.
            if (engine->FicPrepareForConnectionsStatus() == 0) {
                if (int32_t status = engine->FicPrepareForConnections(1)) throw CDAEError(status);
                preparing = true;
            }
            if (int32_t status = ReactivateListeners()) {
                Detach();
                throw CDAEError(status);
            }
            // A talker failure first deactivates the listeners just reactivated, then detaches,
            // undoing the steps in reverse order.
            if (int32_t status = ReactivateTalkers()) {
                DeactivateListeners();
                Detach();
                throw CDAEError(status);
            }
            if (preparing) {
                // The flag is cleared before closing, so a failed close is not closed a second
                // time in the catch.
                preparing = false;
                if (int32_t status = engine->FicPrepareForConnections(0)) throw CDAEError(status);
            }
        }
        m_instantiated = true;
        return kDAENoErr;
    } catch (const CDAEError& error) {
        if (preparing) engine->FicPrepareForConnections(0);
        return error.GetCode();
    } catch (...) {
        if (preparing) engine->FicPrepareForConnections(0);
        return kDAEErrException;
    }
}

int32_t CDSPProcess::Deinstantiate() {
    IHostEngine* engine = GetHostEngine();
    bool preparing = false;
    try {
        // Talkers go before listeners, the reverse of `Instantiate`. A failure to open the bracket
        // returns at once and leaves the process unchanged.
        if (EngineManagesConnections(engine)) {
            if (engine->FicPrepareForConnectionsStatus() == 0) {
                if (int32_t status = engine->FicPrepareForConnections(1)) return status;
                preparing = true;
            }
            // A deactivation failure leaves the process attached and still marked instantiated.
            if (int32_t status = DeactivateTalkers()) throw CDAEError(status);
            if (int32_t status = DeactivateListeners()) throw CDAEError(status);
        }
        m_instantiated = false;
        if (preparing) {
            preparing = false;
            if (int32_t status = engine->FicPrepareForConnections(0)) throw CDAEError(status);
        }
        // Detaching comes only after the connections are down and the bracket is closed.
        Detach();
        return kDAENoErr;
    } catch (const CDAEError& error) {
        if (preparing) engine->FicPrepareForConnections(0);
        return error.GetCode();
    } catch (...) {
        if (preparing) engine->FicPrepareForConnections(0);
        return kDAEErrException;
    }
}
