/*
 * Drives DSP chips through a shared CProcessDSP interface: CGenericDSP answers no flags,
 * C321ChipDSP works only through DSI host bits, and COnyxChipDSP and CPrestoChipDSP use either DSI
 * accessors or a memory-mapped block of 32-bit registers. Every Onyx operation first checks
 * AccessorMode and hands the work to the DSI calls; otherwise it reads and writes the register
 * block, bracketing each access with Sync and polling status bits against tick-count timeouts.
 * Host flags live in the control register, port conditions in the status register, and commands go
 * through the command register. GetNewCProcessDSP picks the class from the card type and gives the
 * caller a new object to own.
 */
#include "ChipDSP.h"

#include <cstring>
#include <stdexcept>

#include "DSIAccessors.h"
#include "DSIBinding.h"

namespace {

// Onyx register block (32-bit registers, byte offsets).
enum : int {
    // Each offset is added to the byte address of the register block.
    kOnyxControl = 0,
    kOnyxStatus = 4,
    kOnyxCommand = 8,
    kOnyxTransmit = 12,
    kOnyxReceive = 16,
};
// Masks for the status register (1 to 64), the command register (kCommandPending) and the control
// register (host flags 8, 16 and 32); equal values belong to different registers.
enum : uint32_t {
    kPortReady = 1,
    kTransmitEmpty = 2,
    kReceiveFull = 4,
    kDSPFlag0 = 8,
    kDSPFlag1 = 16,
    kDSPFlag2 = 32,
    kStatusBit6 = 64,
    kCommandPending = 1,
    kHostFlag0 = 8,
    kHostFlag1 = 16,
    kHostFlag2 = 32,
};
// The same conditions as host bits of DSI.dll.
enum : int16_t {
    // Host flags 0 to 2 are DSI bits 4, 5 and 6, reached as kBitHostFlag0 plus the flag's index.
    kBitReceiveFull = 0,
    kBitTransmitEmpty = 1,
    kBitHostFlag0 = 4,
    kBitDSPFlag0 = 7,
    kBitDSPFlag1 = 8,
    kBitDSPFlag2 = 9,
    kBit321HostFlag1 = 5,
};
// Waits give up after 30 ticks and pause for 2 between polls.
const uint32_t kWaitTicks = 30;
const uint32_t kSpinPerPoll = 2;
const int16_t kErrNoDSPRecord = -7201;
const int16_t kErrFlagTimeout = -7218;

// A failed DsiGetHostBit leaves value at 0, so the bit reads as clear.
bool HostBit(DsiDSPRecord* dsp, int16_t bit) {
    int16_t value = 0;
    DsiGetHostBit(dsp, bit, &value);
    return value != 0;
}

}  // namespace

void CGenericDSP::SetGenericValue(int32_t value) {
    m_genericValue = value;
}

int32_t CGenericDSP::GetGenericValue() {
    return m_genericValue;
}

// The generic chip has no flags: getters answer false and setters do nothing.
bool CGenericDSP::GetHostFlag1() {
    return false;
}

bool CGenericDSP::GetDSPFlag0() {
    return false;
}

void CGenericDSP::SetHostFlag1() {}

void CGenericDSP::ClearHostFlag1() {}

// These bases and message defaults are what distinguish the 321 chip in the shared CProcessDSP
// code.
C321ChipDSP::C321ChipDSP() {
    m_commandBase = 58;
    m_addressBase = 0x801800;
    m_message1Default = 511;
    m_message2Default = 510;
}

bool C321ChipDSP::GetHostFlag1() {
    return HostBit(GetDSPRecord(), kBit321HostFlag1);
}

bool C321ChipDSP::GetDSPFlag0() {
    return HostBit(GetDSPRecord(), kBitDSPFlag0);
}

void C321ChipDSP::SetHostFlag1() {
    DsiSetHostBit(GetDSPRecord(), kBit321HostFlag1, 1);
}

void C321ChipDSP::ClearHostFlag1() {
    DsiSetHostBit(GetDSPRecord(), kBit321HostFlag1, 0);
}

COnyxChipDSP::COnyxChipDSP() {
    // Command numbers are offset by the Onyx base; CPrestoChipDSP changes m_onyxBase and therefore
    // assigns m_commandBase again.
    m_commandBase = m_onyxBase;
    m_addressBase = 0x8001C0;
}

int16_t COnyxChipDSP::CommandVector(int16_t vector) const {
    // The offset vector is doubled, so the result is always even: with base 74 and vector 3 it
    // gives (3 + 74) * 2 = 154.
    return int16_t((vector + m_onyxBase) * 2);
}

uint32_t COnyxChipDSP::ReadRegister(int offset) {
    // The Sync on each side orders this volatile access against the register accesses before and
    // after it.
    Sync();
    uint32_t value = *reinterpret_cast<volatile uint32_t*>(GetHostRegisters() + offset);
    Sync();
    return value;
}

void COnyxChipDSP::WriteRegister(int offset, uint32_t value) {
    Sync();
    *reinterpret_cast<volatile uint32_t*>(GetHostRegisters() + offset) = value;
    Sync();
}

bool COnyxChipDSP::StatusBit(uint32_t statusMask, int16_t hostBit) {
    if (AccessorMode()) return HostBit(GetDSPRecord(), hostBit);
    // Without a register block every status bit reads false.
    return GetHostRegisters() && (ReadRegister(kOnyxStatus) & statusMask) != 0;
}

// The first busy poll records the tick; polling gives up once more than 30 ticks have passed since
// then, and an idle register returns true at once. Unsigned subtraction keeps the elapsed time
// correct if the tick count wraps.
bool COnyxChipDSP::WaitCommandClear() {
    IDSPHost& host = GetDSPHost();
    bool busyBefore = false;
    uint32_t firstBusy = 0;
    while ((ReadRegister(kOnyxCommand) & kCommandPending) != 0) {
        const uint32_t now = host.TickCount();
        if (!busyBefore) {
            busyBefore = true;
            firstBusy = now;
        } else if (now - firstBusy > kWaitTicks) {
            return false;
        }
        host.SpinDelay(kSpinPerPoll);
    }
    return true;
}

int16_t COnyxChipDSP::DoHostCommand(int16_t vector) {
    if (AccessorMode()) {
        return DsiDoHostCommand(GetDSPRecord(), CommandVector(vector), kDsiWordTimeout);
    }
    if (!GetHostRegisters()) return 0;
    // A port that stays busy ends the command silently.
    if (!WaitCommandClear()) return 0;
    // The doubled vector leaves bit 0 free, so the pending flag can share the register with the
    // vector.
    WriteRegister(kOnyxCommand, uint32_t(CommandVector(vector)) | kCommandPending);
    // Waiting again lets the command finish before returning; the outcome of this wait does not
    // change the result, which is always 0 on the register path.
    WaitCommandClear();
    return 0;
}

int16_t COnyxChipDSP::DoHostCommandOnEmptyHostPort(int16_t vector) {
    if (AccessorMode()) {
        return DsiDoHostCommandOnEmptyHostPort(GetDSPRecord(), CommandVector(vector),
                                               kDsiWordTimeout);
    }
    // The readiness wait's status is not checked; the command follows in any case.
    WaitHostFlag(kPortReady);
    return DoHostCommand(vector);
}

// The wait ends as soon as any bit of mask is set, not all of them. The register is checked once
// before any delay, so a flag that is already set costs no spin.
int16_t COnyxChipDSP::WaitHostFlag(int32_t mask) {
    if (AccessorMode()) return DsiWaitHostFlag(GetDSPRecord(), mask);
    if (!GetDSPRecord() || !GetHostRegisters()) return kErrNoDSPRecord;
    if ((ReadRegister(kOnyxStatus) & uint32_t(mask)) != 0) return 0;
    IDSPHost& host = GetDSPHost();
    const uint32_t start = host.TickCount();
    for (;;) {
        host.SpinDelay(kSpinPerPoll);
        Sync();
        if ((ReadRegister(kOnyxStatus) & uint32_t(mask)) != 0) return 0;
        if (host.TickCount() - start >= kWaitTicks) return kErrFlagTimeout;
    }
}

void COnyxChipDSP::WriteWord(int32_t word) {
    if (AccessorMode()) {
        DsiSendLo24of32(GetDSPRecord(), word, kDsiWordTimeout);
        return;
    }
    // When the port never becomes ready, the word is not written.
    if (WaitHostFlag(kPortReady) != 0) return;
    WriteRegister(kOnyxTransmit, uint32_t(word));
    WaitHostFlag(kPortReady);
}

bool COnyxChipDSP::TryWriteWord(int32_t word) {
    // A zero timeout makes the DSI call try once without waiting.
    if (AccessorMode()) return DsiSendLo24of32(GetDSPRecord(), word, 0) == 0;
    // Only an empty transmit register takes a word here; there is no waiting.
    if (!GetHostRegisters() || (ReadRegister(kOnyxStatus) & kTransmitEmpty) == 0) return false;
    WriteRegister(kOnyxTransmit, uint32_t(word));
    return true;
}

int32_t COnyxChipDSP::ReadWord() {
    if (AccessorMode()) {
        int32_t word = 0;
        DsiGetLo24ofS32(GetDSPRecord(), &word, kDsiWordTimeout);
        return word;
    }
    if (!GetDSPRecord() || WaitHostFlag(kReceiveFull) != 0) return -1;
    uint32_t word = ReadRegister(kOnyxReceive) & 0xFFFFFF;
    // The 24-bit word is sign-extended from bit 23: 0x800001 becomes 0xFF800001, which is
    // -8388607.
    return (word & 0x800000) ? int32_t(word | 0xFF000000u) : int32_t(word);
}

int32_t COnyxChipDSP::TryReadWord(bool* ok) {
    if (AccessorMode()) {
        int32_t word = 0;
        *ok = DsiGetLo24ofS32(GetDSPRecord(), &word, 0) == 0;
        return word;
    }
    *ok = false;
    if (!GetDSPRecord() || !GetHostRegisters()) return -1;
    // A receive register with nothing in it answers 0 with ok left false.
    if ((ReadRegister(kOnyxStatus) & kReceiveFull) == 0) return 0;
    *ok = true;
    // This word is returned as the full register value, not cut to 24 bits or sign-extended as
    // ReadWord does.
    return int32_t(ReadRegister(kOnyxReceive));
}

bool COnyxChipDSP::IsTransmitEmpty() {
    return StatusBit(kTransmitEmpty, kBitTransmitEmpty);
}

bool COnyxChipDSP::IsReceiveFull() {
    return StatusBit(kReceiveFull, kBitReceiveFull);
}

void COnyxChipDSP::WriteWords(const int32_t* words, int32_t count) {
    if (AccessorMode()) {
        DsiSendLo24of32Check(GetDSPRecord(), words, count, kDsiBlockTimeout);
        return;
    }
    if (!GetDSPRecord() || count <= 0) return;
    // The port takes words without waiting, except every sixth from the third and the last.
    for (int32_t i = 0; i < count - 1; ++i) {
        if (i % 6 == 2) {
            WriteWord(words[i]);
        } else {
            TryWriteWord(words[i]);
        }
    }
    WriteWord(words[count - 1]);
}

void COnyxChipDSP::ReadWords(int32_t* words, int32_t count) {
    if (AccessorMode()) {
        DsiGetLo24ofS32Check(GetDSPRecord(), words, count, kDsiBlockTimeout);
        return;
    }
    if (!GetDSPRecord()) return;
    // Each word waits for the receive register, and a word whose wait fails is stored as -1.
    for (int32_t i = 0; i < count; ++i) words[i] = ReadWord();
}

// The Onyx port has no left/right bit; the call only reports success.
int16_t COnyxChipDSP::SetLeftRightBit(int32_t) {
    return 0;
}

void COnyxChipDSP::AttachHostRegisters(volatile uint8_t* block) {
    // The Onyx port needs neither the card-type flags nor the control register cleared.
    SetRegisterBlock(AccessorMode() ? nullptr : block);
}

bool COnyxChipDSP::GetHostFlag1() {
    // Onyx host flags are read from the control register or, in accessor mode, from DSI bits 4 to
    // 6.
    return TestHostFlags(kHostFlag1);
}

bool COnyxChipDSP::GetDSPFlag0() {
    return StatusBit(kDSPFlag0, kBitDSPFlag0);
}

void COnyxChipDSP::SetHostFlag1() {
    SetHostFlags(kHostFlag1);
}

void COnyxChipDSP::ClearHostFlag1() {
    ClearHostFlags(kHostFlag1);
}

void COnyxChipDSP::SetHostFlag0() {
    SetHostFlags(kHostFlag0);
}

void COnyxChipDSP::SetHostFlag2() {
    SetHostFlags(kHostFlag2);
}

void COnyxChipDSP::ClearHostFlag0() {
    ClearHostFlags(kHostFlag0);
}

bool COnyxChipDSP::GetHostFlag0() {
    return TestHostFlags(kHostFlag0);
}

bool COnyxChipDSP::GetHostFlag2() {
    return TestHostFlags(kHostFlag2);
}

bool COnyxChipDSP::GetDSPFlag1() {
    return StatusBit(kDSPFlag1, kBitDSPFlag1);
}

bool COnyxChipDSP::GetDSPFlag2() {
    return StatusBit(kDSPFlag2, kBitDSPFlag2);
}

// The spare entries do nothing and answer 0.
int32_t COnyxChipDSP::Spare1(int32_t) {
    return 0;
}
int32_t COnyxChipDSP::Spare2(int32_t) {
    return 0;
}
int32_t COnyxChipDSP::Spare3(int32_t) {
    return 0;
}
int32_t COnyxChipDSP::Spare4(int32_t, int32_t) {
    return 0;
}
int32_t COnyxChipDSP::Spare5(int32_t, int32_t) {
    return 0;
}
int32_t COnyxChipDSP::Spare6(int32_t, int32_t) {
    return 0;
}

void COnyxChipDSP::SetHostFlags(uint32_t mask) {
    if (AccessorMode()) {
        for (int16_t i = 0; i < 3; ++i) {
            // Each flag bit in mask selects one DSI bit: mask 16 (kHostFlag1) has i = 1 and sets
            // bit 5.
            if (mask & (kHostFlag0 << i)) DsiSetHostBit(GetDSPRecord(), kBitHostFlag0 + i, 1);
        }
        return;
    }
    // The control register is read, changed and written back, so the other flags keep their
    // values.
    if (GetHostRegisters()) WriteRegister(kOnyxControl, ReadRegister(kOnyxControl) | mask);
}

void COnyxChipDSP::ClearHostFlags(uint32_t mask) {
    if (AccessorMode()) {
        for (int16_t i = 0; i < 3; ++i) {
            if (mask & (kHostFlag0 << i)) DsiSetHostBit(GetDSPRecord(), kBitHostFlag0 + i, 0);
        }
        return;
    }
    if (GetHostRegisters()) WriteRegister(kOnyxControl, ReadRegister(kOnyxControl) & ~mask);
}

// True only when every flag in mask is set; a mask of 0 answers true in accessor mode, and on the
// register path whenever a block exists.
bool COnyxChipDSP::TestHostFlags(uint32_t mask) {
    if (AccessorMode()) {
        for (int16_t i = 0; i < 3; ++i) {
            if ((mask & (kHostFlag0 << i)) && !HostBit(GetDSPRecord(), kBitHostFlag0 + i)) {
                return false;
            }
        }
        return true;
    }
    return GetHostRegisters() && (ReadRegister(kOnyxControl) & mask) == mask;
}

void COnyxChipDSP::DiscardWord() {
    // Accessor mode has no register block to read from.
    if (!AccessorMode() && GetHostRegisters()) ReadRegister(kOnyxReceive);
}

int16_t COnyxChipDSP::ChangeBits(int32_t space, int32_t address, int32_t clearBits,
                                 int32_t setBits) {
    // Space 0 is X memory, 1 is Y and 2 is P; any other space changes nothing and answers 0.
    switch (space) {
        case 0:
            return ChangeXBits(address, clearBits, setBits);
        case 1:
            return ChangeYBits(address, clearBits, setBits);
        case 2:
            return ChangePBits(address, clearBits, setBits);
        default:
            return 0;
    }
}

int16_t COnyxChipDSP::ChangeBitsSet(int32_t space, int32_t address, int32_t bits) {
    return ChangeBits(space, address, 0, bits);
}

int16_t COnyxChipDSP::ChangeBitsWrite(int32_t space, int32_t address, int32_t bits) {
    // -1 has every bit set and is passed as the bits to clear, alongside the bits to set.
    return ChangeBits(space, address, -1, bits);
}

int16_t COnyxChipDSP::ChangeBitsClear(int32_t space, int32_t address, int32_t bits) {
    return ChangeBits(space, address, bits, 0);
}

uint32_t COnyxChipDSP::GetStatusBit6() {
    if (AccessorMode() || !GetHostRegisters()) return 0;
    // The masked value is returned, either 0 or 64, not a bool.
    return ReadRegister(kOnyxStatus) & kStatusBit6;
}

CPrestoChipDSP::CPrestoChipDSP() {
    m_onyxBase = 74;
    m_commandBase = m_onyxBase;
    m_addressBase = 0x801800;
    m_message1Default = 511;
    m_message2Default = 510;
}

CProcessDSP* GetNewCProcessDSP(DsiDSPRecord* dsp) {
    // The first matching test decides, so a card that several tests would accept gets the class
    // checked earliest; an unrecognised card throws std::runtime_error instead of returning null.
    if (IsProcessCardDSP(dsp)) return new CProcessDSP();
    if (IsOnyxDSP(dsp)) return new COnyxChipDSP();
    if (IsPresto(dsp)) return new CPrestoChipDSP();
    if (IsDSP321(dsp)) return new C321ChipDSP();
    throw std::runtime_error("unrecognized card type in GetNewCProcessDSP()");
}
