// KERNEL32.dll: modules, thread-local slots, critical sections, events and semaphores of one
// thread, time, memory queries, texts and files as far as the suite's DLLs and their runtimes use
// them.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

#include "Implementation.h"

namespace pe32 {

uint32_t& LastError() {
    // Each host thread has its own last-error value, starting at 0. GetLastError and SetLastError
    // read and write it, and the failing functions here set it.
    static thread_local uint32_t error = 0;
    return error;
}

// Encodes each UTF-16 unit on its own into one to three UTF-8 bytes, stopping at the first zero
// unit. For example, 0x00e9 gives 0xc3 0xa9. The two halves of a surrogate pair are not joined;
// each becomes its own three-byte sequence.
std::string Narrow(const char16* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) {
        const uint32_t c = *text;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Decodes UTF-8 into single UTF-16 units: "\xc3\xa9" gives 0xe9. Any lead byte that is not of the
// two-byte form is read as a three-byte sequence. A lead byte in the last position is copied as
// its own value, and a three-byte lead with fewer than two bytes after it is dropped.
std::u16string Wide(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 || i + 1 >= text.size()) {
            out += static_cast<char16_t>(c);
        } else if ((c & 0xe0) == 0xc0) {
            out += static_cast<char16_t>(((c & 0x1f) << 6) | (text[++i] & 0x3f));
        } else if (i + 2 < text.size()) {
            const unsigned c1 = text[i + 1] & 0x3f, c2 = text[i + 2] & 0x3f;
            out += static_cast<char16_t>(((c & 0x0f) << 12) | (c1 << 6) | c2);
            i += 2;
        }
    }
    return out;
}

// A null text has length 0.
size_t WideLength(const char16* text) {
    size_t n = 0;
    while (text && text[n]) ++n;
    return n;
}

namespace {

using BOOL = int32_t;
using DWORD = uint32_t;
using HANDLE = uint32_t;

// Only this variable's address is used; it serves as the host program's module handle.
uint32_t g_hostToken;  // the host program's module handle
Handle HostHandle() {
    return static_cast<Handle>(reinterpret_cast<uintptr_t>(&g_hostToken));
}

std::string HostWindowsPath() {
    char path[4096];
    // readlink does not add a terminator, so the length it returns bounds the string. If it fails,
    // a fixed name is used, and either way the path goes through ToWindowsPath.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return ToWindowsPath(n > 0 ? std::string(path, static_cast<size_t>(n)) : "/pe32_host.exe");
}

// --- modules ---

PE32_WINAPI Handle GetModuleHandleA(const char* name) {
    // A null name means the host program. An unknown name gives 0 and sets last error 126.
    if (!name) return HostHandle();
    const Handle h = HandleOfName(name);
    if (!h) LastError() = 126;
    return h;
}
PE32_WINAPI Handle GetModuleHandleW(const char16* name) {
    if (!name) return HostHandle();
    return GetModuleHandleA(Narrow(name).c_str());
}
PE32_WINAPI BOOL GetModuleHandleExW(DWORD flags, const char16* name, Handle* module) {
    // Lookup by address (flag 4) is answered with failure and `*module` set to 0, without setting
    // the last error. Other flags are ignored.
    constexpr DWORD kFromAddress = 4;
    if (flags & kFromAddress) {
        *module = 0;
        return 0;
    }
    *module = GetModuleHandleW(name);
    return *module != 0;
}
PE32_WINAPI Handle LoadLibraryA(const char* name) {
    // A null name gives 0 without touching the last error. LoadForDll sets the last error itself
    // when loading fails.
    return name ? LoadForDll(name) : 0;
}
PE32_WINAPI Handle LoadLibraryW(const char16* name) {
    return name ? LoadForDll(Narrow(name)) : 0;
}
PE32_WINAPI Handle LoadLibraryExA(const char* name, HANDLE, DWORD) {
    // The file handle and flags are ignored.
    return LoadLibraryA(name);
}
PE32_WINAPI Handle LoadLibraryExW(const char16* name, HANDLE, DWORD) {
    return LoadLibraryW(name);
}
PE32_WINAPI BOOL FreeLibrary(Handle module) {
    return FreeForDll(module);
}
PE32_WINAPI uint32_t GetProcAddress(Handle module, const char* name) {
    // An ordinal passed in place of a name goes to ProcAddress unchanged.
    const uint32_t address = ProcAddress(module, name);
    if (!address) LastError() = 127;  // ERROR_PROC_NOT_FOUND
    return address;
}

template <typename Char>
DWORD CopyFileName(const std::basic_string<Char>& name, Char* buffer, DWORD size) {
    if (size == 0) return 0;
    if (name.size() + 1 > size) {
        std::memcpy(buffer, name.data(), (size - 1) * sizeof(Char));
        buffer[size - 1] = 0;
        LastError() = 122;  // ERROR_INSUFFICIENT_BUFFER
        return size;
    }
    std::memcpy(buffer, name.data(), name.size() * sizeof(Char));
    buffer[name.size()] = 0;
    return static_cast<DWORD>(name.size());
}
std::string ModuleName(Handle module) {
    // A null or host handle names the host executable. Any other handle uses WindowsFileName,
    // which gives "" when the handle is unknown.
    if (!module || module == HostHandle()) return HostWindowsPath();
    return WindowsFileName(module);
}
PE32_WINAPI DWORD GetModuleFileNameA(Handle module, char* buffer, DWORD size) {
    const std::string name = ModuleName(module);
    if (name.empty()) {
        LastError() = 126;
        return 0;
    }
    return CopyFileName(name, buffer, size);
}
PE32_WINAPI DWORD GetModuleFileNameW(Handle module, char16* buffer, DWORD size) {
    const std::string name = ModuleName(module);
    if (name.empty()) {
        LastError() = 126;
        return 0;
    }
    // The name is converted to UTF-16 first, so `size` and the result count UTF-16 units.
    const std::u16string wide = Wide(name);
    return CopyFileName(std::basic_string<char16>(wide.begin(), wide.end()), buffer, size);
}

// --- errors and debugging ---

PE32_WINAPI DWORD GetLastError_() {
    // Registered under the plain names GetLastError and SetLastError in the table below.
    return LastError();
}
PE32_WINAPI void SetLastError_(DWORD error) {
    LastError() = error;
}
PE32_WINAPI uint32_t SetUnhandledExceptionFilter(uint32_t) {
    // Filters and vectored handlers are not recorded. The fixed answers are: no previous filter, a
    // nonzero handler, and success.
    return 0;
}
PE32_WINAPI uint32_t AddVectoredExceptionHandler(uint32_t, uint32_t) {
    return 1;
}
PE32_WINAPI DWORD RemoveVectoredExceptionHandler(uint32_t) {
    return 1;
}
PE32_WINAPI BOOL IsDebuggerPresent() {
    return 0;
}
PE32_WINAPI void OutputDebugStringA(const char*) {}
PE32_WINAPI void RaiseException(DWORD code, DWORD, DWORD, const uint32_t*) {
    // No handler runs: raising an exception ends the outermost Call through FailCall, with the
    // code in the message.
    char text[64];
    std::snprintf(text, sizeof text, "RaiseException(0x%08x) called", code);
    FailCall(text);
}

// --- thread-local slots ---

struct Slots {
    // Which slot indices are allocated, shared by all threads.
    std::vector<bool> used;
    // Each thread's slot values. The vector grows only when TlsSetValue writes past its end.
    std::vector<uint32_t>& values() {
        static thread_local std::vector<uint32_t> v;
        return v;
    }
};
Slots& TheSlots() {
    static Slots slots;
    return slots;
}
PE32_WINAPI DWORD TlsAlloc() {
    Slots& s = TheSlots();
    // Reuses the lowest freed index before growing. After allocating 0, 1 and 2 and freeing 1, the
    // next TlsAlloc answers 1.
    for (size_t i = 0; i < s.used.size(); ++i)
        if (!s.used[i]) {
            s.used[i] = true;
            return static_cast<DWORD>(i);
        }
    s.used.push_back(true);
    return static_cast<DWORD>(s.used.size() - 1);
}
PE32_WINAPI BOOL TlsFree(DWORD index) {
    Slots& s = TheSlots();
    // Fails for indices never allocated or already freed. Only the calling thread's value is reset
    // to 0.
    if (index >= s.used.size() || !s.used[index]) return 0;
    s.used[index] = false;
    if (index < s.values().size()) s.values()[index] = 0;
    return 1;
}
PE32_WINAPI uint32_t TlsGetValue(DWORD index) {
    // Clears the last error so a caller can tell a stored 0 from a failure. Indices never written
    // read as 0.
    LastError() = 0;
    auto& v = TheSlots().values();
    return index < v.size() ? v[index] : 0;
}
PE32_WINAPI BOOL TlsSetValue(DWORD index, uint32_t value) {
    auto& v = TheSlots().values();
    // Grows the calling thread's vector to reach the index, filling the new entries with zeros.
    if (index >= v.size()) v.resize(index + 1, 0);
    v[index] = value;
    return 1;
}

// --- synchronisation (the tests run the DLLs on one thread) ---

PE32_WINAPI void InitializeCriticalSection(void* section) {
    // Zeroes 24 bytes of the caller's section. Entering and leaving do nothing, since the DLLs run
    // on one thread.
    std::memset(section, 0, 24);
}
PE32_WINAPI BOOL InitializeCriticalSectionAndSpinCount(void* section, DWORD) {
    InitializeCriticalSection(section);
    return 1;
}
PE32_WINAPI BOOL InitializeCriticalSectionEx(void* section, DWORD, DWORD) {
    InitializeCriticalSection(section);
    return 1;
}
PE32_WINAPI void EnterCriticalSection(void*) {}
PE32_WINAPI BOOL TryEnterCriticalSection(void*) {
    // Always succeeds, because no other thread can hold the section.
    return 1;
}
PE32_WINAPI void LeaveCriticalSection(void*) {}
PE32_WINAPI void DeleteCriticalSection(void*) {}

struct Object {
    // Event and Semaphore come from the Create functions; Pseudo comes from DuplicateHandle on an
    // unknown source and has count 0.
    enum Kind { Event, Semaphore, Pseudo } kind;
    bool manualReset = false;
    int32_t count = 0, maximum = 0;  // an event's count is its state
    // Counts handles to this object. DuplicateHandle adds one and CloseHandle erases the entry
    // when the count reaches zero.
    int refs = 1;
};
std::map<HANDLE, Object>& Objects() {
    static std::map<HANDLE, Object> objects;
    return objects;
}
HANDLE NewObject(const Object& object) {
    // Handles start at 0x100 and step by 4, and none is reused.
    static HANDLE next = 0x100;
    Objects()[next] = object;
    next += 4;
    return next - 4;
}
PE32_WINAPI HANDLE CreateEventA(void*, BOOL manual, BOOL initial, const char*) {
    // The initialiser fills kind, manualReset, count and maximum in that order, so the trailing 1
    // is the maximum. An event starts with count 1 when initially signalled and 0 otherwise.
    return NewObject({Object::Event, manual != 0, initial ? 1 : 0, 1});
}
PE32_WINAPI HANDLE CreateEventW(void*, BOOL manual, BOOL initial, const char16*) {
    // Attributes and names are dropped, so every call creates a new unnamed event.
    return CreateEventA(nullptr, manual, initial, nullptr);
}
PE32_WINAPI HANDLE CreateSemaphoreA(void*, int32_t initial, int32_t maximum, const char*) {
    // The initial count and maximum are kept as given, without any check.
    return NewObject({Object::Semaphore, false, initial, maximum});
}
PE32_WINAPI HANDLE CreateSemaphoreW(void*, int32_t initial, int32_t maximum, const char16*) {
    return CreateSemaphoreA(nullptr, initial, maximum, nullptr);
}
Object* Find(HANDLE h) {
    auto found = Objects().find(h);
    return found == Objects().end() ? nullptr : &found->second;
}
PE32_WINAPI BOOL SetEvent(HANDLE h) {
    Object* o = Find(h);
    if (!o) return 0;
    o->count = 1;
    return 1;
}
PE32_WINAPI BOOL ResetEvent(HANDLE h) {
    Object* o = Find(h);
    if (!o) return 0;
    o->count = 0;
    return 1;
}
PE32_WINAPI BOOL ReleaseSemaphore(HANDLE h, int32_t release, int32_t* previous) {
    Object* o = Find(h);
    // A release that would pass the maximum fails and leaves the count as it was. With count 2 and
    // maximum 3, releasing 2 fails, while releasing 1 reports previous 2 and leaves count 3.
    if (!o || o->count + release > o->maximum) return 0;
    if (previous) *previous = o->count;
    o->count += release;
    return 1;
}
PE32_WINAPI DWORD WaitForSingleObject(HANDLE h, DWORD timeout) {
    constexpr DWORD kTimeout = 258, kFailed = 0xffffffffu;
    Object* o = Find(h);
    if (!o) return kFailed;
    // When signalled, a semaphore or auto-reset event gives up one count and a manual-reset event
    // stays signalled; the result is 0.
    if (o->count > 0) {
        if (o->kind == Object::Semaphore || !o->manualReset) --o->count;
        return 0;
    }
    // No other thread could signal the object, so an infinite wait ends the call through FailCall.
    // Any finite timeout answers 258 at once, without sleeping.
    if (timeout == 0xffffffffu) FailCall("WaitForSingleObject would wait forever on one thread");
    return kTimeout;
}
PE32_WINAPI DWORD WaitForSingleObjectEx(HANDLE h, DWORD timeout, BOOL) {
    return WaitForSingleObject(h, timeout);
}
PE32_WINAPI BOOL CloseHandle(HANDLE h) {
    Object* o = Find(h);
    if (!o) return 0;
    // The entry is erased only when its last reference closes. Unknown handles, such as the fixed
    // values of GetCurrentProcess, give 0.
    if (--o->refs == 0) Objects().erase(h);
    return 1;
}
PE32_WINAPI BOOL DuplicateHandle(HANDLE, HANDLE source, HANDLE, HANDLE* target, DWORD, BOOL,
                                 DWORD) {
    // Duplicating a known object hands back the same handle with one more reference, so each copy
    // needs its own CloseHandle.
    if (Object* o = Find(source)) {
        ++o->refs;
        *target = source;
        return 1;
    }
    *target = NewObject({Object::Pseudo, false, 0, 0});  // a thread or process handle
    return 1;
}
PE32_WINAPI BOOL GetHandleInformation(HANDLE, DWORD* flags) {
    *flags = 0;
    return 1;
}

// --- processes and threads ---

PE32_WINAPI HANDLE GetCurrentProcess() {
    // Fixed values that are not in the object table.
    return 0xffffffffu;
}
PE32_WINAPI HANDLE GetCurrentThread() {
    return 0xfffffffeu;
}
PE32_WINAPI DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
PE32_WINAPI DWORD GetCurrentThreadId() {
    // The thread id equals the process id, matching the one thread the DLLs run on.
    return static_cast<DWORD>(getpid());
}
PE32_WINAPI int32_t GetThreadPriority(HANDLE) {
    return 0;
}
PE32_WINAPI BOOL SetThreadPriority(HANDLE, int32_t) {
    return 1;
}
PE32_WINAPI void Sleep(DWORD) {}
PE32_WINAPI DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL all,
                                         DWORD timeout) {
    // Without `all`, the first handle already signalled is taken like WaitForSingleObject and its
    // index returned. With `all` set, this loop returns nothing, so the call goes on to the
    // timeout handling.
    for (DWORD i = 0; i < count; ++i) {
        Object* o = Find(handles[i]);
        if (o && o->count > 0 && !all) return WaitForSingleObject(handles[i], 0) == 0 ? i : 258;
    }
    if (timeout == 0xffffffffu) FailCall("WaitForMultipleObjects would wait forever on one thread");
    return 258;
}
PE32_WINAPI BOOL GetProcessAffinityMask(HANDLE, uint32_t* process, uint32_t* system) {
    *process = *system = 1;
    return 1;
}
PE32_WINAPI BOOL SetProcessAffinityMask(HANDLE, uint32_t) {
    return 1;
}
PE32_WINAPI BOOL IsDBCSLeadByteEx(DWORD, uint8_t) {
    // No byte is taken as a lead byte.
    return 0;
}
PE32_WINAPI DWORD ExpandEnvironmentStringsA(const char* text, char* out, DWORD size) {
    // The text is copied unchanged. The answer is its length including the terminator, which is
    // also the size needed. For "abc", size 4 copies 4 bytes, while size 3 copies nothing and
    // still answers 4.
    const size_t n = std::strlen(text) + 1;  // no variables are set here
    if (n <= size) std::memcpy(out, text, n);
    return static_cast<DWORD>(n);
}
PE32_WINAPI DWORD SleepEx(DWORD, BOOL) {
    // Returns at once with 0.
    return 0;
}
PE32_WINAPI BOOL SwitchToThread() {
    return 0;
}

// --- time ---

PE32_WINAPI DWORD GetTickCount() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Monotonic milliseconds cut to 32 bits, so the value wraps after 2^32 ms.
    return static_cast<DWORD>(t.tv_sec * 1000ull + t.tv_nsec / 1000000);
}
PE32_WINAPI uint64_t GetTickCount64() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000ull + t.tv_nsec / 1000000;
}
PE32_WINAPI BOOL QueryPerformanceCounter(int64_t* counter) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    *counter = static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    return 1;
}
PE32_WINAPI BOOL QueryPerformanceFrequency(int64_t* frequency) {
    *frequency = 1000000000;
    return 1;
}
PE32_WINAPI void GetSystemTimeAsFileTime(uint32_t* fileTime) {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    // Adds a fixed offset of 11644473600 seconds, counts 100 ns ticks, and stores the 64-bit count
    // as low word then high word.
    const uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull +
                           static_cast<uint64_t>(t.tv_nsec) / 100;
    fileTime[0] = static_cast<uint32_t>(ticks);
    fileTime[1] = static_cast<uint32_t>(ticks >> 32);
}

// --- memory ---

PE32_WINAPI BOOL VirtualProtect(void*, DWORD, DWORD, DWORD* old) {
    // Protection is not changed. The old value is always reported as 0x40.
    if (old) *old = 0x40;  // PAGE_EXECUTE_READWRITE
    return 1;
}
PE32_WINAPI DWORD VirtualQuery(const void* address, uint32_t* info, DWORD size) {
    // Needs room for 28 bytes, or answers 0. Any address is described as a single 4096-byte
    // committed page: 0x12345678 gives base 0x12345000.
    if (size < 28) return 0;
    const uint32_t page = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)) & ~0xfffu;
    info[0] = page;       // BaseAddress
    info[1] = page;       // AllocationBase
    info[2] = 0x40;       // AllocationProtect
    info[3] = 0x1000;     // RegionSize
    info[4] = 0x1000;     // State: MEM_COMMIT
    info[5] = 0x40;       // Protect: PAGE_EXECUTE_READWRITE
    info[6] = 0x1000000;  // Type: MEM_IMAGE
    return 28;
}
PE32_WINAPI HANDLE GetProcessHeap() {
    // A fixed value. HeapAlloc and HeapFree ignore the heap handle and use the C heap.
    return 0x50000;
}
PE32_WINAPI void* HeapAlloc(HANDLE, DWORD flags, DWORD bytes) {
    // Flag 8 asks for zeroed memory through calloc. A request for 0 bytes is made as 1 byte.
    return (flags & 8) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
}
PE32_WINAPI BOOL HeapFree(HANDLE, DWORD, void* p) {
    std::free(p);
    return 1;
}

// --- texts ---

PE32_WINAPI int32_t MultiByteToWideChar(DWORD, DWORD, const char* text, int32_t length, char16* out,
                                        int32_t capacity) {
    // The code page and flags are ignored and the text is read as UTF-8. A negative length takes
    // the text up to and including its terminator, so "hé" gives 3 units. Capacity 0 asks only for
    // the count. A buffer that is too small sets 122 and gets nothing.
    const std::string in = length < 0 ? std::string(text) + '\0' : std::string(text, length);
    const std::u16string wide = Wide(in);
    if (capacity == 0) return static_cast<int32_t>(wide.size());
    if (static_cast<int32_t>(wide.size()) > capacity) {
        LastError() = 122;
        return 0;
    }
    std::memcpy(out, wide.data(), wide.size() * 2);
    return static_cast<int32_t>(wide.size());
}
PE32_WINAPI int32_t WideCharToMultiByte(DWORD, DWORD, const char16* text, int32_t length, char* out,
                                        int32_t capacity, const char*, BOOL* usedDefault) {
    std::basic_string<char16> in =
        length < 0 ? std::basic_string<char16>(text, WideLength(text) + 1)
                   : std::basic_string<char16>(text, static_cast<size_t>(length));
    std::string narrow;
    // Converts one unit at a time, because Narrow stops at a zero. This way the zero units inside
    // a counted text survive as zero bytes.
    for (char16 c : in) {
        if (c == 0) {
            narrow += '\0';
        } else {
            const char16 one[2] = {c, 0};
            narrow += Narrow(one);
        }
    }
    // The default character is ignored, and `usedDefault` is always reported as 0.
    if (usedDefault) *usedDefault = 0;
    if (capacity == 0) return static_cast<int32_t>(narrow.size());
    if (static_cast<int32_t>(narrow.size()) > capacity) {
        LastError() = 122;
        return 0;
    }
    std::memcpy(out, narrow.data(), narrow.size());
    return static_cast<int32_t>(narrow.size());
}
PE32_WINAPI int32_t lstrlenA(const char* text) {
    // A null text has length 0.
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}
PE32_WINAPI int32_t lstrlenW(const char16* text) {
    return static_cast<int32_t>(WideLength(text));
}

// --- files ---

PE32_WINAPI DWORD GetFileAttributesA(const char* path) {
    struct stat info;
    // The path goes through ToLinuxPath. A missing path, or a null one, sets error 2 and answers
    // 0xffffffff. Otherwise the answer says only "directory" or "normal".
    if (!path || stat(ToLinuxPath(path).c_str(), &info) != 0) {
        LastError() = 2;  // ERROR_FILE_NOT_FOUND
        return 0xffffffffu;
    }
    return S_ISDIR(info.st_mode) ? 0x10 : 0x80;  // DIRECTORY or NORMAL
}
PE32_WINAPI DWORD GetFileAttributesW(const char16* path) {
    return path ? GetFileAttributesA(Narrow(path).c_str()) : 0xffffffffu;
}

// --- the program's process ---

PE32_WINAPI const char16* GetCommandLineW() {
    // Hands back the runner's own UTF-16 buffer, which stays stable while the program runs.
    return ProgramCommandLine();
}
PE32_WINAPI const char* GetCommandLineA() {
    // The text is rebuilt on every call, so a pointer from an earlier call holds only until the
    // next one.
    static std::string narrow;
    narrow = Narrow(ProgramCommandLine());
    return narrow.c_str();
}
PE32_WINAPI void GetStartupInfoW(void* info) {
    constexpr uint32_t kSize = 68;  // STARTUPINFOW: no flags, so no show command of its own
    // Zeroes the whole structure and then writes its size into its first field.
    std::memset(info, 0, kSize);
    std::memcpy(info, &kSize, 4);
}
PE32_WINAPI void ExitProcess(DWORD code) {
    // Does not return: EndProgram jumps back to the outermost Call, which throws ProgramEnded with
    // this code.
    EndProgram(code);
}
PE32_WINAPI DWORD ExpandEnvironmentStringsW(const char16* text, char16* out, DWORD size) {
    // The text is copied unchanged. The answer is its length in UTF-16 units including the
    // terminator, and nothing is written when `size` is smaller.
    const size_t n = WideLength(text) + 1;  // no variables are set here
    if (n <= size) std::memcpy(out, text, n * sizeof(char16));
    return static_cast<DWORD>(n);
}

}  // namespace

void RegisterKernel32() {
    static const Entry entries[] = {
        {"GetModuleHandleA", reinterpret_cast<const void*>(&GetModuleHandleA)},
        {"GetModuleHandleW", reinterpret_cast<const void*>(&GetModuleHandleW)},
        {"GetModuleHandleExW", reinterpret_cast<const void*>(&GetModuleHandleExW)},
        {"LoadLibraryA", reinterpret_cast<const void*>(&LoadLibraryA)},
        {"LoadLibraryW", reinterpret_cast<const void*>(&LoadLibraryW)},
        {"LoadLibraryExA", reinterpret_cast<const void*>(&LoadLibraryExA)},
        {"LoadLibraryExW", reinterpret_cast<const void*>(&LoadLibraryExW)},
        {"FreeLibrary", reinterpret_cast<const void*>(&FreeLibrary)},
        {"GetProcAddress", reinterpret_cast<const void*>(&GetProcAddress)},
        {"GetModuleFileNameA", reinterpret_cast<const void*>(&GetModuleFileNameA)},
        {"GetModuleFileNameW", reinterpret_cast<const void*>(&GetModuleFileNameW)},
        {"GetLastError", reinterpret_cast<const void*>(&GetLastError_)},
        {"SetLastError", reinterpret_cast<const void*>(&SetLastError_)},
        {"SetUnhandledExceptionFilter",
         reinterpret_cast<const void*>(&SetUnhandledExceptionFilter)},
        {"AddVectoredExceptionHandler",
         reinterpret_cast<const void*>(&AddVectoredExceptionHandler)},
        {"RemoveVectoredExceptionHandler",
         reinterpret_cast<const void*>(&RemoveVectoredExceptionHandler)},
        {"IsDebuggerPresent", reinterpret_cast<const void*>(&IsDebuggerPresent)},
        {"OutputDebugStringA", reinterpret_cast<const void*>(&OutputDebugStringA)},
        {"RaiseException", reinterpret_cast<const void*>(&RaiseException)},
        {"TlsAlloc", reinterpret_cast<const void*>(&TlsAlloc)},
        {"TlsFree", reinterpret_cast<const void*>(&TlsFree)},
        {"TlsGetValue", reinterpret_cast<const void*>(&TlsGetValue)},
        {"TlsSetValue", reinterpret_cast<const void*>(&TlsSetValue)},
        {"InitializeCriticalSection", reinterpret_cast<const void*>(&InitializeCriticalSection)},
        {"InitializeCriticalSectionAndSpinCount",
         reinterpret_cast<const void*>(&InitializeCriticalSectionAndSpinCount)},
        {"InitializeCriticalSectionEx",
         reinterpret_cast<const void*>(&InitializeCriticalSectionEx)},
        {"EnterCriticalSection", reinterpret_cast<const void*>(&EnterCriticalSection)},
        {"TryEnterCriticalSection", reinterpret_cast<const void*>(&TryEnterCriticalSection)},
        {"LeaveCriticalSection", reinterpret_cast<const void*>(&LeaveCriticalSection)},
        {"DeleteCriticalSection", reinterpret_cast<const void*>(&DeleteCriticalSection)},
        {"CreateEventA", reinterpret_cast<const void*>(&CreateEventA)},
        {"CreateEventW", reinterpret_cast<const void*>(&CreateEventW)},
        {"CreateSemaphoreA", reinterpret_cast<const void*>(&CreateSemaphoreA)},
        {"CreateSemaphoreW", reinterpret_cast<const void*>(&CreateSemaphoreW)},
        {"SetEvent", reinterpret_cast<const void*>(&SetEvent)},
        {"ResetEvent", reinterpret_cast<const void*>(&ResetEvent)},
        {"ReleaseSemaphore", reinterpret_cast<const void*>(&ReleaseSemaphore)},
        {"WaitForSingleObject", reinterpret_cast<const void*>(&WaitForSingleObject)},
        {"WaitForSingleObjectEx", reinterpret_cast<const void*>(&WaitForSingleObjectEx)},
        {"CloseHandle", reinterpret_cast<const void*>(&CloseHandle)},
        {"DuplicateHandle", reinterpret_cast<const void*>(&DuplicateHandle)},
        {"GetHandleInformation", reinterpret_cast<const void*>(&GetHandleInformation)},
        {"GetCurrentProcess", reinterpret_cast<const void*>(&GetCurrentProcess)},
        {"GetCurrentThread", reinterpret_cast<const void*>(&GetCurrentThread)},
        {"GetCurrentProcessId", reinterpret_cast<const void*>(&GetCurrentProcessId)},
        {"GetCurrentThreadId", reinterpret_cast<const void*>(&GetCurrentThreadId)},
        {"GetThreadPriority", reinterpret_cast<const void*>(&GetThreadPriority)},
        {"SetThreadPriority", reinterpret_cast<const void*>(&SetThreadPriority)},
        {"Sleep", reinterpret_cast<const void*>(&Sleep)},
        {"WaitForMultipleObjects", reinterpret_cast<const void*>(&WaitForMultipleObjects)},
        {"GetProcessAffinityMask", reinterpret_cast<const void*>(&GetProcessAffinityMask)},
        {"SetProcessAffinityMask", reinterpret_cast<const void*>(&SetProcessAffinityMask)},
        {"IsDBCSLeadByteEx", reinterpret_cast<const void*>(&IsDBCSLeadByteEx)},
        {"ExpandEnvironmentStringsA", reinterpret_cast<const void*>(&ExpandEnvironmentStringsA)},
        {"GetTickCount64", reinterpret_cast<const void*>(&GetTickCount64)},
        {"SleepEx", reinterpret_cast<const void*>(&SleepEx)},
        {"SwitchToThread", reinterpret_cast<const void*>(&SwitchToThread)},
        {"GetTickCount", reinterpret_cast<const void*>(&GetTickCount)},
        {"QueryPerformanceCounter", reinterpret_cast<const void*>(&QueryPerformanceCounter)},
        {"QueryPerformanceFrequency", reinterpret_cast<const void*>(&QueryPerformanceFrequency)},
        {"GetSystemTimeAsFileTime", reinterpret_cast<const void*>(&GetSystemTimeAsFileTime)},
        {"VirtualProtect", reinterpret_cast<const void*>(&VirtualProtect)},
        {"VirtualQuery", reinterpret_cast<const void*>(&VirtualQuery)},
        {"GetProcessHeap", reinterpret_cast<const void*>(&GetProcessHeap)},
        {"HeapAlloc", reinterpret_cast<const void*>(&HeapAlloc)},
        {"HeapFree", reinterpret_cast<const void*>(&HeapFree)},
        {"MultiByteToWideChar", reinterpret_cast<const void*>(&MultiByteToWideChar)},
        {"WideCharToMultiByte", reinterpret_cast<const void*>(&WideCharToMultiByte)},
        {"lstrlenA", reinterpret_cast<const void*>(&lstrlenA)},
        {"lstrlenW", reinterpret_cast<const void*>(&lstrlenW)},
        {"GetFileAttributesA", reinterpret_cast<const void*>(&GetFileAttributesA)},
        {"GetFileAttributesW", reinterpret_cast<const void*>(&GetFileAttributesW)},
        {"GetCommandLineW", reinterpret_cast<const void*>(&GetCommandLineW)},
        {"GetCommandLineA", reinterpret_cast<const void*>(&GetCommandLineA)},
        {"GetStartupInfoW", reinterpret_cast<const void*>(&GetStartupInfoW)},
        {"ExitProcess", reinterpret_cast<const void*>(&ExitProcess)},
        {"ExpandEnvironmentStringsW", reinterpret_cast<const void*>(&ExpandEnvironmentStringsW)},
    };
    // Binds each name in the table to the runner's function under KERNEL32.dll.
    ImplementAll("KERNEL32.dll", entries);
}

}  // namespace pe32
