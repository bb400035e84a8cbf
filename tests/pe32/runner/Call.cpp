// Calls into the DLLs: through the misaligning trampoline, with the x87 control word of a Windows
// thread (53-bit precision) while the DLL runs; an unimplemented import called anywhere below
// ends the outermost call.
#include <csetjmp>
#include <string>
#include <vector>

#include "Implementation.h"

// The trampoline (Trampoline.S): `self` goes to ECX, and `removed` receives the bytes of
// arguments the callee took off the stack.
extern "C" uint64_t pe32_call(uint32_t function, uint32_t self, const uint32_t* args, int count,
                              int misalign, uint32_t* removed);
extern "C" double pe32_call_float(uint32_t function, uint32_t self, const uint32_t* args, int count,
                                  int misalign, uint32_t* removed);

namespace pe32 {
namespace {

constexpr uint16_t kWindowsControlWord = 0x27f;

std::vector<jmp_buf*>& Frames() {
    static std::vector<jmp_buf*> frames;
    return frames;
}
std::string& Unimplemented() {
    static std::string name;
    return name;
}
// How the outermost call was left by a jump: a failing import, or the program's end.
constexpr int kFailed = 1;
constexpr int kEnded = 2;
uint32_t& EndCode() {
    static uint32_t code = 0;
    return code;
}

uint16_t ControlWord() {
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
void SetControlWord(uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

template <typename Result, typename Function>
Result Enter(Function function) {
    jmp_buf here;
    const uint16_t saved = ControlWord();
    Frames().push_back(&here);
    if (const int how = setjmp(here)) {
        Frames().clear();
        SetControlWord(saved);
        if (how == kEnded) throw ProgramEnded{EndCode()};
        throw UnimplementedImport(Unimplemented());
    }
    SetControlWord(kWindowsControlWord);
    const Result result = function();
    SetControlWord(saved);
    Frames().pop_back();
    return result;
}

}  // namespace

void FailCall(const std::string& message) {
    Unimplemented() = message;
    if (Frames().empty()) std::abort();
    std::longjmp(*Frames().front(), kFailed);
}

void EndProgram(uint32_t code) {
    if (!ProgramRunning()) FailCall("the process ended (exit code " + std::to_string(code) + ")");
    EndCode() = code;
    if (Frames().empty()) std::abort();
    std::longjmp(*Frames().front(), kEnded);
}

void ThrowUnimplemented(const char* name) {
    FailCall(std::string("unimplemented import called: ") + name);
}

namespace {

// A call through the trampoline; `popped` says whether the callee must take its arguments off
// the stack, `what` names it when it does not do as its convention says (null: unchecked).
template <typename Result, typename Trampoline>
Result Invoke(Trampoline trampoline, const char* what, bool popped, uint32_t function,
              uint32_t self, const uint32_t* args, int count, int misalign) {
    uint32_t removed = 0;
    const Result result =
        Enter<Result>([&] { return trampoline(function, self, args, count, misalign, &removed); });
    const uint32_t expected = popped ? 4 * static_cast<uint32_t>(count) : 0;
    if (what != nullptr && removed != expected)
        throw ConventionMismatch(std::string(what) + " took " + std::to_string(removed) +
                                 " bytes of arguments off the stack, not " +
                                 std::to_string(expected));
    return result;
}

int Count(std::initializer_list<uint32_t> args) {
    return static_cast<int>(args.size());
}

}  // namespace

uint64_t CallWords(uint32_t function, const uint32_t* args, int count, int misalign) {
    return Invoke<uint64_t>(pe32_call, nullptr, false, function, 0, args, count, misalign);
}

uint64_t Call(uint32_t function, std::initializer_list<uint32_t> args, int misalign) {
    return CallWords(function, args.begin(), Count(args), misalign);
}

double CallFloat(uint32_t function, std::initializer_list<uint32_t> args, int misalign) {
    return Invoke<double>(pe32_call_float, nullptr, false, function, 0, args.begin(), Count(args),
                          misalign);
}

uint64_t CallChecked(const char* what, uint32_t function, std::initializer_list<uint32_t> args,
                     Convention convention, int misalign) {
    return Invoke<uint64_t>(pe32_call, what, convention == Convention::kStandard, function, 0,
                            args.begin(), Count(args), misalign);
}

double CallFloatChecked(const char* what, uint32_t function, std::initializer_list<uint32_t> args,
                        Convention convention, int misalign) {
    return Invoke<double>(pe32_call_float, what, convention == Convention::kStandard, function, 0,
                          args.begin(), Count(args), misalign);
}

uint64_t CallMember(uint32_t function, uint32_t self, std::initializer_list<uint32_t> args,
                    int misalign) {
    return Invoke<uint64_t>(pe32_call, "a member function", true, function, self, args.begin(),
                            Count(args), misalign);
}

uint32_t VirtualFunction(uint32_t self, int slot) {
    const uint32_t* object = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(self));
    const uint32_t* table = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(object[0]));
    return table[slot];
}

}  // namespace pe32

extern "C" PE32_CDECL void pe32_unimplemented(const char* name) {
    pe32::ThrowUnimplemented(name);
}
