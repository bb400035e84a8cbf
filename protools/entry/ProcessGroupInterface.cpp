/*
 * Supplies the default process group: the global gProcessGroup pointer, a default answer for each
 * routine the engine calls, a few stored host settings, and the messages sent back through the
 * host's component callback. Most routines write zero, empty text or null into their outputs and
 * answer kDAENoErr; the others answer a specific error such as kDAEErrNotImplemented.
 * SetSampleRate, SetTimeCodeInfo, SetHostValue and SetHostData store into members, the getters
 * read those members back, and the host data pointer goes into messages 17 and 11. The Call
 * wrappers unpack specifier structs and forward to the matching routine.
 */
#include "ProcessGroupInterface.h"

#include <cstring>

#include "DAEError.h"
#include "FourCharCode.h"
#include "HostEngine.h"
#include "HostServices.h"
#include "HostToolbox.h"
#include "RoutineRunner.h"
#include "ToolboxTypes.h"

// The library's single group: NewPlugIn creates it, DeletePlugInGroup deletes and clears it, and
// GroupGetDSPCodeInfo checks it for null before using it.
CProcessGroupInterface* gProcessGroup = nullptr;

namespace {

// Message blocks hold 32-bit values in the machine's order; pointers are the 32-bit host's (the
// x86_64 build keeps their low half).
void Put32(char* block, size_t offset, uint32_t value) {
    // memcpy lets the offset be unaligned; the bytes land in the machine's own order.
    std::memcpy(block + offset, &value, sizeof value);
}

void Put16(char* block, size_t offset, int32_t value) {
    // Only the low 16 bits are kept: -1 becomes 0xFFFF and 70000 becomes 4464.
    uint16_t half = uint16_t(uint32_t(value));
    std::memcpy(block + offset, &half, sizeof half);
}

uint32_t Pointer32(const void* pointer) {
    return uint32_t(uintptr_t(pointer));
}

// The common steps of the host callback messages: a zeroed block of size bytes from the host
// toolbox, filled by fill while locked, handed to the host's component callback.
template <typename Fill>
int32_t SendHostMessage(int16_t selector, int32_t size, bool noPurge, Fill fill) {
    // The callback is checked before any handle is allocated, so a missing callback allocates
    // nothing.
    HostCallbackProc callback = GetHostCallbackProc();
    if (callback == nullptr) return kDAEErrNoHostCallback;
    IHostToolbox* toolbox = GetHostToolbox();
    char** block = toolbox != nullptr ? toolbox->NewHandle(size) : nullptr;
    // A missing toolbox and a failed NewHandle both give kDAEErrNoCallbackBlock.
    if (block == nullptr) return kDAEErrNoCallbackBlock;
    if (noPurge) toolbox->HNoPurge(block);
    toolbox->HLock(block);
    // Zeroing first means that every byte fill leaves alone reaches the host as 0.
    std::memset(*block, 0, size_t(size));
    fill(*block);
    // The callback receives the selector, a null second argument and the handle itself. Its 16-bit
    // status is widened and returned only after the handle has been unlocked and disposed,
    // whatever that status is.
    int16_t status = callback(selector, nullptr, block);
    toolbox->HUnlock(block);
    toolbox->DisposeHandle(block);
    return status;
}

// The WriteZero overloads and WriteEmpty give each default routine its single output and a success
// status; WriteEmpty sets only the first byte, which leaves the text empty.
int32_t WriteZero(int32_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t WriteZero(int16_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t WriteZero(unsigned char* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t WriteEmpty(char* text) {
    text[0] = 0;
    return kDAENoErr;
}

}  // namespace

// Sets the interface version to 99 through the free function, the same one that the member
// SetInterfaceVersion forwards to.
CProcessGroupInterface::CProcessGroupInterface() {
    ::SetInterfaceVersion(99);
}

CProcessGroupInterface::~CProcessGroupInterface() = default;

// NewPlugIn calls this right after creating the group; the base has nothing to set up.
int32_t CProcessGroupInterface::Initialize() {
    return kDAENoErr;
}

// Selectors from -6 through 173, both ends included, count as supported; every other selector is
// refused.
bool CProcessGroupInterface::SupportsSelector(int16_t selector) {
    return selector >= -6 && selector <= 173;
}

int32_t CProcessGroupInterface::GetProductID() {
    return 1;
}
// The view, event and hook routines from here on answer success and change nothing.
int32_t CProcessGroupInterface::GroupHook3(int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::UpdateView(uint32_t, int32_t, Rect*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::HandleClick(uint32_t, int32_t, EventRecord*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::DoKeyEvent(uint32_t, int32_t, EventRecord*, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Idle(uint32_t, int32_t, EventRecord*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetViewRect(uint32_t, int32_t, Rect*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetViewPort(uint32_t, int32_t, OpaqueGrafPtr*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetViewOrigin(uint32_t, int32_t, Point) {
    return kDAENoErr;
}

// The name is written as a length byte followed by the characters, with no terminator, and is cut
// to maximum. A maximum of 3 gives the byte 3 and "Oth", and a negative maximum gives an empty
// name. The buffer needs one byte more than the length written.
int32_t CProcessGroupInterface::GetManufacturerName(int32_t maximum, char* text) {
    static const char kOther[] = "Other";
    int32_t length = int32_t(sizeof kOther - 1);
    if (length > maximum) length = maximum < 0 ? 0 : maximum;
    text[0] = char(length);
    std::memcpy(text + 1, kOther, size_t(length));
    return kDAENoErr;
}

int32_t CProcessGroupInterface::Routine25(uint32_t, int32_t* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::GetTypeName(uint32_t, int32_t, char* text) {
    return WriteEmpty(text);
}

// Stored unchecked for GetSampleRate.
int32_t CProcessGroupInterface::SetSampleRate(int32_t rate) {
    m_sampleRate = rate;
    return kDAENoErr;
}

int32_t CProcessGroupInterface::SetHostFlag(int32_t) {
    return kDAENoErr;
}

// Copies the two values for GetTimeCodeValue1 and GetTimeCodeValue2; info must not be null.
int32_t CProcessGroupInterface::SetTimeCodeInfo(SFicTimeCodeInfo* info) {
    m_timeCode1 = info->fValue1;
    m_timeCode2 = info->fValue2;
    return kDAENoErr;
}

int32_t CProcessGroupInterface::GroupHook18(int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::ActivateView(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::DeactivateView(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetTypeNumInputs(uint32_t, int32_t, int16_t* count) {
    return WriteZero(count);
}

// Every format slot is set to -100 before kDAEErrNoStemFormats is returned, so the array holds a
// known value even on this error.
int32_t CProcessGroupInterface::GetTypeStemFormats(uint32_t, int32_t,
                                                   SFicPlugInStemFormats* formats) {
    for (int32_t& format : formats->fFormat) format = -100;
    return kDAEErrNoStemFormats;
}

// The callback goes to SetHostCallbackProc, and SendHostMessage reads it back through
// GetHostCallbackProc for every message.
int32_t CProcessGroupInterface::SetHostCallback(HostCallbackProc callback) {
    SetHostCallbackProc(callback);
    return kDAENoErr;
}

int32_t CProcessGroupInterface::Routine15(uint32_t, int32_t, EventRecord*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine16() {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetTypeNumOutputs(uint32_t, int32_t, int16_t* count) {
    return WriteZero(count);
}
int32_t CProcessGroupInterface::Routine18() {
    return kDAENoErr;
}
// The instance output is left unwritten here, unlike the count queries, which zero theirs.
int32_t CProcessGroupInterface::CreateProcess(uint32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::DeleteProcess(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine144(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GroupHook31() {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetNumProcessTypes(int16_t* count) {
    return WriteZero(count);
}
int32_t CProcessGroupInterface::SetNumInputs(uint32_t, int32_t, int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetNumOutputs(uint32_t, int32_t, int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine79(uint32_t, int16_t* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::GroupHook36(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                            char* text) {
    return WriteEmpty(text);
}
// Unlike the neighbouring hooks, this one answers kDAEErrHookNotHandled.
int32_t CProcessGroupInterface::GroupHook37(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return kDAEErrHookNotHandled;
}
int32_t CProcessGroupInterface::IsInputConnected(uint32_t, int32_t, int32_t, unsigned char* out) {
    return WriteZero(out);
}
// Outputs are reported available, while the connection queries report inputs and outputs as
// unconnected.
int32_t CProcessGroupInterface::IsOutputAvailable(uint32_t, int32_t, int32_t, unsigned char* out) {
    *out = 1;
    return kDAENoErr;
}
int32_t CProcessGroupInterface::IsOutputConnected(uint32_t, int32_t, int32_t, unsigned char* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::ConnectInput(uint32_t, int32_t, int32_t, intptr_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::ConnectOutput(uint32_t, int32_t, int32_t, intptr_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::DisconnectInput(uint32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::DisconnectOutput(uint32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GroupHook45(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine35(int32_t* out, char**) {
    return WriteZero(out);
}

// The answer is 0 unless the selector is 21 with a positive value, which answers 1 and sets second
// to 27. In every other case second is left untouched, so the caller must initialise it.
int32_t CProcessGroupInterface::Routine136(int16_t selector, int32_t* answer, int32_t value,
                                           uint32_t* second) {
    *answer = 0;
    if (selector == 21 && value > 0) {
        *answer = 1;
        *second = 27;
    }
    return kDAENoErr;
}

// Both outputs are zeroed whatever process is named; the remaining arguments are not read.
int32_t CProcessGroupInterface::GetProcessHostLongs(int32_t* first, int32_t* second, uint32_t,
                                                    int32_t, int32_t) {
    *first = 0;
    *second = 0;
    return kDAENoErr;
}

int32_t CProcessGroupInterface::GetProcessHostLongs2(int32_t* first, int32_t* second, uint32_t,
                                                     int32_t, int32_t) {
    *first = 0;
    *second = 0;
    return kDAENoErr;
}

int32_t CProcessGroupInterface::HostCallback17(int32_t* first, int32_t* second, int32_t a,
                                               int32_t b, int32_t c, int32_t d) {
    *first = 0;
    *second = 0;
    // The outputs are set to 0 before the message goes out. A zero status from the engine's
    // Gestalt query together with a non-null answer selects the full form of the message.
    void* answer = nullptr;
    IHostEngine* engine = GetHostEngine();
    const bool full = engine != nullptr && engine->FicGestalt(FourCharCode("fshw"), &answer) == 0 &&
                      answer != nullptr;
    void* hostData = m_hostData;
    // The full form goes as selector 17 and the short form as selector 10. Both use a 20-byte
    // block kept unpurgeable, with the two output addresses and the host data at offsets 0, 4 and
    // 8.
    return SendHostMessage(full ? 17 : 10, 20, true, [&](char* block) {
        Put32(block, 0, Pointer32(first));
        Put32(block, 4, Pointer32(second));
        Put32(block, 8, Pointer32(hostData));
        if (full) {
            // The four 16-bit values go in reverse order, d at offset 12 and a at 18; in the short
            // form these bytes stay zero.
            Put16(block, 12, d);
            Put16(block, 14, c);
            Put16(block, 16, b);
            Put16(block, 18, a);
        }
    });
}

// Twelve bytes: the two values, then the host data pointer set by SetHostData.
int32_t CProcessGroupInterface::HostCallback11(int32_t a, int32_t b) {
    void* hostData = m_hostData;
    return SendHostMessage(11, 12, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, uint32_t(b));
        Put32(block, 8, Pointer32(hostData));
    });
}

// Sixteen bytes: three values, then the low 32 bits of the pointer at offset 12.
int32_t CProcessGroupInterface::HostCallback12(int32_t a, int32_t b, int32_t c, void* pointer) {
    return SendHostMessage(12, 16, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, uint32_t(b));
        Put32(block, 8, uint32_t(c));
        Put32(block, 12, Pointer32(pointer));
    });
}

// The block is 16 bytes but only the first 8 are filled, so the last 8 go out as zero.
int32_t CProcessGroupInterface::HostCallback14(int32_t a, int32_t b) {
    return SendHostMessage(14, 16, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, uint32_t(b));
    });
}

// Only 12 of the 16 bytes are filled, and the last slot goes out as zero.
int32_t CProcessGroupInterface::HostCallback19(int32_t a, int32_t b, int32_t c) {
    return SendHostMessage(19, 16, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, uint32_t(b));
        Put32(block, 8, uint32_t(c));
    });
}

// The same layout as message 14: two values in a 16-byte block, with the rest zero.
int32_t CProcessGroupInterface::HostCallback20(int32_t a, int32_t b) {
    return SendHostMessage(20, 16, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, uint32_t(b));
    });
}

// The smallest message: a value and the pointer in 8 bytes.
int32_t CProcessGroupInterface::HostCallback15(int32_t a, void* pointer) {
    return SendHostMessage(15, 8, false, [&](char* block) {
        Put32(block, 0, uint32_t(a));
        Put32(block, 4, Pointer32(pointer));
    });
}

// The base group has no controls: counts, indexes, steps and values answer zero and names answer
// empty text.
int32_t CProcessGroupInterface::GetNumControls(uint32_t, int32_t, int16_t* count) {
    return WriteZero(count);
}
int32_t CProcessGroupInterface::GetMasterBypassControl(uint32_t, int32_t, int32_t* index) {
    return WriteZero(index);
}
int32_t CProcessGroupInterface::IsControlAutomatable(uint32_t, int32_t, int32_t, int16_t* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::GetControlNumSteps(uint32_t, int32_t, int32_t, int32_t* steps) {
    return WriteZero(steps);
}
int32_t CProcessGroupInterface::GetControlName(uint32_t, int32_t, int32_t, char* text) {
    return WriteEmpty(text);
}
int32_t CProcessGroupInterface::GetControlNameOfLength(uint32_t, int32_t, int32_t, char* text,
                                                       int32_t, uint32_t, int16_t*) {
    return WriteEmpty(text);
}
int32_t CProcessGroupInterface::GetControlValue(uint32_t, int32_t, int32_t, int32_t* value) {
    return WriteZero(value);
}
int32_t CProcessGroupInterface::SetControlValue(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine49(uint32_t, int32_t, int32_t, SFicAutoTimeRampData*) {
    return kDAENoErr;
}
// Both automation queries answer null, which CallRoutine73 and CallRoutine74 pass through as their
// results.
SFicTDMAutoElem** CProcessGroupInterface::Routine73(uint32_t, int32_t, int32_t) {
    return nullptr;
}
void* CProcessGroupInterface::Routine74(uint32_t, int32_t, int32_t) {
    return nullptr;
}
int32_t CProcessGroupInterface::GetResourceUnitCount(uint32_t, int32_t, uint32_t, int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetResourceUnitValue(uint32_t, int32_t, uint32_t, int16_t, int16_t,
                                                     int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::HasResourceEntry(uint32_t, int32_t, uint32_t, int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine166(uint32_t, int32_t, char*, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine167(uint32_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetGroupKind() {
    return 0;
}
int32_t CProcessGroupInterface::SetBypass(uint32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::IsBypassed(uint32_t, int32_t, int32_t, unsigned char* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::Routine50(uint32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine52(uint32_t, int32_t, int32_t, unsigned char* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::Routine133(uint32_t, int32_t, uint32_t, uint32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine134(uint32_t, int32_t, uint32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetMasterBypassForTypeFlags(uint32_t, int32_t, uint32_t,
                                                            uint32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetNumMeters(uint32_t, int32_t, int32_t* count) {
    return WriteZero(count);
}
int32_t CProcessGroupInterface::GetMeterValue(uint32_t, int32_t, int32_t, int32_t* value) {
    return WriteZero(value);
}
int32_t CProcessGroupInterface::Routine55(uint32_t, int32_t, int32_t, char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetMeterOrientation(uint32_t, int32_t, int32_t,
                                                    EMeterOrientation* out) {
    *out = EMeterOrientation(0);
    return kDAENoErr;
}
int32_t CProcessGroupInterface::CountMetersOfType(uint32_t, int32_t, EMeterType, int32_t* count) {
    return WriteZero(count);
}
int32_t CProcessGroupInterface::GetMeterIndexOfType(uint32_t, int32_t, EMeterType, int32_t,
                                                    int32_t* index) {
    return WriteZero(index);
}
int32_t CProcessGroupInterface::GetClipState(uint32_t, int32_t, unsigned char* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::ClearClips(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine160(uint32_t, int32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine161(uint32_t, int32_t, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine162(uint32_t, int32_t, int32_t, void*, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine163(uint32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine164(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
// The chunk routines answer success but write nothing into their outputs, which keep what the
// caller passed in.
int32_t CProcessGroupInterface::GetNumChunks(uint32_t, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetChunkIDByIndex(uint32_t, int32_t, int32_t, uint32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetChunkName(uint32_t, int32_t, uint32_t, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetChunkSize(uint32_t, int32_t, uint32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetChunk(uint32_t, int32_t, uint32_t, SFicPlugInChunk*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetChunk(uint32_t, int32_t, uint32_t, SFicPlugInChunk*) {
    return kDAENoErr;
}
// equal is cleared before the error is returned, so the chunk reads as different even when the
// status goes unchecked.
int32_t CProcessGroupInterface::CompareActiveChunk(uint32_t, int32_t, SFicPlugInChunk*,
                                                   unsigned char* equal) {
    *equal = 0;
    return kDAEErrUnsupportedSelector;
}
int32_t CProcessGroupInterface::Routine165(uint32_t, int32_t, char*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine171(uint32_t, int32_t, void*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetChangeCount(uint32_t, int32_t, int32_t*) {
    return kDAENoErr;
}
// Neither spec routine matches any spec; both answer kDAEErrUnknownPlugIn.
int32_t CProcessGroupInterface::ResolvePlugInSpec(SFicPlugInSpec*, int32_t, int32_t) {
    return kDAEErrUnknownPlugIn;
}
int32_t CProcessGroupInterface::MatchPlugInSpec(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t,
                                                int32_t) {
    return kDAEErrUnknownPlugIn;
}
int32_t CProcessGroupInterface::Routine69(unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine71(uint32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine70(unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine72(unsigned char) {
    return kDAENoErr;
}
// GroupGetDSPCodeInfo reaches this routine through the global group.
int32_t CProcessGroupInterface::GetDSPCodeInfo(void*, int16_t, void*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetAuxShort(uint32_t, int32_t, int16_t* out) {
    return WriteZero(out);
}
int32_t CProcessGroupInterface::GetAuxLong(uint32_t, int32_t, int32_t* out) {
    return WriteZero(out);
}
// From here through RenderAudio every routine answers kDAEErrNotImplemented and leaves its outputs
// unwritten.
int32_t CProcessGroupInterface::MarkProcessTypesAvailable(int32_t) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetTypeKind(uint32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::IsSelectorSupported(uint32_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetStringForKey(uint32_t, int32_t, int32_t, unsigned char*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetDefaultFormat(uint32_t, int32_t, int16_t, int16_t, char*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::CheckFormat(uint32_t, int32_t, int16_t, int16_t, char*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine96(uint32_t, int32_t, int16_t, int16_t, int16_t, int16_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine97(uint32_t, int32_t, int16_t, int16_t, int16_t, int16_t,
                                          char*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::CopyInputInfoToOutputs(uint32_t, int32_t) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine102(uint32_t, int32_t, int32_t, int32_t) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine103(uint32_t, int32_t, int16_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::RenderAudioAux(uint32_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::RenderAudio(uint32_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::AddToControlValue(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetControlFlags(uint32_t, int32_t, int32_t, int32_t* flags) {
    return WriteZero(flags);
}
int32_t CProcessGroupInterface::GetBaseNameID(uint32_t, int32_t, void** id) {
    *id = nullptr;
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetControlNameID(uint32_t, int32_t, int32_t, void** id) {
    *id = nullptr;
    return kDAENoErr;
}
// The only control query that answers 1 instead of zero, so every control reads as continuous.
int32_t CProcessGroupInterface::IsControlContinuous(uint32_t, int32_t, int32_t, int32_t* out) {
    *out = 1;
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetControlTypeCode(uint32_t, int32_t, int32_t, int32_t* code) {
    return WriteZero(code);
}
int32_t CProcessGroupInterface::GetControlValueString(uint32_t, int32_t, int32_t, int32_t,
                                                      char* text, int32_t) {
    return WriteEmpty(text);
}
// Highlighting is reported off, with colour 0.
int32_t CProcessGroupInterface::GetControlHighlightInfo(uint32_t, int32_t, int32_t, int16_t* on,
                                                        int16_t* colour) {
    *on = 0;
    *colour = 0;
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetControlHighlightInfo(uint32_t, int32_t, int32_t, int16_t,
                                                        int16_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::UpdateControlValue(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::AddToControlValueDirect(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetControlIndexFromPoint(uint32_t, int32_t, Point, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetControlDefaultValue(uint32_t, int32_t, int32_t, int32_t* value) {
    return WriteZero(value);
}
// Answers kDAEErrNoControlValueInfo without writing the output.
int32_t CProcessGroupInterface::GetControlValueInfo(uint32_t, int32_t, int32_t, int32_t, int32_t,
                                                    int32_t*) {
    return kDAEErrNoControlValueInfo;
}
int32_t CProcessGroupInterface::Routine59(uint32_t, int32_t, int32_t, int32_t, int16_t*) {
    return kDAENoErr;
}

// Only the value is kept; the first argument is not read.
int32_t CProcessGroupInterface::SetHostValue(int32_t, int32_t value) {
    m_hostValue = value;
    return kDAENoErr;
}

int32_t CProcessGroupInterface::Routine123(uint32_t, int32_t, int32_t, SASPRegion*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine124(uint32_t, int32_t, int32_t, SASPRegion*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::SetPassValue(uint32_t, int32_t, int32_t) {
    return kDAENoErr;
}
// In the base, Lock and Unlock answer 0 and TryLock always answers false, so YieldLock finds
// nothing held and skips the relock loop.
int32_t CProcessGroupInterface::Lock() {
    return 0;
}
bool CProcessGroupInterface::TryLock() {
    return false;
}
int32_t CProcessGroupInterface::Unlock() {
    return 0;
}

// Takes one more hold and releases it, treating Unlock's answer as the number of holds still
// taken. The first loop releases until Unlock answers 0 or less, the toolbox wait runs while
// nothing is held, and then as many Lock calls as were held restore them. The status is that of
// the last Lock, or kDAENoErr when nothing was held. Example: if Unlock answers 2 after the first
// pair and then 1 and 0, the first loop unlocks twice more and the final loop locks twice.
int32_t CProcessGroupInterface::YieldLock() {
    Lock();
    const int32_t held = Unlock();
    int32_t depth = held;
    while (depth > 0) depth = Unlock();
    // Without a toolbox the holds are still released and taken again, just with no wait between.
    IHostToolbox* toolbox = GetHostToolbox();
    if (toolbox != nullptr) {
        int32_t out = 0;
        toolbox->Wait(0, &out);
    }
    int32_t status = kDAENoErr;
    for (int32_t i = 0; i < held; ++i) status = Lock();
    return status;
}

// Forwards to the same free function the constructor calls.
void CProcessGroupInterface::SetInterfaceVersion(int32_t version) {
    ::SetInterfaceVersion(version);
}

int32_t CProcessGroupInterface::SetPlugInSpec(uint32_t, int32_t, SFicPlugInSpec*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::GetPlugInSpec(uint32_t, int32_t, SFicPlugInSpec*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine141(uint32_t, int32_t, SFicPlugInSpec*, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine142(uint32_t, int32_t, SFicPlugInSpec*, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine143(uint32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine151(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine152(uint32_t, int32_t, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine153(uint32_t, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine154(uint32_t, int32_t, int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine155(uint32_t, int32_t, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcessGroupInterface::Routine157(uint32_t, int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
// From here through Routine173 every routine answers kDAEErrNotImplemented.
int32_t CProcessGroupInterface::GetNumStems(uint32_t, int32_t, int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::GetStemInfo(uint32_t, int32_t, int32_t, SFicPlugInStemInfo*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine168(uint32_t, int32_t, void*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine169(uint32_t, int32_t, SFileList*, SFileList*) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine170(uint32_t, int32_t, SFileList*, SFileList*,
                                           unsigned char) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine173(uint32_t, int32_t) {
    return kDAEErrNotImplemented;
}
int32_t CProcessGroupInterface::Routine172(uint32_t, int32_t, IACFUnknown** out) {
    *out = nullptr;
    return kDAENoErr;
}
// These getters answer what SetTimeCodeInfo and SetSampleRate last stored.
int32_t CProcessGroupInterface::GetTimeCodeValue1() {
    return m_timeCode1;
}
int32_t CProcessGroupInterface::GetTimeCodeValue2() {
    return m_timeCode2;
}
int32_t CProcessGroupInterface::GetSampleRate() {
    return m_sampleRate;
}

// The pointer is only stored; messages 17 and 11 copy its low 32 bits into their blocks.
int32_t CProcessGroupInterface::SetHostData(void* data) {
    m_hostData = data;
    return kDAENoErr;
}

// The Call wrappers unpack a specifier's key, instance and further fields into the separate
// arguments of the routine they forward to. The specifier must not be null, and the routine's
// status is returned unchanged.
int32_t CProcessGroupInterface::CallGetControlValueString(SControlSpecifier* control, int32_t value,
                                                          char* text, int32_t length) {
    return GetControlValueString(control->key, control->inst, control->index, value, text, length);
}

int32_t CProcessGroupInterface::CallGetResourceUnitValue(SProcessSpecifier* process, uint32_t type,
                                                         int16_t a, int16_t b, int16_t c) {
    return GetResourceUnitValue(process->key, process->inst, type, a, b, c);
}

int32_t CProcessGroupInterface::CallGetControlNameOfLength(SControlSpecifier* control, char* text,
                                                           int32_t length, uint32_t nameKey,
                                                           int16_t* out) {
    return GetControlNameOfLength(control->key, control->inst, control->index, text, length,
                                  nameKey, out);
}

int32_t CProcessGroupInterface::CallRoutine96(SParamSpecifier* param, int16_t* out) {
    return Routine96(param->key, param->inst, param->value1, param->value2, param->value3, out);
}

int32_t CProcessGroupInterface::CallRoutine97(SParamSpecifier* param, int16_t value, char* text) {
    return Routine97(param->key, param->inst, param->value1, param->value2, param->value3, value,
                     text);
}

int32_t CProcessGroupInterface::CallMatchPlugInSpec(SFicPlugInSpec* spec, int32_t a,
                                                    SStemSpecifier* first, SStemSpecifier* second) {
    // Each stem specifier supplies two arguments, first then second.
    return MatchPlugInSpec(spec, a, first->first, first->second, second->first, second->second);
}

// The status from SetHostCallback is dropped, and this always answers kDAENoErr.
int32_t CProcessGroupInterface::CallSetHostCallback(HostCallbackProc callback) {
    SetHostCallback(callback);
    return kDAENoErr;
}

// The routine's answer, null in the base, is written through result, and the call reports success.
int32_t CProcessGroupInterface::CallRoutine73(uint32_t key, int32_t inst, int32_t value,
                                              SFicTDMAutoElem*** result) {
    *result = Routine73(key, inst, value);
    return kDAENoErr;
}

int32_t CProcessGroupInterface::CallRoutine74(uint32_t key, int32_t inst, int32_t value,
                                              void** result) {
    *result = Routine74(key, inst, value);
    return kDAENoErr;
}

// Without a group the query answers kDAEErrNoGroupForQuery instead of dereferencing null;
// otherwise the group's own GetDSPCodeInfo decides the result.
int32_t GroupGetDSPCodeInfo(void* dspRecord, int16_t kind, void* out) {
    if (gProcessGroup == nullptr) return kDAEErrNoGroupForQuery;
    return gProcessGroup->GetDSPCodeInfo(dspRecord, kind, out);
}
