/*
 * Implements CDSP: it prepares a chip's shell record from the DSI info record, loads plug-in DSP
 * code onto the chip, and moves commands and 24-bit words through the host port. The port is
 * reached either through DSI.dll calls (accessor mode) or by polling and writing the
 * host-interface registers directly, with Sync reads between accesses. SetUp fills m_dsp, the
 * mode, the register block and the shell that the other members use. The shell's handler lookup
 * returns ShellHandler thunks, which find the CDSP through the DSP record's client value;
 * LoadDSPCode sets that value to the object and Release clears it. Marker mode is a file-wide flag
 * set by each constructor; it switches code loading to converted resources and hides the handlers.
 */
#include "DSP.h"

#include <cstdarg>
#include <cstring>

#include "DAEError.h"
#include "DSIAccessors.h"
#include "DSIBinding.h"

namespace {

// Host-interface register block (byte offsets).
enum : int {
    // Each register is a single byte at these offsets of the block given to AttachHostRegisters,
    // read and written one byte at a time.
    kInterfaceControl = 3,
    kCommandVector = 7,
    kInterfaceStatus = 11,
    kIdle = 15,
    kDataHigh = 23,
    kDataMiddle = 27,
    kDataLow = 31,
};
// kCommandPending is tested in the command-vector byte; the other three are tested in the status
// byte by ReadWord, WriteWord and DoHostCommandOnEmptyHostPort.
enum : uint8_t {
    kCommandPending = 0x80,
    kReceiveDataFull = 0x01,
    kTransmitDataEmpty = 0x02,
    kTransmitterReady = 0x04,
};
// Upper bound on the polls of one register bit; a wait that runs out carries on as if the bit were
// ready.
const int32_t kPortWaitCount = 1000000;

const uint32_t kShellId = 0x44696769;            // 'Digi'
const uint32_t kMarkerType = 0x50454E20;         // 'PEN '
const uint32_t kConvertedCodeType = 0x53414344;  // 'SACD'
// Thrown as CDAEError by LoadDSPCode: no DSP code is available, or module code is present for a
// TDM2 chip in marker mode.
const int32_t kErrNoDSPCode = -7061;
const int32_t kErrDSPCodeOnTDM2 = -7059;

// Shared by all CDSP objects and rewritten by every constructor, so the most recently constructed
// object decides it.
bool gMarkerMode = false;

// Keeps the low 24 bits and copies bit 23 into the top byte: 0x800000 gives -8388608, 0x7FFFFF
// stays 8388607, and 0x12FFFFFF gives -1.
int32_t SignExtend24(uint32_t word) {
    word &= 0xFFFFFF;
    return (word & 0x800000) ? int32_t(word | 0xFF000000u) : int32_t(word);
}

// memcpy allows a read at any byte offset without an aligned typed load; the bytes are taken in
// the machine's byte order.
int32_t ReadLong(const uint8_t* bytes) {
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Head of the host's shell list, which LoadDSPCode and Release load onto the chip in place of this
// object's shell; a failing status is thrown.
DsiShellRecord* FirstShell() {
    DsiShellRecord* shell = nullptr;
    ThrowIfOSErr(GetShellList(&shell));
    return shell;
}

// Reads a DSP code resource of 24-bit words into a new block: a 32-bit count, a 32-bit 0, then
// the words. 'SACD' words are stored low byte first, any other type high byte first.
HostHandle LoadConvertedDSPCode(uint32_t type, int16_t id) {
    IDSPHost& host = GetDSPHost();
    HostHandle resource = host.GetPlugInResource(type, id);
    if (!resource) return nullptr;
    host.HLock(resource);
    int32_t size = host.GetHandleSize(resource);
    HostHandle code = nullptr;
    // A resource of one or two bytes gives count 0 and a block holding only the 8-byte header;
    // bytes past a multiple of three are dropped, so 10 bytes give 3 words in a 20-byte block.
    if (size >= 1 && *resource) {
        int32_t count = size / 3;
        code = host.NewHandle(4 * count + 8);
        if (code) {
            const uint8_t* source = reinterpret_cast<const uint8_t*>(*resource);
            int32_t header[2] = {count, 0};
            std::memcpy(*code, header, sizeof header);
            for (int32_t i = 0; i < count; ++i) {
                const uint8_t* b = source + 3 * i;
                // Example: the bytes 01 02 03 give 0x030201 for 'SACD' and 0x010203 for any other
                // type.
                uint32_t word = type == kConvertedCodeType
                                    ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16
                                    : uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | uint32_t(b[2]);
                std::memcpy(*code + 8 + 4 * i, &word, sizeof word);
            }
        }
    }
    // The resource is unlocked and released on every path, including when NewHandle fails and null
    // is returned.
    host.HUnlock(resource);
    host.ReleaseResource(resource);
    return code;
}

// Shell handlers: the host calls them with its DSP record first. They find the DSP object
// attached to the record and call its service; the memory services run under the group lock.
// No exception may return into the host: an exception becomes -1.
template <typename Method, Method method, bool kTakesGroupLock>
struct ShellHandler;

// Matching the member-pointer type deduces the service's parameter list, so each Call takes the
// DSP record followed by exactly that service's arguments.
template <typename... Args, int16_t (CDSP::*method)(Args...), bool kTakesGroupLock>
struct ShellHandler<int16_t (CDSP::*)(Args...), method, kTakesGroupLock> {
    static int16_t DSI_API Call(DsiDSPRecord* dsp, Args... args) {
        void* client = nullptr;
        // With no client value, the status of the lookup is returned and no service runs.
        int16_t status = GetDSPClientVal(dsp, &client);
        if (!client) return status;
        CDSP* object = static_cast<CDSP*>(client);
        IDSPHost& host = GetDSPHost();
        // When the interface version is 0, no group lock is taken, even for the memory services.
        const bool locks = kTakesGroupLock && host.InterfaceVersion() != 0;
        if (locks) host.LockGroup();
        try {
            status = (object->*method)(args...);
        } catch (...) {
            status = -1;
        }
        // The unlock comes after the catch, so the group is unlocked even when the service throws.
        if (locks) host.UnlockGroup();
        return status;
    }
};

// The thunks are stored as void* because the lookup hands them to the host untyped.
#define SHELL_HANDLER(name, locks) \
    reinterpret_cast<void*>(&ShellHandler<decltype(&CDSP::name), &CDSP::name, locks>::Call)

// Order is significant: entry i is returned for selector 256 + i, so these entries must keep the
// order of the shell services in DSP.h.
void* const kShellHandlers[] = {
    SHELL_HANDLER(GetXWord, true),
    SHELL_HANDLER(GetYWord, true),
    SHELL_HANDLER(GetPWord, true),
    SHELL_HANDLER(ChangeXBits, true),
    SHELL_HANDLER(ChangeYBits, true),
    SHELL_HANDLER(ChangePBits, true),
    SHELL_HANDLER(Execute, false),
    SHELL_HANDLER(SetLeftRightBit, false),
    SHELL_HANDLER(GetControlLatch, false),
    SHELL_HANDLER(SetControlLatch, false),
    SHELL_HANDLER(InitShell, false),
    SHELL_HANDLER(StartShell, false),
    SHELL_HANDLER(PauseShell, false),
    SHELL_HANDLER(ResumeShell, false),
    SHELL_HANDLER(SetInputDelay, false),
    SHELL_HANDLER(SetOutputDelay, false),
    SHELL_HANDLER(UpdateDSPPeripheral, false),
    SHELL_HANDLER(GetDSPCodeInfo, false),
};

#undef SHELL_HANDLER

const int16_t kFirstShellSelector = 256;
// 18 entries, so the selectors served run from 256 to 273.
const int16_t kShellSelectorCount = int16_t(sizeof kShellHandlers / sizeof kShellHandlers[0]);

}  // namespace

bool DSPMarkerMode() {
    return gMarkerMode;
}

CDSP::CDSP() {
    gMarkerMode = GetDSPHost().CountPlugInResources(kMarkerType) > 0;
}

CDSP::~CDSP() {
    if (m_shell) DestroyShell(m_shell);
}

void CDSP::SetUp(DsiDSPRecord* dsp) {
    m_instanceCount = 0;
    m_dsp = dsp;
    if (!dsp) return;
    m_accessorMode = UseDSIAccessors();
    // The record is copied into m_info first; AttachHostRegisters receives that copy and must run
    // after m_accessorMode is set, because it drops the block in accessor mode and reads the card
    // type.
    GetDSPInfoRecord(dsp, m_info);
    AttachHostRegisters(m_info);
    m_infoField1 = ReadLong(m_info + 32);
    m_infoField2 = ReadLong(m_info + 44);
    m_infoField3 = ReadLong(m_info + 56);

    // The old shell is forgotten before the new one is made, which can fail to allocate.
    DsiShellRecord* previous = m_shell;
    m_shell = nullptr;
    if (previous) DestroyShell(previous);
    m_shell = CreateShell();
    // The shell is given the library's ID, no code yet, the handler lookup and location 0;
    // LoadDSPCode sets and clears the code for each load.
    SetShellID(m_shell, kShellId);
    SetShellIsStandard(m_shell, true);
    SetShellDSPCode(m_shell, nullptr);
    SetShellHostCodeHandler(m_shell, &CDSP::LookUpHostCodeHandler);
    SetShellMaxLocation(m_shell, 0);
}

void CDSP::Release() {
    if (!m_dsp) return;
    // Clears control bit 10, puts the first shell of the list back on the chip, and then clears
    // the client value so that the handlers no longer find this object.
    ClearControlBit(10);
    ThrowIfOSErr(DsiLoadShell(m_dsp, FirstShell(), nullptr));
    SetDSPClientVal(m_dsp, nullptr);
}

// The base framing does nothing, and the shell services ignore the result.
bool CDSP::BeginAccess() {
    return false;
}

void CDSP::EndAccess() {}

void CDSP::Reserved(int32_t, int32_t, int32_t) {}

// A failed GetDSPClient only skips that record, while a failed GetNextDSP ends the search with
// null.
DsiDSPRecord* CDSP::FindFreeDSP() {
    DsiDSPRecord* dsp = nullptr;
    ThrowIfOSErr(GetDSPList(&dsp));
    while (dsp) {
        void* client = nullptr;
        if (GetDSPClient(dsp, &client) == 0 && !client) return dsp;
        DsiDSPRecord* next = nullptr;
        if (GetNextDSP(dsp, &next) != 0) return nullptr;
        dsp = next;
    }
    return nullptr;
}

void CDSP::LoadDSPCode(const DSPCodeSource* source, int16_t codeId) {
    if (!m_dsp) return;
    IDSPHost& host = GetDSPHost();
    const void* code =
        host.LoadModuleResource(source ? source->module : nullptr, "DSPCODE", codeId, nullptr);
    // Without module code, only marker mode goes on, because its code comes from the converted
    // 'SACD' resource.
    if (!code && !gMarkerMode) throw CDAEError(kErrNoDSPCode);
    SetShellDSPCode(m_shell, const_cast<void*>(code));

    HostHandle converted = nullptr;
    // The host copies the code while it loads the shell; the block is released in every case.
    auto releaseCode = [&] {
        SetShellDSPCode(m_shell, nullptr);
        if (converted) host.DisposeHandle(converted);
    };
    if (gMarkerMode) {
        // In marker mode, module code that was found is refused on a TDM2 chip.
        if (IsTDM2(m_dsp) && !ShellDSPCodeIsNULL(m_shell)) {
            SetShellDSPCode(m_shell, nullptr);
            throw CDAEError(kErrDSPCodeOnTDM2);
        }
        // In marker mode, the converted resource replaces any module code set just above.
        converted = LoadConvertedDSPCode(kConvertedCodeType, codeId);
        SetShellDSPCode(m_shell, converted ? *converted : nullptr);
        // No code, or a shell that did not take it (a DSI library without that call).
        if (ShellDSPCodeIsNULL(m_shell)) {
            releaseCode();
            throw CDAEError(kErrNoDSPCode);
        }
    }
    try {
        DsiShellRecord* loaded = nullptr;
        // If the chip holds some other shell, the client is cleared, the chip is reset and the
        // first shell is loaded before this object's shell.
        GetDSPShell(m_dsp, &loaded);
        DsiShellRecord* first = FirstShell();
        if (loaded != first) {
            SetDSPClientVal(m_dsp, nullptr);
            ThrowIfOSErr(ResetDSP(m_dsp));
            ThrowIfOSErr(DsiLoadShell(m_dsp, first, nullptr));
        }
        // The client value is set before the load, so the handlers the host calls through this
        // shell find this object.
        ThrowIfOSErr(SetDSPClientVal(m_dsp, this));
        ThrowIfOSErr(DsiLoadShell(m_dsp, m_shell, this));
    } catch (...) {
        releaseCode();
        throw;
    }
    releaseCode();
}

// Example: vector 5 with the default base of 18 gives 23.
int16_t CDSP::CommandVector(int16_t vector) const {
    return int16_t(vector + m_commandBase);
}

// Each poll is separated by Sync; running out of polls is not reported to the caller.
void CDSP::WaitRegisterBit(int offset, uint8_t mask) {
    for (int32_t count = kPortWaitCount; (m_registers[offset] & mask) == 0 && count > 0; --count) {
        Sync();
    }
}

int16_t CDSP::DoHostCommand(int16_t vector) {
    // Accessor mode needs no register block; the DSI.dll status is returned as is.
    if (m_accessorMode) return DsiDoHostCommand(m_dsp, CommandVector(vector), kDsiWordTimeout);
    if (!m_dsp || !m_registers) return 0;
    Sync();
    // A port that stays busy is overwritten once the count is spent.
    for (int32_t count = kPortWaitCount; (m_registers[kCommandVector] & kCommandPending) != 0;
         --count) {
        Sync();
        if (count == 0) break;
    }
    Sync();
    Sync();
    // The pending bit and the vector share one byte: vector 5 with base 18 writes 0x80 + 23 =
    // 0x97.
    m_registers[kCommandVector] = uint8_t(CommandVector(vector) + kCommandPending);
    Sync();
    return 0;
}

int16_t CDSP::DoHostCommandOnEmptyHostPort(int16_t vector) {
    if (m_accessorMode) {
        return DsiDoHostCommandOnEmptyHostPort(m_dsp, CommandVector(vector), kDsiWordTimeout);
    }
    if (!m_dsp || !m_registers) return 0;
    Sync();
    // Waits until the transmitter is ready, then sends the command through DoHostCommand.
    WaitRegisterBit(kInterfaceStatus, kTransmitterReady);
    return DoHostCommand(vector);
}

int16_t CDSP::HostCommandWithData(bool dataBefore, int16_t vector, int32_t replyCount,
                                  int32_t* replies, int32_t argumentCount,
                                  const int32_t* arguments) {
    if (m_accessorMode) {
        return DsiDoHostCommandWithDataList(m_dsp, CommandVector(vector), dataBefore ? 1 : 0,
                                            replyCount, replies, argumentCount, arguments);
    }
    // dataBefore decides whether the arguments are written before or after the command; replies
    // are always read last, and the array must hold replyCount words.
    if (dataBefore) {
        for (int32_t i = 0; i < argumentCount; ++i) WriteWord(arguments[i]);
    }
    DoHostCommandOnEmptyHostPort(vector);
    if (!dataBefore) {
        for (int32_t i = 0; i < argumentCount; ++i) WriteWord(arguments[i]);
    }
    for (int32_t i = 0; i < replyCount; ++i) replies[i] = ReadWord();
    return 0;
}

int16_t CDSP::HostCommandDataAfter(int16_t vector, int32_t replyCount, int32_t* replies,
                                   int32_t argumentCount, ...) {
    // Counts outside 0 to 16 return -1 before va_start; each variadic argument is read as int32_t.
    if (argumentCount < 0 || argumentCount > kMaxListedArguments) return -1;
    int32_t arguments[kMaxListedArguments];
    va_list list;
    va_start(list, argumentCount);
    for (int32_t i = 0; i < argumentCount; ++i) arguments[i] = va_arg(list, int32_t);
    va_end(list);
    return HostCommandDataAfterList(vector, replyCount, replies, argumentCount, arguments);
}

int16_t CDSP::HostCommandDataAfterList(int16_t vector, int32_t replyCount, int32_t* replies,
                                       int32_t argumentCount, const int32_t* arguments) {
    return HostCommandWithData(false, vector, replyCount, replies, argumentCount, arguments);
}

int16_t CDSP::HostCommandDataBefore(int16_t vector, int32_t replyCount, int32_t* replies,
                                    int32_t argumentCount, ...) {
    if (argumentCount < 0 || argumentCount > kMaxListedArguments) return -1;
    int32_t arguments[kMaxListedArguments];
    va_list list;
    va_start(list, argumentCount);
    for (int32_t i = 0; i < argumentCount; ++i) arguments[i] = va_arg(list, int32_t);
    va_end(list);
    return HostCommandDataBeforeList(vector, replyCount, replies, argumentCount, arguments);
}

int16_t CDSP::HostCommandDataBeforeList(int16_t vector, int32_t replyCount, int32_t* replies,
                                        int32_t argumentCount, const int32_t* arguments) {
    return HostCommandWithData(true, vector, replyCount, replies, argumentCount, arguments);
}

int32_t CDSP::ReadWord() {
    if (m_accessorMode) {
        int32_t word = 0;
        // The status is ignored, so a failed read returns 0.
        DsiGetLo24ofS32(m_dsp, &word, kDsiWordTimeout);
        return word;
    }
    if (!m_dsp || !m_registers) return -1;
    Sync();
    WaitRegisterBit(kInterfaceStatus, kReceiveDataFull);
    Sync();
    // The bytes are read high, then middle, then low, with Sync between them: 0xFF 0xFF 0xFE gives
    // -2.
    uint32_t high = m_registers[kDataHigh];
    Sync();
    uint32_t middle = m_registers[kDataMiddle];
    Sync();
    uint32_t low = m_registers[kDataLow];
    return SignExtend24(high << 16 | middle << 8 | low);
}

void CDSP::WriteWord(int32_t word) {
    if (m_accessorMode) {
        DsiSendLo24of32(m_dsp, word, kDsiWordTimeout);
        return;
    }
    if (!m_dsp || !m_registers) return;
    Sync();
    WaitRegisterBit(kInterfaceStatus, kTransmitDataEmpty);
    Sync();
    // Bits above 23 are dropped: -1 writes FF FF FF.
    m_registers[kDataHigh] = uint8_t(word >> 16);
    Sync();
    m_registers[kDataMiddle] = uint8_t(word >> 8);
    Sync();
    m_registers[kDataLow] = uint8_t(word);
    Sync();
}

void CDSP::WriteWords(const int32_t* words, int32_t count) {
    if (m_accessorMode) {
        // Block transfers in accessor mode use the longer block timeout; the register path writes
        // word by word, each with its own wait.
        DsiSendLo24of32Check(m_dsp, words, count, kDsiBlockTimeout);
        return;
    }
    for (int32_t i = 0; i < count; ++i) WriteWord(words[i]);
}

void CDSP::ReadWords(int32_t* words, int32_t count) {
    if (m_accessorMode) {
        DsiGetLo24ofS32Check(m_dsp, words, count, kDsiBlockTimeout);
        return;
    }
    for (int32_t i = 0; i < count; ++i) words[i] = ReadWord();
}

int32_t CDSP::GetCardType() {
    int32_t cardType = 0;
    // The status is ignored; the answer stays 0 when the lookup fails.
    GetCardTypeFromDSP(m_dsp, &cardType);
    return cardType;
}

int32_t CDSP::GetClassCode() {
    return 2;
}

DsiDSPRecord* CDSP::GetDSPRecord() {
    return m_dsp;
}

void CDSP::SetDSPRecord(DsiDSPRecord* dsp) {
    m_dsp = dsp;
}

DsiShellRecord* CDSP::GetShell() {
    return m_shell;
}

int32_t CDSP::GetUserValue() {
    return m_userValue;
}

void CDSP::SetUserValue(int32_t value) {
    m_userValue = value;
}

// Each shell service runs the DSI.dll service of the same name inside the access framing.
#define SHELL_SERVICE(call)  \
    BeginAccess();           \
    int16_t status = (call); \
    EndAccess();             \
    return status

int16_t CDSP::GetXWord(int32_t address, int32_t* word) {
    SHELL_SERVICE(SGetXWord(m_dsp, address, word));
}

int16_t CDSP::GetYWord(int32_t address, int32_t* word) {
    SHELL_SERVICE(SGetYWord(m_dsp, address, word));
}

int16_t CDSP::GetPWord(int32_t address, int32_t* word) {
    SHELL_SERVICE(SGetPWord(m_dsp, address, word));
}

int16_t CDSP::ChangeXBits(int32_t address, int32_t clearBits, int32_t setBits) {
    SHELL_SERVICE(SChangeXBits(m_dsp, address, clearBits, setBits));
}

int16_t CDSP::ChangeYBits(int32_t address, int32_t clearBits, int32_t setBits) {
    SHELL_SERVICE(SChangeYBits(m_dsp, address, clearBits, setBits));
}

int16_t CDSP::ChangePBits(int32_t address, int32_t clearBits, int32_t setBits) {
    SHELL_SERVICE(SChangePBits(m_dsp, address, clearBits, setBits));
}

int16_t CDSP::Execute(int16_t address) {
    SHELL_SERVICE(SExecute(m_dsp, address));
}

int16_t CDSP::SetLeftRightBit(int32_t value) {
    SHELL_SERVICE(SSetLeftRightBit(m_dsp, value));
}

int16_t CDSP::GetControlLatch(int32_t* latch) {
    SHELL_SERVICE(SGetControlLatch(m_dsp, latch));
}

int16_t CDSP::SetControlLatch(int32_t latch) {
    SHELL_SERVICE(SSetControlLatch(m_dsp, latch));
}

int16_t CDSP::InitShell() {
    SHELL_SERVICE(SInitShell(m_dsp));
}

int16_t CDSP::StartShell() {
    SHELL_SERVICE(SStartShell(m_dsp));
}

int16_t CDSP::PauseShell() {
    SHELL_SERVICE(SPauseShell(m_dsp));
}

int16_t CDSP::ResumeShell() {
    SHELL_SERVICE(SResumeShell(m_dsp));
}

int16_t CDSP::SetInputDelay(int32_t delay) {
    SHELL_SERVICE(SSetInputDelay(m_dsp, delay));
}

int16_t CDSP::SetOutputDelay(int32_t delay) {
    SHELL_SERVICE(SSetOutputDelay(m_dsp, delay));
}

int16_t CDSP::UpdateDSPPeripheral() {
    SHELL_SERVICE(SUpdateDSPPeripheral(m_dsp));
}

int16_t CDSP::GetDSPCodeInfo(int16_t kind, void* info) {
    SHELL_SERVICE(SGetDSPCodeInfo(m_dsp, kind, info));
}

#undef SHELL_SERVICE

volatile uint8_t* CDSP::GetHostRegisters() {
    return m_registers;
}

int32_t CDSP::GetInfoField1() {
    return m_infoField1;
}

int32_t CDSP::GetInfoField2() {
    return m_infoField2;
}

void CDSP::Sync() {
    if (m_accessorMode) return;
    // One read whose value is dropped orders the card's posted writes and paces the accesses.
    volatile uint32_t* base = nullptr;
    // The card base address is read when one is available; otherwise the idle register is read
    // instead.
    GetCardBaseAddress(m_dsp, &base);
    if (base) {
        (void)*base;
    } else if (m_registers) {
        (void)m_registers[kIdle];
    }
}

void CDSP::AttachHostRegisters(volatile uint8_t* block) {
    if (m_accessorMode) block = nullptr;
    m_registers = block;
    const int32_t cardType = GetCardType();
    // Both flags are recomputed on each attach from the card type of the current m_dsp.
    m_cardType18 = cardType == 18;
    m_cardType18or19 = cardType == 18 || cardType == 19;
    if (m_accessorMode || !m_registers) return;
    Sync();
    // Clears bit 0 of the interface-control byte, with a Sync before and after the write.
    m_registers[kInterfaceControl] = uint8_t(m_registers[kInterfaceControl] & ~1u);
    Sync();
}

void CDSP::ClearControlBit(int32_t bit) {
    if (m_accessorMode) {
        DsiSetHostBit(m_dsp, int16_t(bit), 0);
        return;
    }
    // Accessor mode hands the bit to DsiSetHostBit; the register path ignores bits outside 0 to 31
    // and clears the bit in the control byte.
    if (!m_dsp || !m_registers || bit < 0 || bit > 31) return;
    uint32_t control = m_registers[kInterfaceControl];
    m_registers[kInterfaceControl] = uint8_t(control & ~(uint32_t(1) << bit));
    Sync();
}

void* DSI_API CDSP::LookUpHostCodeHandler(int16_t selector) {
    if (gMarkerMode) return nullptr;
    const int index = selector - kFirstShellSelector;
    // Example: selector 262 gives index 6, the Execute handler; 255 or 274 gives null.
    return index >= 0 && index < kShellSelectorCount ? kShellHandlers[index] : nullptr;
}
