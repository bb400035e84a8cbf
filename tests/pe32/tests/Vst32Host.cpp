#include "Vst32Host.h"

#include <cstring>

#include "Implementation.h"

namespace {

// Every call of the VST interface is a C call: the caller takes the arguments off the stack.
constexpr pe32::Convention kC = pe32::Convention::kC;

struct StandIn {
    AEffect record;  // first: the test's AEffect* is the StandIn*
    AEffect* real;
};

// Precondition: e is the record of a StandIn made by Open; any other AEffect* is read as one
// anyway.
AEffect* RealOf(AEffect* e) {
    return reinterpret_cast<StandIn*>(e)->real;
}
// Keeps only the low 32 bits, the width of an address the i686 library can take.
uint32_t Address(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}
uint32_t Address(AEffectDispatcherProc p) {
    return Address(reinterpret_cast<const void*>(p));
}
uint32_t Address(AEffectProcessProc p) {
    return Address(reinterpret_cast<const void*>(p));
}

// The library's fields (counts, flags, delay...) copied over the stand-in's, its calls kept.
void Follow(AEffect* e) {
    AEffect& mine = reinterpret_cast<StandIn*>(e)->record;
    const AEffect saved = mine;
    mine = *RealOf(e);
    mine.dispatcher = saved.dispatcher;
    mine.process = saved.process;
    mine.processReplacing = saved.processReplacing;
    mine.setParameter = saved.setParameter;
    mine.getParameter = saved.getParameter;
    mine.processDoubleReplacing = nullptr;
}

VstIntPtr Dispatcher(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                     float opt) {
    AEffect* real = RealOf(e);
    // value is narrowed to 32 bits because the library's VstIntPtr is one word wide.
    const VstIntPtr result = static_cast<VstIntPtr>(
        pe32::CallChecked("dispatcher", Address(real->dispatcher),
                          {pe32::Arg(real), pe32::Arg(opcode), pe32::Arg(index),
                           pe32::Arg(static_cast<int32_t>(value)), pe32::Arg(ptr), pe32::Arg(opt)},
                          kC));
    if (opcode != effClose) Follow(e);  // effClose frees the library's record
    return result;
}

void Replacing(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    AEffect* real = RealOf(e);
    pe32::CallChecked("processReplacing", Address(real->processReplacing),
                      {pe32::Arg(real), pe32::Arg(inputs), pe32::Arg(outputs), pe32::Arg(frames)},
                      kC, 8);
}

void Accumulating(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    AEffect* real = RealOf(e);
    pe32::CallChecked("process", Address(real->process),
                      {pe32::Arg(real), pe32::Arg(inputs), pe32::Arg(outputs), pe32::Arg(frames)},
                      kC);
}

void SetParameter(AEffect* e, VstInt32 index, float value) {
    AEffect* real = RealOf(e);
    pe32::CallChecked("setParameter", Address(reinterpret_cast<const void*>(real->setParameter)),
                      {pe32::Arg(real), pe32::Arg(index), pe32::Arg(value)}, kC);
}

float GetParameter(AEffect* e, VstInt32 index) {
    AEffect* real = RealOf(e);
    // The float answer comes back through CallFloatChecked rather than as an integer word.
    return static_cast<float>(pe32::CallFloatChecked(
        "getParameter", Address(reinterpret_cast<const void*>(real->getParameter)),
        {pe32::Arg(real), pe32::Arg(index)}, kC));
}

// The host callback as the library calls it: cdecl, entered with the stack aligned to 4 only.
PE32_CDECL VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // Only version, sample rate and block size get answers (2300, 48000 Hz, 512 frames); every
    // other request answers 0.
    switch (opcode) {
        case audioMasterVersion:
            return 2300;
        case audioMasterGetSampleRate:
            return 48000;
        case audioMasterGetBlockSize:
            return 512;
        default:
            return 0;
    }
}

}  // namespace

Vst32Library::Vst32Library(const std::string& path)
    : m_module(pe32::Load(path)), m_main(pe32::Export(m_module, "main")) {}

Vst32Library::~Vst32Library() {
    pe32::Free(m_module);
}

AEffect* Vst32Library::Open() {
    // m_main is 0 when the library exports no "main"; Open then refuses without calling anything.
    if (!m_main) return nullptr;
    AEffect* real = reinterpret_cast<AEffect*>(static_cast<uintptr_t>(pe32::CallChecked(
        "main", m_main, {Address(reinterpret_cast<const void*>(&HostCallback))}, kC)));
    // A null answer or a wrong magic refuses before anything is allocated, so nothing needs
    // freeing.
    if (!real || real->magic != kEffectMagic) return nullptr;
    StandIn* standIn = new StandIn{*real, real};
    standIn->record.dispatcher = &Dispatcher;
    standIn->record.process = &Accumulating;
    standIn->record.processReplacing = &Replacing;
    standIn->record.setParameter = &SetParameter;
    standIn->record.getParameter = &GetParameter;
    standIn->record.processDoubleReplacing = nullptr;
    AEffect* e = &standIn->record;
    Dispatch32(e, effOpen);
    return e;
}

AEffect* RealRecord(AEffect* standIn) {
    return RealOf(standIn);
}

VstIntPtr Dispatch32(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                     float opt) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

std::string TextOf32(AEffect* e, VstInt32 opcode, VstInt32 index) {
    // Zeroed, so a library that writes nothing yields an empty string; the result ends at the
    // first NUL.
    char text[256] = {};
    Dispatch32(e, opcode, index, 0, text);
    return text;
}

void Close32(AEffect* e) {
    Dispatch32(e, effMainsChanged, 0, 0);
    Dispatch32(e, effClose);
    // Deleted only after effClose, since Dispatcher still reads the StandIn during that call.
    delete reinterpret_cast<StandIn*>(e);
}
