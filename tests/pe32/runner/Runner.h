// A PE32 runner of the tests' own: loads 32-bit Windows DLLs into this 32-bit Linux process (run
// under qemu-i386), binds their imports to the runner's own Windows and C-runtime functions (or to
// further DLLs found in its search folders), runs their TLS callbacks and DllMain, and calls their
// exports as a 32-bit Windows host would: with the caller's stack aligned to 4 bytes only and the
// x87 unit in the Windows start-up state.
//
// An import nobody implements is bound to a stub; when the DLL calls it, the outermost Call
// returns by throwing UnimplementedImport, which names the function.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace pe32 {

// A module handle as the DLLs see it (its base address); 0 for none.
using Handle = uint32_t;

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct UnimplementedImport : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A checked call whose callee took its arguments off the stack other than its convention says.
struct ConventionMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- Paths ----------------------------------------------------------------------------------
// Windows paths name Linux files through drive letters (Z: is "/" until mapped otherwise).
void MapDrive(char letter, const std::string& linuxFolder);
std::string ToLinuxPath(const std::string& windowsPath);
std::string ToWindowsPath(const std::string& linuxPath);
// Folders (Linux paths) searched, in order, for a DLL named without a folder after the loading
// module's own folder.
void AddSearchFolder(const std::string& linuxFolder);

// --- Modules --------------------------------------------------------------------------------
// Loads a DLL (Windows or Linux path, or a bare name looked up like an import) as LoadLibraryA
// does: reference counted, DllMain attached on the first load. Throws LoadError with the reason.
// A program (EXE) is mapped and bound the same way, but its entry point is left to the caller.
Handle Load(const std::string& path);
// Loads at another base than the DLL's preferred one (its relocations applied).
Handle LoadRelocated(const std::string& path);
// FreeLibrary: DllMain detached and the image unmapped on the last free.
void Free(Handle module);
// An export's address by name or by ordinal; 0 when there is none.
uint32_t Export(Handle module, const std::string& name);
uint32_t Export(Handle module, uint16_t ordinal);
// The entry point's address (DllMain, or a program's start-up), 0 for none.
uint32_t EntryPoint(Handle module);
// The preferred base written in the DLL's headers, and how many times it is loaded (0: not).
uint32_t PreferredBase(Handle module);
int References(Handle module);
// The handle of a loaded DLL by file name (GetModuleHandleA), 0 when it is not loaded.
Handle Loaded(const std::string& name);

// --- Calls ----------------------------------------------------------------------------------
// An argument word: integers and pointers as they are, floats by their bits.
inline uint32_t Arg(float value) {
    uint32_t bits;
    __builtin_memcpy(&bits, &value, sizeof bits);
    return bits;
}
template <typename T>
uint32_t Arg(T* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
inline uint32_t Arg(int32_t value) {
    return static_cast<uint32_t>(value);
}
inline uint32_t Arg(uint32_t value) {
    return value;
}

// Calls a function of a DLL (cdecl or stdcall alike: the stack is restored after the call) with
// its arguments pushed as 32-bit words, the stack at the call misaligned from 16 by `misalign`
// (4 or 8). Call answers EDX:EAX (an integer, pointer or 8-byte structure); CallFloat answers
// ST(0) (a float or double result).
uint64_t Call(uint32_t function, std::initializer_list<uint32_t> args, int misalign = 4);
double CallFloat(uint32_t function, std::initializer_list<uint32_t> args, int misalign = 4);
uint64_t CallWords(uint32_t function, const uint32_t* args, int count, int misalign = 4);

// The same, checking that the callee takes its arguments off the stack as its convention has it
// (a C function none of them, a standard call function all): a mismatch passes unnoticed where the
// caller restores its stack, as Call does, and crashes a 32-bit host. Throws ConventionMismatch
// naming `what`.
enum class Convention { kC, kStandard };
uint64_t CallChecked(const char* what, uint32_t function, std::initializer_list<uint32_t> args,
                     Convention convention, int misalign = 4);
double CallFloatChecked(const char* what, uint32_t function, std::initializer_list<uint32_t> args,
                        Convention convention, int misalign = 4);

// Calls a member function as mingw's i686 C++ calls it (thiscall): the object `self` in ECX, the
// arguments pushed, the callee pops them (checked as above). Answers EDX:EAX (a bool is in the
// low byte).
uint64_t CallMember(uint32_t function, uint32_t self, std::initializer_list<uint32_t> args,
                    int misalign = 4);
// The function in slot `slot` of an object's virtual table (the table pointer at its start).
uint32_t VirtualFunction(uint32_t self, int slot);

// --- Programs -------------------------------------------------------------------------------
// Runs a program (EXE) mapped by Load through its entry point, the C runtime's start-up, as
// Windows starts a process: GetCommandLineW and the runtime's argument functions answer
// `commandLine` (UTF-8; the program's own path first, as Windows passes it). The run ends when
// the program calls exit or ExitProcess (its atexit functions run first) or its entry point
// returns; answers the exit code.
uint32_t RunProgram(Handle program, const std::string& commandLine);

// --- Implementations ------------------------------------------------------------------------
// Registers `function` (the runner's own, with the DLL's calling convention, e.g.
// PE32_WINAPI or PE32_CDECL from Implementation.h) as what DLL `dll` exports under `name` or
// `ordinal`. A DLL with registered functions is the runner's: imports of it bind to them, and a
// name it does not register binds to the failing stub. Registering replaces an earlier entry.
void Implement(const std::string& dll, const std::string& name, const void* function);
void Implement(const std::string& dll, uint16_t ordinal, const void* function);
// Forgets what a test registered for `dll`: the runner's own DLLs keep their own functions, a
// test's stand-in DLL is gone. Modules loaded earlier keep their bindings.
void Unimplement(const std::string& dll);

// --- Registry -------------------------------------------------------------------------------
// Values answered by RegOpenKeyEx / RegQueryValueEx. Roots are the predefined keys'
// values (0x80000001 HKEY_CURRENT_USER, 0x80000002 HKEY_LOCAL_MACHINE); key paths are matched
// without regard to case and with backslashes.
constexpr uint32_t kCurrentUser = 0x80000001u;
constexpr uint32_t kLocalMachine = 0x80000002u;
constexpr uint32_t kTypeString = 1;  // REG_SZ
void SetRegistryString(uint32_t root, const std::string& key, const std::string& name,
                       const std::string& value);
void SetRegistryValue(uint32_t root, const std::string& key, const std::string& name, uint32_t type,
                      const std::string& bytes);
void DeleteRegistryKey(uint32_t root, const std::string& key);  // the key and its values
void ClearRegistry();

// --- C runtime ------------------------------------------------------------------------------
// msvcrt's rand state: srand(seed) as a DLL calling srand would.
void SeedRand(uint32_t seed);

}  // namespace pe32
