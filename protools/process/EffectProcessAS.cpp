/*
 * Adapts the generic effect process to offline rendering by keeping one input and one output
 * connection record per port, 48 of each, and answering the host's port queries, connects and
 * disconnects from them. A port for which Stems().HasChannel is true has its slot read and written
 * directly. Every other port goes through the shared port rules, which check the range and refuse
 * an occupied slot. Rendering adds the sample count that DoRenderAudio reports to the caller's
 * total and passes the bypass flag, which UpdateControlValue keeps in step with the master bypass
 * control. Key 5 strings are converted between the host's length-prefixed text and the
 * zero-terminated text that GetStringForKey5 fills.
 */
#include "EffectProcessAS.h"

#include <cstring>

#include "AudioSuiteRecords.h"
#include "DAEError.h"
#include "PortConnections.h"

namespace {

// The host hands a connection record's address in a pointer-sized argument.
void* ConnectionRecord(intptr_t connection) {
    // The integer is reinterpreted as an address without any check, and only that address is kept
    // in a slot.
    return reinterpret_cast<void*>(connection);
}

}  // namespace

// Empty here. Initialize calls it only after the base Initialize has returned, so an override runs
// after that set-up.
void CEffectProcessAS::InitializeHook() {}
// Reports no samples, so RenderAudioAux leaves the caller's running count unchanged.
int32_t CEffectProcessAS::DoRenderAudioAux(bool) {
    return 0;
}
// The text is left as it arrived, so GetStringForKey writes the caller's string back unchanged
// along with this status.
int32_t CEffectProcessAS::GetStringForKey5(char*) {
    return kDAEErrNotImplemented;
}

int32_t CEffectProcessAS::Initialize() {
    // The base status is kept and returned after the hook, so the hook cannot change what
    // Initialize answers.
    int32_t status = CEffectProcess::Initialize();
    InitializeHook();
    return status;
}

bool CEffectProcessAS::IsStemPort(int32_t port) {
    // The range test comes first, so HasChannel is only asked about ports 1..48.
    return port >= 1 && port <= kPorts && Stems().HasChannel(port);
}

int32_t CEffectProcessAS::AnswerConnected(int32_t port, void* const* slots,
                                          unsigned char* connected) {
    // Starting false matters for a port outside 1..48: IsPortConnected then returns -7106 without
    // writing, and the caller is told "not connected".
    bool set = false;
    int32_t status = kDAENoErr;
    if (IsStemPort(port))
        set = slots[port - 1] != nullptr;
    else
        status = IsPortConnected(port, &set, slots, kPorts);
    *connected = set ? 1 : 0;
    return status;
}

int32_t CEffectProcessAS::IsInputConnected(int32_t port, unsigned char* connected) {
    return AnswerConnected(port, m_inputs, connected);
}

int32_t CEffectProcessAS::IsOutputConnected(int32_t port, unsigned char* connected) {
    return AnswerConnected(port, m_outputs, connected);
}

// A stem port is reported as available whatever its slot holds. For other ports the status of
// IsPortFree is ignored, and a port outside 1..48 comes back as not available.
int32_t CEffectProcessAS::IsOutputAvailable(int32_t port, unsigned char* available) {
    bool free = true;
    if (!IsStemPort(port)) IsPortFree(port, &free, m_outputs, kPorts);
    *available = free ? 1 : 0;
    return kDAENoErr;
}

// A stem port's slot is overwritten even when occupied. Other ports refuse an occupied slot with
// the connector's error (-7100 for inputs, -7101 for outputs). A connection of 0 empties the slot
// in both cases.
int32_t CEffectProcessAS::RecordConnection(int32_t port, intptr_t connection, void** slots,
                                           PortConnector connect) {
    if (IsStemPort(port)) {
        slots[port - 1] = ConnectionRecord(connection);
        return kDAENoErr;
    }
    return connect(port, ConnectionRecord(connection), slots, kPorts);
}

// Clearing an already empty stem slot succeeds. For other ports, an empty slot gives -7107 and an
// out-of-range port gives -7106.
int32_t CEffectProcessAS::ClearConnection(int32_t port, void** slots) {
    if (IsStemPort(port)) {
        slots[port - 1] = nullptr;
        return kDAENoErr;
    }
    return DisconnectPort(port, slots, kPorts);
}

int32_t CEffectProcessAS::ConnectInput(int32_t port, intptr_t connection) {
    // The flag is set before the connect is attempted, so it stays set even when the connection is
    // refused.
    if (port == GetSelector5Port()) SetPortFlag();
    return RecordConnection(port, connection, m_inputs, &ConnectInputPort);
}

int32_t CEffectProcessAS::ConnectOutput(int32_t port, intptr_t connection) {
    return RecordConnection(port, connection, m_outputs, &ConnectOutputPort);
}

int32_t CEffectProcessAS::DisconnectInput(int32_t port) {
    // The flag is cleared before the slot is, even if the disconnect then fails.
    if (port == GetSelector5Port()) ClearPortFlag();
    return ClearConnection(port, m_inputs);
}

int32_t CEffectProcessAS::DisconnectOutput(int32_t port) {
    return ClearConnection(port, m_outputs);
}

int32_t CEffectProcessAS::GetAuxShort(int16_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CEffectProcessAS::GetDefaultFormat(int16_t a, int16_t b, char* format) {
    // The host's buffer is treated as a format record; a null buffer gives -7053.
    return GetDefaultASFormat(a, b, reinterpret_cast<SFicASFormat*>(format));
}

int32_t CEffectProcessAS::CheckFormat(int16_t a, int16_t b, char* format) {
    return CheckASFormat(a, b, reinterpret_cast<const SFicASFormat*>(format));
}

// A failing GetNumOutputs leaves the count at 0, so nothing is copied. The count is capped at 48
// so the copy stays inside m_outputs, and the source is the record of input port 1.
int32_t CEffectProcessAS::CopyInputInfoToOutputs() {
    int16_t outputs = 0;
    GetNumOutputs(&outputs);
    CopyInputInfo(m_inputs[0], m_outputs, std::min<int32_t>(outputs, kPorts));
    return kDAENoErr;
}

int32_t CEffectProcessAS::RenderAudioAux(int32_t* samples) {
    *samples += DoRenderAudioAux(m_bypass != 0);
    return kDAENoErr;
}

int32_t CEffectProcessAS::RenderAudio(int32_t* samples) {
    *samples += DoRenderAudio(m_bypass != 0);
    return kDAENoErr;
}

int32_t CEffectProcessAS::UpdateControlValue(int32_t index, int32_t value) {
    // Index 0 is excluded because the master bypass index defaults to 0 when there is none. Any
    // positive value turns bypass on. The base update still runs, so the control value and its
    // broadcast happen either way.
    if (index != 0 && index == GetMasterBypassIndex()) m_bypass = value > 0 ? 1 : 0;
    return CProcess::UpdateControlValue(index, value);
}

int32_t CEffectProcessAS::GetStringForKey(int32_t key, unsigned char* text) {
    if (key != 5) return CEffectProcess::GetStringForKey(key, text);
    // The host's length byte is at most 255, so 256 bytes hold the text plus its terminator.
    char plain[256];
    std::memcpy(plain, text + 1, text[0]);
    plain[text[0]] = 0;
    int32_t status = GetStringForKey5(plain);
    // The result is capped at 255 so it fits the length byte. For example, "\x03abc" arrives as
    // "abc"; if the override writes "hello", the host receives "\x05hello".
    const size_t count = strnlen(plain, 255);
    text[0] = uint8_t(count);
    std::memcpy(text + 1, plain, count);
    return status;
}

void* CEffectProcessAS::GetInputConnection(int32_t position) const {
    // Positions are 0-based, unlike ports, so position 0 holds port 1's record.
    return position >= 0 && position < kPorts ? m_inputs[position] : nullptr;
}

void* CEffectProcessAS::GetOutputConnection(int32_t position) const {
    return position >= 0 && position < kPorts ? m_outputs[position] : nullptr;
}
