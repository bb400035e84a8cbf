// msvcrt.dll: the C runtime the mingw-built DLLs import, cdecl, over glibc where the two agree.
// Differences kept: rand is the Windows runtime's generator, FILE is msvcrt's 32-byte record (the
// standard streams live in a fake _iob), errno comes from _errno(), wide texts are 16-bit, printf
// formats take msvcrt's "I64" sizes, and the maths functions run with the x87 unit in glibc's
// own precision so that they answer what glibc answers.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "Implementation.h"

namespace pe32 {
namespace {

// --- rand ---

uint32_t& RandState() {
    // Each thread starts from state 1 and keeps its own, so one thread's srand or rand never moves
    // another thread's sequence.
    static thread_local uint32_t state = 1;
    return state;
}
PE32_CDECL void srand_(uint32_t seed) {
    RandState() = seed;
}
PE32_CDECL int rand_() {
    // A linear congruential step modulo 2^32 through unsigned wraparound; the result is bits 16 to
    // 30. Example: from state 1 the state becomes 214013 + 2531011 = 2745024, and 2745024 >> 16 is
    // 41, so the first rand after start-up or srand(1) gives 41.
    RandState() = RandState() * 214013u + 2531011u;
    return static_cast<int>((RandState() >> 16) & 0x7fff);
}

// --- errors and start-up ---

PE32_CDECL int* _errno_() {
    // One int per thread, starting at 0; the DLL reads and writes its errno through the returned
    // address.
    static thread_local int value = 0;
    return &value;
}
PE32_CDECL void abort_() {
    FailCall("msvcrt.dll!abort called");
}
PE32_CDECL void _amsg_exit_(int code) {
    FailCall("msvcrt.dll!_amsg_exit(" + std::to_string(code) + ") called");
}
std::vector<void*>& ExitFunctions();
// exit ends a program's run (its atexit functions first, last registered first); called from a
// DLL outside a program's run it fails the call.
PE32_CDECL void exit_(int code) {
    if (!ProgramRunning()) FailCall("msvcrt.dll!exit(" + std::to_string(code) + ") called");
    std::vector<void*>& functions = ExitFunctions();
    while (!functions.empty()) {
        // Popping before the call means a function that registers more functions, or reaches exit
        // again, never runs itself a second time.
        void* function = functions.back();
        functions.pop_back();
        reinterpret_cast<void (*)()>(function)();
    }
    EndProgram(static_cast<uint32_t>(code));
}
// Ends the run at once, with no atexit functions, unlike exit_.
PE32_CDECL void _exit_(int code) {
    EndProgram(static_cast<uint32_t>(code));
}
PE32_CDECL void _cexit_() {}
PE32_CDECL void __set_app_type_(int) {}
// The DLLs get the addresses of these through __p__fmode and __p__commode and may write them;
// nothing here reads them back.
int g_fmode = 0, g_commode = 0;
PE32_CDECL int* __p__fmode_() {
    return &g_fmode;
}
PE32_CDECL int* __p__commode_() {
    return &g_commode;
}
// A wide program's arguments: the command line split as the runtime splits it (blanks outside
// double quotes separate, the quotes are dropped), and an empty environment.
char16* g_wcmdln = nullptr;
char16** g_winitenv = nullptr;
PE32_CDECL char16** __p__wcmdln_() {
    // Refreshed on every call, so the returned variable always points at the current program's
    // command line.
    g_wcmdln = const_cast<char16*>(ProgramCommandLine());
    return &g_wcmdln;
}
PE32_CDECL int __wgetmainargs_(int* argc, char16*** argv, char16*** env, int, void*) {
    // Static so argv stays valid after return; a second call clears and rebuilds both vectors, and
    // the pointers an earlier call gave out must not be used after it.
    static std::vector<std::u16string> arguments;
    static std::vector<char16*> pointers;
    static char16* environment[1] = {nullptr};
    arguments.clear();
    const char16* p = ProgramCommandLine();
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::u16string argument;
        bool quoted = false;
        // A quote only toggles the mode and is never copied, so `a "b c" d` gives a, b c and d,
        // `x"y z"w` gives xy zw, and `""` gives one empty argument.
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                argument += static_cast<char16_t>(*p);
        }
        arguments.push_back(argument);
    }
    // Pointers are taken only after every argument is pushed, because growing the vector would
    // move the strings and leave earlier pointers dangling.
    pointers.clear();
    for (std::u16string& argument : arguments)
        pointers.push_back(reinterpret_cast<char16*>(&argument[0]));
    // argv ends with a null pointer after the last argument, as C's main arguments do.
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    *env = environment;
    g_winitenv = environment;
    return 0;
}
PE32_CDECL void _lock_(int) {}
PE32_CDECL void _unlock_(int) {}
using Initialiser = void (*)();
using CheckedInitialiser = int (*)();
PE32_CDECL void _initterm_(Initialiser* begin, Initialiser* end) {
    // Null slots in the table are skipped; the rest run in table order.
    for (; begin < end; ++begin)
        if (*begin) (*begin)();
}
PE32_CDECL int _initterm_e_(CheckedInitialiser* begin, CheckedInitialiser* end) {
    // Stops at the first initialiser that returns non-zero and hands that value back; later ones
    // never run.
    for (; begin < end; ++begin)
        if (*begin)
            if (const int failed = (*begin)()) return failed;
    return 0;
}
// A DLL's atexit table: *begin .. *end, grown with the runtime's own realloc.
PE32_CDECL void* __dllonexit_(void* function, void*** begin, void*** end) {
    // The table's size comes from the two pointers. Example: with 2 functions, realloc asks for 3
    // slots, the new one goes in table[2] and *end becomes table + 3.
    const size_t count = static_cast<size_t>(*end - *begin);
    // On the first call *begin is null and realloc then allocates like malloc; on failure the old
    // table, *begin and *end stay as they were.
    void** table = static_cast<void**>(std::realloc(*begin, (count + 1) * sizeof(void*)));
    if (!table) return nullptr;
    table[count] = function;
    *begin = table;
    *end = table + count + 1;
    return function;
}
std::vector<void*>& ExitFunctions() {
    static std::vector<void*> functions;
    return functions;
}
PE32_CDECL void* _onexit_(void* function) {
    // Both this and atexit_ feed the same list that exit_ drains from the back.
    ExitFunctions().push_back(function);
    return function;
}
PE32_CDECL int atexit_(void* function) {
    ExitFunctions().push_back(function);
    return 0;
}
PE32_CDECL void* signal_(int, void*) {
    // No handler is installed; every call reports a null previous handler.
    return nullptr;
}
PE32_CDECL void __setusermatherr_(void*) {}
PE32_CDECL char* _ultoa_(unsigned long value, char* out, int radix) {
    char digits[40];
    int n = 0;
    // The do-while makes 0 give "0". Digits come out lowest first and are reversed below; example:
    // 255 in radix 16 collects f, f and writes "ff"; 10 in radix 10 collects 0, 1 and writes "10".
    do {
        const unsigned long d = value % static_cast<unsigned long>(radix);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= static_cast<unsigned long>(radix);
    } while (value);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = 0;
    return out;
}
PE32_CDECL unsigned _controlfp_(unsigned, unsigned) {
    // The arguments are ignored and the fixed word 0x9001f is always returned.
    return 0x9001f;
}
PE32_CDECL void _fpreset_() {
    // Loads the fixed x87 control word 0x27f.
    const uint16_t word = 0x27f;
    __asm__ volatile("fldcw %0" : : "m"(word));
}
PE32_CDECL char* getenv_(const char* name) {
    // Reads the host process's environment.
    return std::getenv(name);
}
PE32_CDECL char* setlocale_(int, const char*) {
    // Every request is answered with the "C" locale, whatever category or name is passed.
    return const_cast<char*>("C");
}
struct MsLconv {  // msvcrt's lconv: the text fields, then the one-byte ones
    // The first text field is the decimal point "."; the rest are empty.
    const char* fields[10] = {".", "", "", "", "", "", "", "", "", ""};
    // 127 is CHAR_MAX for a signed char, the value the "C" locale gives these one-byte fields.
    char bytes[8] = {127, 127, 127, 127, 127, 127, 127, 127};
};
PE32_CDECL MsLconv* localeconv_() {
    static MsLconv conv;
    return &conv;
}
int g_mbCurMax = 1;
PE32_CDECL int* __p___mb_cur_max_() {
    return &g_mbCurMax;
}
PE32_CDECL int ___mb_cur_max_func_() {
    return 1;
}
PE32_CDECL unsigned ___lc_codepage_func_() {
    return 0;
}  // the "C" locale

// msvcrt's character classes: _pctype[-1] answers EOF.
uint16_t* CharacterClasses() {
    static uint16_t table[257];
    // Filled on first use; 'a' always gets flags, so a zero there means the table has not been
    // filled yet.
    if (table[1 + 'a'] == 0) {
        for (int c = 0; c < 256; ++c) {
            uint16_t f = 0;
            // Only the 7-bit characters get classes; 128 to 255 and slot 0 (EOF, index -1) stay 0.
            // Example: 'A' has upper (0x1 | 0x100) and hex digit (0x80), giving 0x181.
            if (c < 128) {
                if (std::isupper(c)) f |= 0x1 | 0x100;
                if (std::islower(c)) f |= 0x2 | 0x100;
                if (std::isdigit(c)) f |= 0x4;
                if (std::isspace(c)) f |= 0x8;
                if (std::ispunct(c)) f |= 0x10;
                if (std::iscntrl(c)) f |= 0x20;
                if (c == ' ' || c == '\t') f |= 0x40;
                if (std::isxdigit(c)) f |= 0x80;
            }
            table[c + 1] = f;
        }
    }
    // Shifted by one so that index -1 lands on the EOF slot and 0..255 on the characters.
    return table + 1;
}
// Exported as _pctype by address, so it must hold the table before any DLL reads it;
// RegisterMsvcrt sets it.
uint16_t* g_pctype = nullptr;
PE32_CDECL uint16_t* __pctype_func_() {
    return CharacterClasses();
}
PE32_CDECL int _isctype_(int c, int mask) {
    // Values outside -1..255 answer 0 instead of indexing past the table.
    return c >= -1 && c < 256 ? CharacterClasses()[c] & mask : 0;
}

// --- memory ---

PE32_CDECL void* malloc_(size_t n) {
    return std::malloc(n);
}
PE32_CDECL void* calloc_(size_t n, size_t size) {
    return std::calloc(n, size);
}
PE32_CDECL void* realloc_(void* p, size_t n) {
    return std::realloc(p, n);
}
PE32_CDECL void free_(void* p) {
    std::free(p);
}
PE32_CDECL void* _aligned_malloc_(size_t n, size_t alignment) {
    void* p = nullptr;
    // posix_memalign needs an alignment of at least sizeof(void*), so smaller requests are raised
    // to it; a non-zero result, such as for an alignment that is not a power of two, gives
    // nullptr.
    return posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, n) ? nullptr
                                                                                        : p;
}
PE32_CDECL void _aligned_free_(void* p) {
    // Memory from posix_memalign is released with plain free.
    std::free(p);
}
PE32_CDECL void* memcpy_(void* d, const void* s, size_t n) {
    return std::memcpy(d, s, n);
}
PE32_CDECL void* memmove_(void* d, const void* s, size_t n) {
    return std::memmove(d, s, n);
}
PE32_CDECL void* memset_(void* d, int c, size_t n) {
    return std::memset(d, c, n);
}
PE32_CDECL int memcmp_(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n);
}
PE32_CDECL const void* memchr_(const void* p, int c, size_t n) {
    return std::memchr(p, c, n);
}

// --- narrow texts ---

PE32_CDECL size_t strlen_(const char* s) {
    return std::strlen(s);
}
PE32_CDECL int strcmp_(const char* a, const char* b) {
    return std::strcmp(a, b);
}
PE32_CDECL int strncmp_(const char* a, const char* b, size_t n) {
    return std::strncmp(a, b, n);
}
PE32_CDECL char* strcpy_(char* d, const char* s) {
    return std::strcpy(d, s);
}
PE32_CDECL char* strncpy_(char* d, const char* s, size_t n) {
    return std::strncpy(d, s, n);
}
PE32_CDECL char* strcat_(char* d, const char* s) {
    return std::strcat(d, s);
}
PE32_CDECL char* strncat_(char* d, const char* s, size_t n) {
    return std::strncat(d, s, n);
}
PE32_CDECL const char* strchr_(const char* s, int c) {
    return std::strchr(s, c);
}
PE32_CDECL const char* strrchr_(const char* s, int c) {
    return std::strrchr(s, c);
}
PE32_CDECL const char* strstr_(const char* s, const char* t) {
    return std::strstr(s, t);
}
PE32_CDECL int _stricmp_(const char* a, const char* b) {
    return strcasecmp(a, b);
}
PE32_CDECL int _strnicmp_(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}
PE32_CDECL char* _strdup_(const char* s) {
    return strdup(s);
}
PE32_CDECL int strcoll_(const char* a, const char* b) {
    // In the "C" locale collation is plain byte order, so strcmp gives the same answer.
    return std::strcmp(a, b);
}
PE32_CDECL size_t strxfrm_(char* d, const char* s, size_t n) {
    return std::strxfrm(d, s, n);
}
PE32_CDECL char* strerror_(int e) {
    return std::strerror(e);
}
PE32_CDECL long strtol_(const char* s, char** end, int base) {
    return std::strtol(s, end, base);
}
PE32_CDECL unsigned long strtoul_(const char* s, char** end, int base) {
    return std::strtoul(s, end, base);
}
PE32_CDECL double strtod_(const char* s, char** end) {
    return std::strtod(s, end);
}
PE32_CDECL int atoi_(const char* s) {
    return std::atoi(s);
}
PE32_CDECL double atof_(const char* s) {
    return std::atof(s);
}
PE32_CDECL int tolower_(int c) {
    return std::tolower(c);
}
PE32_CDECL int toupper_(int c) {
    return std::toupper(c);
}
PE32_CDECL int isspace_(int c) {
    return std::isspace(c);
}
PE32_CDECL int isdigit_(int c) {
    return std::isdigit(c);
}
PE32_CDECL int isalpha_(int c) {
    return std::isalpha(c);
}
PE32_CDECL int isalnum_(int c) {
    return std::isalnum(c);
}
PE32_CDECL int isupper_(int c) {
    return std::isupper(c);
}
PE32_CDECL int islower_(int c) {
    return std::islower(c);
}
PE32_CDECL int isxdigit_(int c) {
    return std::isxdigit(c);
}
PE32_CDECL int isprint_(int c) {
    return std::isprint(c);
}
PE32_CDECL int ispunct_(int c) {
    return std::ispunct(c);
}
PE32_CDECL void qsort_(void* base, size_t n, size_t size,
                       int (*compare)(const void*, const void*)) {
    std::qsort(base, n, size, compare);
}

// --- wide texts (16-bit) ---

PE32_CDECL size_t wcslen_(const char16* s) {
    return WideLength(s);
}
PE32_CDECL char16* wcscpy_(char16* d, const char16* s) {
    // Copies the terminator too: (length + 1) units of 2 bytes each.
    std::memcpy(d, s, (WideLength(s) + 1) * 2);
    return d;
}
PE32_CDECL char16* wcsncpy_(char16* d, const char16* s, size_t n) {
    size_t i = 0;
    for (; i < n && s[i]; ++i) d[i] = s[i];
    // Like strncpy: when s is shorter than n the rest of d is zeroed, and when it is not, d gets
    // no terminator.
    for (; i < n; ++i) d[i] = 0;
    return d;
}
PE32_CDECL char16* wcscat_(char16* d, const char16* s) {
    wcscpy_(d + WideLength(d), s);
    return d;
}
PE32_CDECL int wcsncmp_(const char16* a, const char16* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // Stops at the first differing unit, or when both reach a common terminator at the same
        // place.
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (!a[i]) return 0;
    }
    return 0;
}
PE32_CDECL int wcscmp_(const char16* a, const char16* b) {
    // SIZE_MAX as the limit lets the loop end only on a difference or the terminator.
    return wcsncmp_(a, b, SIZE_MAX);
}
char16 LowerWide(char16 c) {
    // Only ASCII A-Z are folded: 'A' (65) becomes 'a' (97); every other unit compares as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char16>(c + 32) : c;
}
PE32_CDECL int _wcsnicmp_(const char16* a, const char16* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const char16 x = LowerWide(a[i]), y = LowerWide(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
    return 0;
}
PE32_CDECL int _wcsicmp_(const char16* a, const char16* b) {
    return _wcsnicmp_(a, b, SIZE_MAX);
}
PE32_CDECL const char16* wcschr_(const char16* s, char16 c) {
    for (;; ++s) {
        // Equality is tested before the end, so searching for 0 returns the terminator's address.
        if (*s == c) return s;
        if (!*s) return nullptr;
    }
}
PE32_CDECL const char16* wcsrchr_(const char16* s, char16 c) {
    const char16* found = nullptr;
    for (;; ++s) {
        // Keeps the last match; for c == 0 that is the terminator itself.
        if (*s == c) found = s;
        if (!*s) return found;
    }
}

// --- streams: msvcrt's FILE records; the first three are the standard streams ---

struct MsFile {
    // The record's fields are laid out as msvcrt has them; this code itself never reads or writes
    // them.
    char* ptr;
    int count;
    char* base;
    int flag;
    int file;
    int charbuf;
    int bufsize;
    char* tmpname;
};
static_assert(sizeof(MsFile) == 32, "msvcrt's FILE is 32 bytes");
// Exported as _iob: slots 0, 1 and 2 stand for stdin, stdout and stderr, and the other 17 map to
// no stream.
MsFile g_iob[20];
struct OwnFile {
    // The record comes first, so the OwnFile pointer fopen_ returns is also a pointer to an
    // MsFile.
    MsFile record;
    FILE* real;
};
FILE* Real(void* file) {
    MsFile* f = static_cast<MsFile*>(file);
    if (f == &g_iob[0]) return stdin;
    if (f == &g_iob[1]) return stdout;
    if (f == &g_iob[2]) return stderr;
    // Records inside g_iob other than the first three have no stream; any other pointer is taken
    // to be an OwnFile made by fopen_.
    if (f >= g_iob && f < g_iob + 20) return nullptr;
    return static_cast<OwnFile*>(file)->real;
}
PE32_CDECL MsFile* __iob_func_() {
    return g_iob;
}
PE32_CDECL void* fopen_(const char* path, const char* mode) {
    // The DLL's path is converted to a host path; the mode string goes to glibc unchanged.
    FILE* real = std::fopen(ToLinuxPath(path).c_str(), mode);
    if (!real) return nullptr;
    // The embedded record starts zeroed; the object lives until fclose_ deletes it.
    return new OwnFile{{}, real};
}
PE32_CDECL int fclose_(void* file) {
    FILE* real = Real(file);
    if (!real) return -1;
    const int result = std::fclose(real);
    // The standard streams are closed but not deleted, since they live in the static g_iob.
    if (static_cast<MsFile*>(file) < g_iob || static_cast<MsFile*>(file) >= g_iob + 20)
        delete static_cast<OwnFile*>(file);
    return result;
}
PE32_CDECL size_t fwrite_(const void* p, size_t size, size_t n, void* file) {
    FILE* real = Real(file);
    return real ? std::fwrite(p, size, n, real) : 0;
}
PE32_CDECL size_t fread_(void* p, size_t size, size_t n, void* file) {
    FILE* real = Real(file);
    return real ? std::fread(p, size, n, real) : 0;
}
PE32_CDECL int fputc_(int c, void* file) {
    FILE* real = Real(file);
    return real ? std::fputc(c, real) : -1;
}
PE32_CDECL int fputs_(const char* s, void* file) {
    FILE* real = Real(file);
    return real ? std::fputs(s, real) : -1;
}
PE32_CDECL int fflush_(void* file) {
    // A null file reaches std::fflush as null, which in C flushes every output stream.
    FILE* real = file ? Real(file) : nullptr;
    return std::fflush(real);
}
PE32_CDECL int fseek_(void* file, long offset, int whence) {
    FILE* real = Real(file);
    return real ? std::fseek(real, offset, whence) : -1;
}
PE32_CDECL long ftell_(void* file) {
    FILE* real = Real(file);
    return real ? std::ftell(real) : -1;
}
PE32_CDECL char* fgets_(char* s, int n, void* file) {
    FILE* real = Real(file);
    return real ? std::fgets(s, n, real) : nullptr;
}

// The descriptor of a stream and the low-level calls on it (C++ file streams read through them).
// msvcrt's struct _stat64: st_mode at 6, st_size at 24, the three times at 32, 40 and 48.
PE32_CDECL int _fileno_(void* file) {
    FILE* real = Real(file);
    return real ? fileno(real) : -1;
}
PE32_CDECL int _read_(int fd, void* buffer, unsigned n) {
    // Plain host descriptors: the numbers from _fileno_ are glibc's and are passed straight
    // through.
    return static_cast<int>(::read(fd, buffer, n));
}
PE32_CDECL int _write_(int fd, const void* buffer, unsigned n) {
    return static_cast<int>(::write(fd, buffer, n));
}
PE32_CDECL int64_t _lseeki64_(int fd, int64_t offset, int whence) {
    return ::lseek(fd, static_cast<off_t>(offset), whence);
}
PE32_CDECL int _fstat64_(int fd, void* record) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    uint8_t* bytes = static_cast<uint8_t*>(record);
    // 56 bytes are cleared, so every field not written below reads as 0.
    std::memset(bytes, 0, 56);
    // Directories, regular files and everything else get three distinct type values, and only the
    // owner's permission bits are kept. Example: a regular file with mode 0644 gives 0x8000 | 0600
    // = 0x8180.
    const uint16_t mode = S_ISDIR(st.st_mode) ? 0x4000 : S_ISREG(st.st_mode) ? 0x8000 : 0x2000;
    const uint16_t access = static_cast<uint16_t>(st.st_mode & 0700);
    const uint16_t fullMode = static_cast<uint16_t>(mode | access);
    const int64_t size = st.st_size;
    const int64_t times[3] = {st.st_atime, st.st_mtime, st.st_ctime};
    std::memcpy(bytes + 6, &fullMode, 2);
    std::memcpy(bytes + 24, &size, 8);
    // Access, modification and change times, each widened to 8 bytes, fill 32 to 55.
    std::memcpy(bytes + 32, times, 24);
    return 0;
}
PE32_CDECL int setvbuf_(void* file, char* buffer, int mode, size_t size) {
    FILE* real = Real(file);
    if (!real) return -1;
    // msvcrt's _IOFBF 0, _IOLBF 0x40, _IONBF 4
    const int linuxMode = mode == 4 ? _IONBF : mode == 0x40 ? _IOLBF : _IOFBF;
    return std::setvbuf(real, buffer, linuxMode, size);
}

// msvcrt's size prefixes in glibc's spelling.
std::string Format(const char* format) {
    std::string out;
    for (const char* p = format; *p; ++p) {
        out += *p;
        if (*p != '%') continue;
        while (p[1] && std::strchr("-+ #0123456789.*", p[1])) out += *++p;
        // Example: "%-8I64d" becomes "%-8lld", "%I32u" becomes "%u", and a lone "I" as in "%Iu" is
        // dropped, giving "%u".
        if (std::strncmp(p + 1, "I64", 3) == 0) {
            out += "ll";
            p += 3;
        } else if (std::strncmp(p + 1, "I32", 3) == 0) {
            p += 3;
        } else if (p[1] == 'I') {
            p += 1;
        }
    }
    return out;
}
PE32_CDECL int _vsnprintf_(char* buffer, size_t n, const char* format, va_list args) {
    const int written = std::vsnprintf(buffer, n, Format(format).c_str(), args);
    // Example: with n = 4 and text "hello", vsnprintf writes "hel" and a terminator and returns 5,
    // so the result is -1.
    return written >= static_cast<int>(n) ? -1 : written;  // msvcrt: -1 when truncated
}
PE32_CDECL int _snprintf_(char* buffer, size_t n, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = _vsnprintf_(buffer, n, format, args);
    va_end(args);
    return written;
}
PE32_CDECL int vsprintf_(char* buffer, const char* format, va_list args) {
    // No size limit: the buffer must hold the whole text.
    return std::vsprintf(buffer, Format(format).c_str(), args);
}
PE32_CDECL int sprintf_(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vsprintf_(buffer, format, args);
    va_end(args);
    return written;
}
PE32_CDECL int _vscprintf_(const char* format, va_list args) {
    // A null buffer of size 0 makes vsnprintf only count, so this gives the length without its
    // terminator.
    return std::vsnprintf(nullptr, 0, Format(format).c_str(), args);
}
PE32_CDECL int vfprintf_(void* file, const char* format, va_list args) {
    FILE* real = Real(file);
    return real ? std::vfprintf(real, Format(format).c_str(), args) : -1;
}
PE32_CDECL int fprintf_(void* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vfprintf_(file, format, args);
    va_end(args);
    return written;
}
PE32_CDECL int printf_(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Writes to the host's stdout, the same stream g_iob[1] maps to.
    const int written = std::vprintf(Format(format).c_str(), args);
    va_end(args);
    return written;
}
PE32_CDECL int puts_(const char* s) {
    return std::puts(s);
}
PE32_CDECL int putchar_(int c) {
    return std::putchar(c);
}

// --- time ---

PE32_CDECL int32_t time_(int32_t* out) {
    // The host's time is cut to 32 bits; _time32 is registered to this same function.
    const int32_t now = static_cast<int32_t>(std::time(nullptr));
    if (out) *out = now;
    return now;
}
PE32_CDECL int32_t clock_() {
    // Dividing by CLOCKS_PER_SEC / 1000 turns ticks into milliseconds. Example: with glibc's
    // 1000000 per second, 2500000 ticks give 2500.
    return static_cast<int32_t>(std::clock() / (CLOCKS_PER_SEC / 1000));
}

// --- maths: glibc's, in glibc's x87 precision ---

struct GlibcPrecision {
    // The control word that was in place on entry, restored by the destructor.
    uint16_t saved;
    GlibcPrecision() {
        const uint16_t word = 0x37f;
        // Saves the caller's control word, then loads 0x37f for the duration of the call.
        __asm__ volatile("fnstcw %0" : "=m"(saved));
        __asm__ volatile("fldcw %0" : : "m"(word));
    }
    // Runs when the wrapper's p leaves scope, after the result is computed, so the DLL gets its
    // own control word back.
    ~GlibcPrecision() { __asm__ volatile("fldcw %0" : : "m"(saved)); }
};
// Each use defines name_ with one double argument, running call under GlibcPrecision; PE32_MATH2
// does the same for two arguments.
#define PE32_MATH1(name, call)            \
    PE32_CDECL double name##_(double x) { \
        GlibcPrecision p;                 \
        return call(x);                   \
    }
#define PE32_MATH2(name, call)                      \
    PE32_CDECL double name##_(double x, double y) { \
        GlibcPrecision p;                           \
        return call(x, y);                          \
    }
PE32_MATH1(sqrt, std::sqrt)
PE32_MATH1(sin, std::sin)
PE32_MATH1(cos, std::cos)
PE32_MATH1(tan, std::tan)
PE32_MATH1(asin, std::asin)
PE32_MATH1(acos, std::acos)
PE32_MATH1(atan, std::atan)
PE32_MATH1(sinh, std::sinh)
PE32_MATH1(cosh, std::cosh)
PE32_MATH1(tanh, std::tanh)
PE32_MATH1(exp, std::exp)
PE32_MATH1(log, std::log)
PE32_MATH1(log10, std::log10)
PE32_MATH1(floor, std::floor)
PE32_MATH1(ceil, std::ceil)
PE32_MATH1(fabs, std::fabs)
PE32_MATH2(pow, std::pow)
PE32_MATH2(atan2, std::atan2)
PE32_MATH2(fmod, std::fmod)
PE32_MATH2(_hypot, std::hypot)
PE32_MATH2(_copysign, std::copysign)
PE32_CDECL double ldexp_(double x, int e) {
    GlibcPrecision p;
    return std::ldexp(x, e);
}
PE32_CDECL double frexp_(double x, int* e) {
    GlibcPrecision p;
    return std::frexp(x, e);
}
PE32_CDECL double modf_(double x, double* i) {
    GlibcPrecision p;
    return std::modf(x, i);
}
PE32_CDECL int _isnan_(double x) {
    // Only classification, so no control-word change is made.
    return std::isnan(x);
}
PE32_CDECL int _finite_(double x) {
    return std::isfinite(x);
}

}  // namespace

void SeedRand(uint32_t seed) {
    // Seeds the calling thread's generator only, the same state srand_ sets.
    RandState() = seed;
}

// Pairs the exported name with the address of name_, so every name listed must have a function
// with a trailing underscore.
#define PE32_ENTRY(name) \
    { #name, reinterpret_cast < const void*>(&name##_) }

void RegisterMsvcrt() {
    // Set before the table so that the "_pctype" data export points at a filled table.
    g_pctype = CharacterClasses();
    // Static, so the table outlives this call. Entries given as a variable's address (__winitenv,
    // __mb_cur_max, _pctype) or as the array itself (_iob) export data rather than functions.
    static const Entry entries[] = {
        PE32_ENTRY(srand),
        PE32_ENTRY(rand),
        PE32_ENTRY(_errno),
        PE32_ENTRY(abort),
        PE32_ENTRY(_amsg_exit),
        PE32_ENTRY(exit),
        PE32_ENTRY(_exit),
        PE32_ENTRY(_cexit),
        PE32_ENTRY(__set_app_type),
        PE32_ENTRY(__p__fmode),
        PE32_ENTRY(__p__commode),
        PE32_ENTRY(__p__wcmdln),
        PE32_ENTRY(__wgetmainargs),
        {"__winitenv", &g_winitenv},
        PE32_ENTRY(_lock),
        PE32_ENTRY(_unlock),
        PE32_ENTRY(_initterm),
        PE32_ENTRY(_initterm_e),
        PE32_ENTRY(__dllonexit),
        PE32_ENTRY(_onexit),
        PE32_ENTRY(atexit),
        PE32_ENTRY(signal),
        PE32_ENTRY(__setusermatherr),
        PE32_ENTRY(_ultoa),
        PE32_ENTRY(_controlfp),
        PE32_ENTRY(_fpreset),
        PE32_ENTRY(getenv),
        PE32_ENTRY(setlocale),
        PE32_ENTRY(localeconv),
        PE32_ENTRY(__p___mb_cur_max),
        PE32_ENTRY(___mb_cur_max_func),
        PE32_ENTRY(___lc_codepage_func),
        PE32_ENTRY(__pctype_func),
        PE32_ENTRY(_isctype),
        {"__mb_cur_max", &g_mbCurMax},
        {"_pctype", &g_pctype},
        {"_iob", g_iob},
        PE32_ENTRY(malloc),
        PE32_ENTRY(calloc),
        PE32_ENTRY(realloc),
        PE32_ENTRY(free),
        PE32_ENTRY(_aligned_malloc),
        PE32_ENTRY(_aligned_free),
        PE32_ENTRY(memcpy),
        PE32_ENTRY(memmove),
        PE32_ENTRY(memset),
        PE32_ENTRY(memcmp),
        PE32_ENTRY(memchr),
        PE32_ENTRY(strlen),
        PE32_ENTRY(strcmp),
        PE32_ENTRY(strncmp),
        PE32_ENTRY(strcpy),
        PE32_ENTRY(strncpy),
        PE32_ENTRY(strcat),
        PE32_ENTRY(strncat),
        PE32_ENTRY(strchr),
        PE32_ENTRY(strrchr),
        PE32_ENTRY(strstr),
        PE32_ENTRY(_stricmp),
        PE32_ENTRY(_strnicmp),
        PE32_ENTRY(_strdup),
        PE32_ENTRY(strcoll),
        PE32_ENTRY(strxfrm),
        PE32_ENTRY(strerror),
        PE32_ENTRY(strtol),
        PE32_ENTRY(strtoul),
        PE32_ENTRY(strtod),
        PE32_ENTRY(atoi),
        PE32_ENTRY(atof),
        PE32_ENTRY(tolower),
        PE32_ENTRY(toupper),
        PE32_ENTRY(isspace),
        PE32_ENTRY(isdigit),
        PE32_ENTRY(isalpha),
        PE32_ENTRY(isalnum),
        PE32_ENTRY(isupper),
        PE32_ENTRY(islower),
        PE32_ENTRY(isxdigit),
        PE32_ENTRY(isprint),
        PE32_ENTRY(ispunct),
        PE32_ENTRY(qsort),
        PE32_ENTRY(wcslen),
        PE32_ENTRY(wcscpy),
        PE32_ENTRY(wcsncpy),
        PE32_ENTRY(wcscat),
        PE32_ENTRY(wcsncmp),
        PE32_ENTRY(wcscmp),
        PE32_ENTRY(_wcsnicmp),
        PE32_ENTRY(_wcsicmp),
        PE32_ENTRY(wcschr),
        PE32_ENTRY(wcsrchr),
        PE32_ENTRY(__iob_func),
        PE32_ENTRY(fopen),
        PE32_ENTRY(fclose),
        PE32_ENTRY(fwrite),
        PE32_ENTRY(fread),
        PE32_ENTRY(fputc),
        PE32_ENTRY(fputs),
        PE32_ENTRY(fflush),
        PE32_ENTRY(fseek),
        PE32_ENTRY(ftell),
        PE32_ENTRY(fgets),
        PE32_ENTRY(_fileno),
        PE32_ENTRY(_read),
        PE32_ENTRY(_write),
        PE32_ENTRY(_lseeki64),
        PE32_ENTRY(_fstat64),
        PE32_ENTRY(setvbuf),
        PE32_ENTRY(_vsnprintf),
        PE32_ENTRY(_snprintf),
        PE32_ENTRY(vsprintf),
        PE32_ENTRY(sprintf),
        PE32_ENTRY(_vscprintf),
        PE32_ENTRY(vfprintf),
        PE32_ENTRY(fprintf),
        PE32_ENTRY(printf),
        PE32_ENTRY(puts),
        PE32_ENTRY(putchar),
        PE32_ENTRY(time),
        PE32_ENTRY(clock),
        PE32_ENTRY(sqrt),
        PE32_ENTRY(sin),
        PE32_ENTRY(cos),
        PE32_ENTRY(tan),
        PE32_ENTRY(asin),
        PE32_ENTRY(acos),
        PE32_ENTRY(atan),
        PE32_ENTRY(sinh),
        PE32_ENTRY(cosh),
        PE32_ENTRY(tanh),
        PE32_ENTRY(exp),
        PE32_ENTRY(log),
        PE32_ENTRY(log10),
        PE32_ENTRY(floor),
        PE32_ENTRY(ceil),
        PE32_ENTRY(fabs),
        PE32_ENTRY(pow),
        PE32_ENTRY(atan2),
        PE32_ENTRY(fmod),
        PE32_ENTRY(_hypot),
        PE32_ENTRY(_copysign),
        PE32_ENTRY(ldexp),
        PE32_ENTRY(frexp),
        PE32_ENTRY(modf),
        PE32_ENTRY(_isnan),
        PE32_ENTRY(_finite),
        {"_time32", reinterpret_cast<const void*>(&time_)},
    };
    ImplementAll("msvcrt.dll", entries);
}

}  // namespace pe32
