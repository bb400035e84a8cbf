// The runner's self-test DLL: what the suite's libraries rely on, each behind one export.
#include <windows.h>
#include <emmintrin.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int NamedTriple(int value);   // pe32ordinals.dll by name
extern "C" int HiddenSquare(int value);  // pe32ordinals.dll by ordinal only

namespace {

HMODULE g_self;
char g_order[8];
int g_orderLength;
int* g_detachFlag;

// Absolute addresses in data: base relocations.
int g_values[4] = {3, 5, 7, 11};
int* const g_pointers[4] = {&g_values[0], &g_values[1], &g_values[2], &g_values[3]};

void NTAPI TlsCallback(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH && g_orderLength < 7) g_order[g_orderLength++] = 'T';
}

}  // namespace

extern "C" {
extern const IMAGE_TLS_DIRECTORY _tls_used;
__attribute__((section(".CRT$XLF"), used)) PIMAGE_TLS_CALLBACK pe32_tls_callback = TlsCallback;
__attribute__((used)) const void* pe32_tls_directory = &_tls_used;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_self = instance;
        if (g_orderLength < 7) g_order[g_orderLength++] = 'M';
    } else if (reason == DLL_PROCESS_DETACH && g_detachFlag) {
        *g_detachFlag = 1;
    }
    return TRUE;
}

extern "C" int __stdcall StdSubtract(int a, int b) {
    return a - b;
}
extern "C" int CdeclSubtract(int a, int b) {
    return a - b;
}

struct Pair {
    int first, second;
};
extern "C" Pair MakePair(int first, int second) {
    return {first, second};
}

extern "C" int SumThroughPointers() {
    int sum = 0;
    for (int* p : g_pointers) sum += *p;
    return sum;
}

extern "C" const char* AttachOrder() {
    return g_order;
}
extern "C" void WatchDetach(int* flag) {
    g_detachFlag = flag;
}
extern "C" int ImportedByName(int value) {
    return NamedTriple(value);
}
extern "C" int ImportedByOrdinal(int value) {
    return HiddenSquare(value);
}

// SSE through a 16-byte aligned local: faults unless the frame is realigned for a caller that
// keeps 4 bytes only. Answers the sum of the scaled values, and -1 if the local was misaligned.
extern "C" __attribute__((noinline)) float ScaleOnAlignedStack(const float* in, float gain) {
    alignas(16) volatile float lanes[4];
    const __m128 v = _mm_mul_ps(_mm_loadu_ps(in), _mm_set1_ps(gain));
    _mm_store_ps(const_cast<float*>(lanes), v);
    if (reinterpret_cast<uintptr_t>(lanes) & 15) return -1.0f;
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// The stack pointer at the caller's call instruction, modulo 16.
extern "C" __attribute__((naked)) unsigned CallerStackOffset() {
    __asm__("lea 4(%esp), %eax\n\tand $15, %eax\n\tret");
}

extern "C" int ThrowAndCatch(int value) {
    try {
        if (value > 0) throw std::runtime_error("thrown inside");
        return 0;
    } catch (const std::exception& e) {
        return static_cast<int>(std::strlen(e.what())) + value;
    }
}

extern "C" int CallUnimplemented() {
    return Beep(440, 1) ? 1 : 2;
}

extern "C" int FirstRandAfterSeed() {
    srand(1);
    return rand();
}

extern "C" double Log10Of(double value) {
    return std::log10(value);
}

extern "C" DWORD OwnFileName(char* buffer, DWORD size) {
    return GetModuleFileNameA(g_self, buffer, size);
}

extern "C" LONG ReadRegistryFolder(char* buffer, DWORD size) {
    HKEY key;
    LONG result =
        RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tidemar\\Runner Test", 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS) return result;
    DWORD type = 0;
    result =
        RegQueryValueExA(key, "Folder", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type != REG_SZ ? -1 : result;
}

// LoadLibraryA of a loaded DLL, the ordinal found through GetProcAddress, FreeLibrary.
extern "C" int LoadOrdinalsAgain(int value) {
    HMODULE module = LoadLibraryA("pe32ordinals.dll");
    if (!module) return -1;
    using Square = int (*)(int);
    Square square = reinterpret_cast<Square>(
        reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(7))));
    const int result = square ? square(value) : -2;
    FreeLibrary(module);
    return result;
}

extern "C" int LibgccLoaded() {
    return GetModuleHandleA("libgcc_s_dw2-1.dll") != nullptr;
}
