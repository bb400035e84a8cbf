/*
 * Sends the chip's shell messages as word lists, each as one host command with data on the message
 * vector (13 unless set), framed by BeginAccess and EndAccess. SetUp creates the critical region,
 * and the service version decides whether that region is unnamed, named or absent. Several
 * messages add m_addressBase to address arguments, send flags as 24-bit words, or join two replies
 * into one value.
 */
#include "ProcessDSP.h"

#include <cstring>
#include <string>

#include "DAEError.h"
#include "DSIAccessors.h"

namespace {

const int16_t kErrBadStateBlock = -108;
const int16_t kErrMessage12Failed = -7433;
const int16_t kCodeInfoName = 1;
const size_t kRegionNameLength = 127;

// The debugger string takes a length-prefixed text.
void DebugMessage(const char* text) {
    unsigned char buffer[256];
    size_t length = std::strlen(text);
    // Text longer than 255 bytes is cut to fit the single length byte, so the 256-byte buffer is
    // never overrun.
    if (length > 255) length = 255;
    buffer[0] = uint8_t(length);
    std::memcpy(buffer + 1, text, length);
    GetDSPHost().DebugStr(buffer);
}

// The high reply gives the top byte and the low reply its lower 24 bits: high 2 and low 0x000010
// give 0x02000010.
int32_t JoinHighLow(int32_t high, int32_t low) {
    return int32_t((uint32_t(high) << 24) | (uint32_t(low) & 0xFFFFFF));
}

}  // namespace

CProcessDSP::CProcessDSP() = default;

CProcessDSP::~CProcessDSP() {
    // The region is disposed of only while the service still reports a version above zero.
    if (m_criticalRegion && RegionUsable()) {
        GetDSPHost().DisposeCriticalRegion(m_criticalRegion);
    }
}

bool CProcessDSP::RegionUsable() const {
    return GetDSPHost().CriticalRegionVersion() > 0;
}

void CProcessDSP::SetUp(DsiDSPRecord* dsp) {
    CDSP::SetUp(dsp);
    IDSPHost& host = GetDSPHost();
    const int32_t version = host.CriticalRegionVersion();
    if (version < 1) return;
    // Version 1 gets an unnamed region; version 2 and above get one named after the DSP code.
    if (version == 1) {
        m_criticalRegion = host.NewCriticalRegion(nullptr);
        return;
    }
    unsigned char name[256] = {};
    std::string regionName = "CProcessDSP <unknown> cr";
    // The code name comes back length-prefixed: a length byte of 6 followed by Reverb yields
    // "CProcessDSP<Reverb> cr".
    if (GetDSPCodeInfo(kCodeInfoName, name) == 0 && name[0] > 0) {
        regionName =
            "CProcessDSP<" + std::string(reinterpret_cast<char*>(name + 1), name[0]) + "> cr";
    }
    // Names are cut to 127 characters before the region is created.
    if (regionName.size() > kRegionNameLength) regionName.resize(kRegionNameLength);
    m_criticalRegion = host.NewCriticalRegion(regionName.c_str());
}

bool CProcessDSP::BeginAccess() {
    // The region is entered even when access is already held; the false answer only says the flag
    // was not taken, and the callers in this class ignore it.
    if (m_criticalRegion && RegionUsable()) GetDSPHost().EnterCriticalRegion(m_criticalRegion);
    if (m_accessHeld) return false;
    m_accessHeld = true;
    return true;
}

void CProcessDSP::EndAccess() {
    m_accessHeld = false;
    if (m_criticalRegion && RegionUsable()) GetDSPHost().LeaveCriticalRegion(m_criticalRegion);
}

int16_t CProcessDSP::InitShell() {
    BeginAccess();
    DoHostCommand(m_initCommand);
    EndAccess();
    return 0;
}

int16_t CProcessDSP::StartShell() {
    BeginAccess();
    DoHostCommand(m_startCommand);
    EndAccess();
    return 0;
}

int16_t CProcessDSP::GetDSPCodeInfo(int16_t kind, void* info) {
    int16_t status = GetDSPHost().GroupGetDSPCodeInfo(GetDSPRecord(), kind, info);
    // Only the no-group status falls back to the direct DSI query; any other group answer, success
    // or failure, is returned as is.
    if (status == int16_t(kDAEErrNoGroupForQuery)) {
        status = SGetDSPCodeInfo(GetDSPRecord(), kind, info);
    }
    return status;
}

int16_t CProcessDSP::SendMessage(int32_t replyCount, int32_t* replies,
                                 std::initializer_list<int32_t> words) {
    BeginAccess();
    int16_t status = HostCommandDataAfterList(m_messageVector, replyCount, replies,
                                              int32_t(words.size()), words.begin());
    EndAccess();
    return status;
}

int32_t CProcessDSP::Message0() {
    int32_t reply = 0;
    // Message 0 goes out twice: first reading one reply word, then again with no reply.
    SendMessage(1, &reply, {0, -1, -1});
    SendMessage(0, nullptr, {0, -1, -1});
    return reply;
}

int16_t CProcessDSP::Message1(int16_t a, int16_t b, int16_t c, int16_t d) {
    // The last word is offset by the address base: with the defaults, d of 63 becomes 0xFFC0 + 63
    // = 0xFFFF.
    SendMessage(0, nullptr, {1, a, b, c, d + m_addressBase});
    return 0;
}

int16_t CProcessDSP::Message2(int16_t a, int16_t b, int16_t c, int16_t d) {
    SendMessage(0, nullptr, {2, a, b, c, d + m_addressBase});
    return 0;
}

int16_t CProcessDSP::Message1Default(int16_t a, int16_t b, int16_t c) {
    return Message1(a, b, c, m_message1Default);
}

int16_t CProcessDSP::Message2Default(int16_t a, int16_t b, int16_t c) {
    return Message2(a, b, c, m_message2Default);
}

int16_t CProcessDSP::Message3(int16_t a, int16_t b, int16_t c) {
    SendMessage(0, nullptr, {3, a, b, c});
    return 0;
}

int16_t CProcessDSP::Message4(int16_t a, int16_t b, int16_t c) {
    SendMessage(0, nullptr, {4, a, b, c});
    return 0;
}

int16_t CProcessDSP::Message6(int16_t a, int16_t b, bool flag) {
    // A set flag is sent as a word with all 24 low bits set, a clear one as zero.
    SendMessage(0, nullptr, {6, a, b, flag ? 0xFFFFFF : 0});
    return 0;
}

int16_t CProcessDSP::Message7(int16_t a, int16_t b, bool flag) {
    SendMessage(0, nullptr, {7, a, b, flag ? 0xFFFFFF : 0});
    return 0;
}

void CProcessDSP::Message7Address(int16_t a) {
    SendMessage(0, nullptr, {7, -1, -1, a + m_addressBase});
}

void CProcessDSP::Message8(int16_t a, int16_t b) {
    // The values are kept without the offset, so GetMessage8Values answers what the caller passed,
    // not what was sent.
    m_message8A = a;
    m_message8B = b;
    SendMessage(0, nullptr, {8, -1, -1, a + m_addressBase, b + m_addressBase});
}

void CProcessDSP::GetMessage8Values(int16_t* a, int16_t* b) {
    *a = m_message8A;
    *b = m_message8B;
}

int16_t CProcessDSP::SetStateData(HostHandle xState, int32_t xCount, HostHandle yState,
                                  int32_t yCount, int16_t c, int16_t d, int16_t e, int16_t f,
                                  int16_t g) {
    IDSPHost& host = GetDSPHost();
    if (!xState) {
        DebugMessage("CProcessDSP::SetStateData anXStateMem == NULL.");
        return kErrBadStateBlock;
    }
    // The blocks' sizes are compared in 64 bits: four bytes a word of a count near INT32_MAX do not
    // fit in 32.
    if (xCount < 0 || host.GetHandleSize(xState) < 4 * int64_t(xCount)) {
        DebugMessage("CProcessDSP::SetStateData anXStateMem valid, but too small!");
        return kErrBadStateBlock;
    }
    // The Y words are read from the block too: it must hold them.
    if (yCount < 0 ||
        (yCount > 0 && (!yState || host.GetHandleSize(yState) < 4 * int64_t(yCount)))) {
        return kErrBadStateBlock;
    }
    BeginAccess();
    // The header is six words: 9, f, g, e, the X count and d. The X words follow, then the Y
    // count, c and the Y words, all inside one access frame.
    HostCommandDataAfter(m_messageVector, 0, nullptr, 6, int32_t(9), int32_t(f), int32_t(g),
                         int32_t(e), xCount, int32_t(d));
    host.HLock(xState);
    WriteWords(reinterpret_cast<const int32_t*>(*xState), xCount);
    host.HUnlock(xState);
    WriteWord(yCount);
    WriteWord(c);
    if (yCount > 0) {
        host.HLock(yState);
        WriteWords(reinterpret_cast<const int32_t*>(*yState), yCount);
        host.HUnlock(yState);
    }
    EndAccess();
    return 0;
}

int16_t CProcessDSP::Message11(int32_t a, int16_t b, int16_t c) {
    // Message 12 is sent first; a reply of -1 keeps message 11 from being sent.
    if (Message12() == -1) return kErrMessage12Failed;
    // The top byte of a is sign-extended and sent alone, then its low 24 bits: 0x81234567 gives
    // -127 and 0x234567.
    SendMessage(0, nullptr, {11, -1, -1, c, b, int32_t(int8_t(uint32_t(a) >> 24)), a & 0xFFFFFF});
    return 0;
}

int32_t CProcessDSP::Message13(int16_t a, int16_t b) {
    int32_t reply = 0;
    SendMessage(1, &reply, {13, a, b});
    return reply;
}

int32_t CProcessDSP::Message12() {
    int32_t reply = 0;
    SendMessage(1, &reply, {12, -1, -1});
    return reply;
}

void CProcessDSP::Message14() {
    SendMessage(0, nullptr, {14, -1, -1});
}

void CProcessDSP::Message15(bool flag) {
    int32_t replies[2] = {};
    SendMessage(2, replies, {15, -1, -1, flag ? 1 : 0});
}

void CProcessDSP::Message15Pair(bool flag, int16_t a, int16_t b, int32_t* out) {
    // A b of -1 sends nothing and leaves *out untouched.
    if (b == -1) return;
    SendMessage(0, nullptr, {15, a, b});
    int32_t replies[2] = {};
    // The second send carries the flag and reads the two halves of the result.
    SendMessage(2, replies, {15, a, b, flag ? 1 : 0});
    if (out) *out = JoinHighLow(replies[0], replies[1]);
}

void CProcessDSP::GetCurrentTimeOfDay(int32_t* out) {
    if (!out) return;
    int32_t replies[2] = {};
    SendMessage(2, replies, {16, -1, -1});
    // A negative high half is reported to the debugger but is still joined into the result.
    if (replies[0] < 0) DebugMessage("CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g");
    *out = JoinHighLow(replies[0], replies[1]);
}

void CProcessDSP::WaitForAccess() {
    // Entering and leaving at once waits until any holder leaves the region; unlike the access
    // calls, this does not check the service version.
    if (!m_criticalRegion) return;
    IDSPHost& host = GetDSPHost();
    host.EnterCriticalRegion(m_criticalRegion);
    host.LeaveCriticalRegion(m_criticalRegion);
}

int32_t CProcessDSP::GetAddressBase() {
    return m_addressBase;
}

void CProcessDSP::SetMessageVector(int16_t vector) {
    m_messageVector = vector;
}

void CProcessDSP::SetInitCommand(int16_t command) {
    m_initCommand = command;
}

void CProcessDSP::SetStartCommand(int16_t command) {
    m_startCommand = command;
}

// Writes and reads report success without checking the port, and both status queries always answer
// true.
bool CProcessDSP::TryWriteWord(int32_t word) {
    WriteWord(word);
    return true;
}

int32_t CProcessDSP::TryReadWord(bool* ok) {
    *ok = true;
    return ReadWord();
}

bool CProcessDSP::IsTransmitEmpty() {
    return true;
}

bool CProcessDSP::IsReceiveFull() {
    return true;
}
