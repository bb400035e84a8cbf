// What the runner's own implementations of Windows and C-runtime functions share: the calling
// conventions (the DLLs call them with the stack aligned to 4 bytes only, so each realigns its own
// frame), UTF-16 texts, the last-error value and the module table's services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runner.h"

#define PE32_WINAPI __attribute__((stdcall, force_align_arg_pointer))
#define PE32_CDECL __attribute__((cdecl, force_align_arg_pointer))

namespace pe32 {

using char16 = uint16_t;  // Windows' wchar_t

std::string Narrow(const char16* text);  // UTF-16 to UTF-8 (null: empty)
std::u16string Wide(const std::string& text);
size_t WideLength(const char16* text);

uint32_t& LastError();

// Registers the runner's own DLLs; called once before the first load.
void RegisterKernel32();
void RegisterMsvcrt();
void RegisterAdvapi32();
void RegisterUser32();
void RegisterGdi32();

// Points %fs at a Windows environment block for this thread (once).
void SetUpThreadBlock();

// Module services for kernel32 (LoadLibrary, GetModuleHandle, ...): they answer 0 / false and set
// the last error instead of throwing.
Handle LoadForDll(const std::string& windowsPathOrName);
bool FreeForDll(Handle module);
Handle HandleOfName(const std::string& name);  // "" for the host program
uint32_t ProcAddress(Handle module, const char* nameOrOrdinal);
std::string WindowsFileName(Handle module);  // "" when unknown

// A resource of a loaded DLL by type and integer id (its first language); false when absent.
bool FindResourceData(Handle module, uint32_t type, uint32_t id, const uint8_t** data,
                      uint32_t* size);

// GDI objects of the runner's own (GDI32.cpp): handles the toolkit creates, selects and deletes;
// bitmaps keep their size and pixels, nothing is drawn.
struct GdiObject {
    enum Kind { Bitmap, Brush, Font, Dc };
    explicit GdiObject(Kind k) : kind(k) {}
    Kind kind;
    int32_t width = 0, height = 0, bitsPerPixel = 0;
    std::vector<uint8_t> bits;
    uint32_t colour = 0;
};
uint32_t NewGdiObject(GdiObject object);

// Ends the outermost Call with UnimplementedImport(message): a DLL called abort() or the like.
[[noreturn]] void FailCall(const std::string& message);

// The program RunProgram runs: whether one runs, its command line (UTF-16, stable while it runs)
// and the end of its run with an exit code (exit, ExitProcess).
bool ProgramRunning();
struct ProgramEnded {  // thrown by the outermost Call when the program ended
    uint32_t code;
};
const char16* ProgramCommandLine();
[[noreturn]] void EndProgram(uint32_t code);

// Registers a table of one DLL's functions.
struct Entry {
    const char* name;
    const void* function;
};
template <size_t N>
void ImplementAll(const char* dll, const Entry (&entries)[N]) {
    for (const Entry& e : entries) Implement(dll, e.name, e.function);
}

}  // namespace pe32
