// The module table: PE32 images mapped at their preferred base (or relocated), their imports
// bound, their TLS callbacks and DllMain run; the runner's own DLLs beside them.
#include <dirent.h>
#include <strings.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "Implementation.h"

extern "C" PE32_CDECL void pe32_unimplemented(const char* name);

namespace pe32 {
void ThrowUnimplemented(const char* name);  // Call.cpp

namespace {

// Reason codes passed as the second argument to TLS callbacks and entry points; RunInitialisers
// checks the entry point's result only for the attach code.
constexpr uint32_t kProcessAttach = 1, kProcessDetach = 0;

// Copies sizeof(T) bytes rather than dereferencing, so p need not be aligned for T, which offsets
// inside PE structures often are not.
template <typename T>
T Read(const uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Each char is cast to unsigned char first because passing a negative char to tolower is
// undefined; module names are compared through this everywhere, so lookups ignore case.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Accepts either separator, so both "C:\\dir\\a.dll" and "dir/a.dll" give "a.dll"; a name with no
// separator comes back unchanged.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One entry per mapped image or per runner DLL; builtin entries have no base and export through
// the names and ordinals maps, while image entries export through the export directory of their
// mapped headers.
struct Module {
    std::string fileName;   // as loaded, e.g. "Delay.dll"
    std::string linuxPath;  // "" for the runner's own DLLs
    bool builtin = false;
    uint8_t* base = nullptr;
    // size is the SizeOfImage that was mapped and is later unmapped; entry is an absolute address,
    // or 0 when the image has none.
    uint32_t size = 0, preferredBase = 0, entry = 0;
    bool program = false;  // an EXE: its entry point is not called on load
    // Counts Load calls plus importing modules; builtin entries keep 1 and Free never touches
    // them.
    int refs = 0;
    // Set only after DllMain accepted the attach, so Free runs the detach only for modules that
    // were fully attached.
    bool attached = false;
    std::vector<Module*> dependencies;
    std::vector<uint32_t> tlsCallbacks;
    std::map<std::string, const void*> names;  // the runner's DLLs: by name
    std::map<uint16_t, const void*> ordinals;  // and by ordinal
    // Start snapshots names and ordinals into ownNames and ownOrdinals so Unimplement can undo
    // overrides that were added later.
    bool runnerOwn = false;                    // registered at the runner's start-up
    std::map<std::string, const void*> ownNames;
    std::map<uint16_t, const void*> ownOrdinals;
    // The heap allocation exists only to give the module an address no other live allocation
    // shares, which handle() uses as its handle.
    std::unique_ptr<uint32_t> fakeHandle;  // the runner's DLLs: a distinct handle value

    // Image modules are identified by their base address, as a Windows module handle is; ByHandle
    // matches against this value.
    Handle handle() const {
        return builtin ? static_cast<Handle>(reinterpret_cast<uintptr_t>(fakeHandle.get()))
                       : static_cast<Handle>(reinterpret_cast<uintptr_t>(base));
    }
};

// stubNames is a deque because push_back keeps earlier elements in place, and each stub embeds the
// address of its own name string; stubUsed counts the bytes of the arena already handed out.
struct State {
    std::vector<std::unique_ptr<Module>> modules;
    std::vector<std::string> searchFolders;
    std::deque<std::string> stubNames;
    uint8_t* stubArena = nullptr;
    size_t stubUsed = 0;
    uint32_t nextTlsIndex = 0;
    bool started = false;
};

// A function-local static, so the table is built on first use whichever entry point reaches it
// first.
State& S() {
    static State state;
    return state;
}

// Case-insensitive lookup among builtin entries only; with create set, a miss adds an entry with
// refs 1 and a fresh handle, so "KERNEL32.dll" and "kernel32.dll" share one entry.
Module* BuiltinModule(const std::string& dll, bool create) {
    const std::string key = Lower(dll);
    for (auto& m : S().modules)
        if (m->builtin && Lower(m->fileName) == key) return m.get();
    if (!create) return nullptr;
    auto module = std::make_unique<Module>();
    module->fileName = dll;
    module->builtin = true;
    module->refs = 1;
    module->fakeHandle = std::make_unique<uint32_t>(0);
    S().modules.push_back(std::move(module));
    return S().modules.back().get();
}

void Start() {
    // The flag is set before the Register calls, so any Start call made while they run returns at
    // once instead of registering twice.
    if (S().started) return;
    S().started = true;
    SetUpThreadBlock();
    RegisterKernel32();
    RegisterMsvcrt();
    RegisterAdvapi32();
    RegisterUser32();
    RegisterGdi32();
    // Every entry present at this point came from the registrations above, so all of them are
    // marked as the runner's own and their exports snapshotted.
    for (auto& m : S().modules) {
        m->runnerOwn = true;
        m->ownNames = m->names;
        m->ownOrdinals = m->ordinals;
    }
}

Module* ByHandle(Handle handle) {
    for (auto& m : S().modules)
        if (m->handle() == handle) return m.get();
    return nullptr;
}

// The folder is stripped from the request, so "sub/A.DLL" finds a loaded "a.dll"; image entries
// with refs 0 are skipped, which hides a module that is being torn down after a failed load.
Module* ByFileName(const std::string& name) {
    const std::string key = Lower(FileNameOf(name));
    for (auto& m : S().modules)
        if (Lower(m->fileName) == key && (m->builtin || m->refs > 0)) return m.get();
    return nullptr;
}

// A file in a folder whose name matches without regard to case; "" when there is none.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    // An empty folder means the current directory; if several entries differ only in case, the
    // first one readdir returns wins.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = (folder.empty() ? std::string(".") : folder) + "/" + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// A request with a folder is searched only in that folder; a backslash or a drive letter, as in
// "C:x", marks it as a Windows path that ToLinuxPath converts first. A bare name is tried in the
// requester's own folder, then in the search folders in the order they were added. Returns "" when
// nothing matches.
std::string Locate(const std::string& request, const Module* requester) {
    const bool hasFolder = request.find_first_of("/\\") != std::string::npos;
    if (hasFolder) {
        const bool windows =
            request.find('\\') != std::string::npos || (request.size() > 1 && request[1] == ':');
        const std::string path = windows ? ToLinuxPath(request) : request;
        const size_t slash = path.find_last_of('/');
        std::string found = FindInFolder(path.substr(0, slash), path.substr(slash + 1));
        return found;
    }
    std::vector<std::string> folders;
    if (requester && !requester->linuxPath.empty())
        folders.push_back(requester->linuxPath.substr(0, requester->linuxPath.find_last_of('/')));
    folders.insert(folders.end(), S().searchFolders.begin(), S().searchFolders.end());
    for (const std::string& folder : folders) {
        std::string found = FindInFolder(folder, request);
        if (!found.empty()) return found;
    }
    return "";
}

// Each stub is 12 bytes in a single read-write-execute arena of 1 MiB that is mapped on first use,
// which leaves room for 1048576 / 12 = 87381 stubs. A stub pushes the address of its
// "dll!function" string and calls pe32_unimplemented through eax.
uint32_t MakeStub(const std::string& dll, const std::string& function) {
    State& s = S();
    constexpr size_t kArena = 1 << 20, kStub = 12;
    if (!s.stubArena) {
        void* arena = mmap(nullptr, kArena, PROT_READ | PROT_WRITE | PROT_EXEC,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (arena == MAP_FAILED) throw LoadError("cannot map the stub arena");
        s.stubArena = static_cast<uint8_t*>(arena);
    }
    if (s.stubUsed + kStub > kArena) throw LoadError("too many unimplemented imports");
    // The name is stored first, and the deque keeps it in place, so the address written into the
    // stub stays valid for as long as the state lives.
    s.stubNames.push_back(dll + "!" + function);
    uint8_t* stub = s.stubArena + s.stubUsed;
    s.stubUsed += kStub;
    const uint32_t name =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.stubNames.back().c_str()));
    const uint32_t handler =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&pe32_unimplemented));
    stub[0] = 0x68;  // push name
    std::memcpy(stub + 1, &name, 4);
    stub[5] = 0xb8;  // mov eax, handler
    std::memcpy(stub + 6, &handler, 4);
    stub[10] = 0xff;  // call eax
    stub[11] = 0xd0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(stub));
}

// Directory slots follow the PE layout: 1 is imports, 2 resources, 5 base relocations and 9 TLS;
// ExportOf reads slot 0 straight from the mapped headers instead.
struct Headers {
    uint32_t peOffset = 0, imageBase = 0, sizeOfImage = 0, sizeOfHeaders = 0, entry = 0;
    uint16_t sections = 0, optionalSize = 0, characteristics = 0;
    uint32_t dirRva[16] = {}, dirSize[16] = {};
};

// Checks the "MZ" stub, follows e_lfanew at 0x3c to "PE\0\0", then requires machine 0x14c (i386)
// and optional-header magic 0x10b (PE32). Optional-header offsets: 16 entry point, 28 ImageBase,
// 56 SizeOfImage, 60 SizeOfHeaders, 92 directory count, 96 the directories.
Headers ParseHeaders(const std::vector<uint8_t>& file, const std::string& path) {
    Headers h;
    if (file.size() < 0x40 || file[0] != 'M' || file[1] != 'Z')
        throw LoadError(path + ": not a PE file");
    h.peOffset = Read<uint32_t>(&file[0x3c]);
    if (h.peOffset + 24 + 96 > file.size() || std::memcmp(&file[h.peOffset], "PE\0\0", 4) != 0)
        throw LoadError(path + ": no PE signature");
    const uint8_t* fh = &file[h.peOffset + 4];
    if (Read<uint16_t>(fh) != 0x14c) throw LoadError(path + ": not an i386 image");
    h.sections = Read<uint16_t>(fh + 2);
    h.optionalSize = Read<uint16_t>(fh + 16);
    h.characteristics = Read<uint16_t>(fh + 18);
    const uint8_t* oh = fh + 20;
    if (Read<uint16_t>(oh) != 0x10b) throw LoadError(path + ": not a PE32 image");
    h.entry = Read<uint32_t>(oh + 16);
    h.imageBase = Read<uint32_t>(oh + 28);
    h.sizeOfImage = Read<uint32_t>(oh + 56);
    h.sizeOfHeaders = Read<uint32_t>(oh + 60);
    // The directory count is capped at 16 because dirRva and dirSize hold 16 slots.
    const uint32_t count = std::min<uint32_t>(Read<uint32_t>(oh + 92), 16);
    for (uint32_t i = 0; i < count; ++i) {
        h.dirRva[i] = Read<uint32_t>(oh + 96 + 8 * i);
        h.dirSize[i] = Read<uint32_t>(oh + 100 + 8 * i);
    }
    return h;
}

// The delta wraps modulo 2^32: with a preferred base of 0x400000 and a mapping at 0x10000000,
// delta is 0xFC00000, and it is added to every HIGHLOW (type 3) slot. Each block is a page RVA and
// a block size that includes its 8-byte header, followed by 16-bit entries holding a 4-bit type
// and a 12-bit offset.
void Relocate(Module& m, const Headers& h) {
    const uint32_t delta = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m.base)) - h.imageBase;
    if (delta == 0) return;
    if (h.dirSize[5] == 0) throw LoadError(m.fileName + ": cannot be relocated (no relocations)");
    const uint8_t* p = m.base + h.dirRva[5];
    const uint8_t* end = p + h.dirSize[5];
    while (p + 8 <= end) {
        const uint32_t page = Read<uint32_t>(p), blockSize = Read<uint32_t>(p + 4);
        // A block size below 8 would never advance p, so the walk stops there.
        if (blockSize < 8) break;
        for (uint32_t i = 8; i + 2 <= blockSize; i += 2) {
            const uint16_t entry = Read<uint16_t>(p + i);
            const int type = entry >> 12;
            uint8_t* target = m.base + page + (entry & 0xfff);
            if (type == 0) continue;  // padding
            if (type != 3) throw LoadError(m.fileName + ": unsupported relocation type");
            const uint32_t value = Read<uint32_t>(target) + delta;
            std::memcpy(target, &value, 4);
        }
        p += blockSize;
    }
}

// LoadModule and ExportOf are declared ahead because BindImports and ResolveImport need them
// before their definitions.
Module* LoadModule(const std::string& request, const Module* requester, bool relocate);

uint32_t ExportOf(const Module& m, const char* name, uint16_t ordinal, int depth = 0);

// A missing dependency or a missing export both become a stub named like "foo.dll!Bar" or
// "foo.dll!#7", so the failure only shows when the import is called.
uint32_t ResolveImport(Module* dependency, const std::string& dllName, const char* name,
                       uint16_t ordinal) {
    uint32_t address = 0;
    if (dependency) address = ExportOf(*dependency, name, ordinal);
    if (address) return address;
    return MakeStub(dllName, name ? std::string(name) : "#" + std::to_string(ordinal));
}

// Import descriptors are 20 bytes: the lookup table RVA at 0, the DLL name at 12, the thunk (slot)
// RVA at 16; the all-zero terminator is detected by name and thunks both being 0. Without a lookup
// table, the thunks themselves are read as names before being overwritten.
void BindImports(Module& m, const Headers& h) {
    if (h.dirSize[1] == 0) return;
    for (const uint8_t* d = m.base + h.dirRva[1];; d += 20) {
        const uint32_t lookup = Read<uint32_t>(d), nameRva = Read<uint32_t>(d + 12),
                       thunks = Read<uint32_t>(d + 16);
        if (nameRva == 0 && thunks == 0) break;
        const std::string dllName = reinterpret_cast<const char*>(m.base + nameRva);
        Module* dependency = nullptr;
        try {
            // The dependency is loaded at its preferred base and its refs rise; only image modules
            // are recorded because Free ignores builtin ones.
            dependency = LoadModule(dllName, &m, false);
        } catch (const LoadError&) {
            if (Locate(dllName, &m) != "") throw;  // found but broken: a real failure
            dependency = nullptr;                  // absent: every import fails when called
        }
        if (dependency && !dependency->builtin) m.dependencies.push_back(dependency);
        const uint8_t* names = m.base + (lookup ? lookup : thunks);
        uint8_t* slots = m.base + thunks;
        for (int i = 0;; ++i) {
            const uint32_t entry = Read<uint32_t>(names + 4 * i);
            if (entry == 0) break;
            uint32_t address;
            // With the high bit set, the low 16 bits are an ordinal; otherwise the entry is the
            // RVA of a 2-byte hint followed by the name.
            if (entry & 0x80000000u) {
                address = ResolveImport(dependency, dllName, nullptr, entry & 0xffff);
            } else {
                const char* name = reinterpret_cast<const char*>(m.base + entry + 2);
                address = ResolveImport(dependency, dllName, name, 0);
            }
            std::memcpy(slots + 4 * i, &address, 4);
        }
    }
}

// Both calls receive the module handle, the reason and a reserved 0. An EXE still gets its TLS
// callbacks but not its entry point; a DllMain returning 0 on attach throws, which makes
// LoadModule unwind the load.
void RunInitialisers(Module& m, uint32_t reason) {
    const uint32_t handle = m.handle();
    // The TLS callbacks first, then the entry point, on attach and on detach alike.
    for (uint32_t callback : m.tlsCallbacks) Call(callback, {handle, reason, 0});
    if (m.entry && !m.program) {
        const uint32_t ok = static_cast<uint32_t>(Call(m.entry, {handle, reason, 0}));
        if (reason == kProcessAttach && !ok)
            throw LoadError(m.fileName + ": DllMain refused to attach");
    }
}

// Clearing base makes ExportOf answer 0 for this entry and keeps a second Unmap from unmapping
// anything.
void Unmap(Module& m) {
    if (m.base) munmap(m.base, m.size);
    m.base = nullptr;
}

// Order matters: sections are copied before relocation, relocation before imports and TLS because
// both read absolute addresses, and the module is pushed onto the table before BindImports so that
// a cyclic import finds it through ByFileName instead of loading it again.
Module* LoadModule(const std::string& request, const Module* requester, bool relocate) {
    Start();
    if (Module* loaded = ByFileName(request)) {
        if (!loaded->builtin) ++loaded->refs;
        return loaded;
    }
    const std::string path = Locate(request, requester);
    if (path.empty()) throw LoadError(request + ": not found");

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    const Headers h = ParseHeaders(file, path);

    auto owned = std::make_unique<Module>();
    Module& m = *owned;
    m.fileName = FileNameOf(path);
    m.linuxPath = path;
    m.size = h.sizeOfImage;
    m.preferredBase = h.imageBase;
    const int protection = PROT_READ | PROT_WRITE | PROT_EXEC;
    // Without MAP_FIXED the address is only a hint; if the kernel places the image elsewhere,
    // Relocate applies the difference.
    void* hint = relocate ? nullptr : reinterpret_cast<void*>(static_cast<uintptr_t>(h.imageBase));
    void* base = mmap(hint, h.sizeOfImage, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) throw LoadError(path + ": cannot map the image");
    // When a relocated load lands on the preferred base anyway, a second region is mapped while
    // the first is still held, so it cannot come back at the same address, and the first is then
    // released; this guarantees a nonzero delta.
    if (relocate && reinterpret_cast<uintptr_t>(base) == h.imageBase) {
        void* other = mmap(nullptr, h.sizeOfImage, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        munmap(base, h.sizeOfImage);
        base = other;
        if (base == MAP_FAILED) throw LoadError(path + ": cannot map the image");
    }
    m.base = static_cast<uint8_t*>(base);
    // The headers are copied into the image so ExportOf and FindResourceData can later read the PE
    // header from the mapping.
    std::memcpy(m.base, file.data(), std::min<size_t>(h.sizeOfHeaders, file.size()));
    // The section table follows the optional header (4-byte signature plus 20-byte file header
    // plus optionalSize); each 40-byte entry holds VirtualSize at 8, VirtualAddress at 12,
    // SizeOfRawData at 16 and PointerToRawData at 20.
    const uint8_t* section = &file[h.peOffset + 24 + h.optionalSize];
    for (int i = 0; i < h.sections; ++i, section += 40) {
        const uint32_t virtualSize = Read<uint32_t>(section + 8),
                       rva = Read<uint32_t>(section + 12), rawSize = Read<uint32_t>(section + 16),
                       rawOffset = Read<uint32_t>(section + 20);
        // Copies the smaller of the raw and virtual sizes, or the raw size when the virtual size
        // is 0; raw 0x200 with virtual 0x80 copies 0x80, and the rest stays zero from the
        // anonymous mapping.
        const uint32_t bytes = std::min(rawSize, virtualSize ? virtualSize : rawSize);
        if (rva + bytes > h.sizeOfImage || rawOffset + bytes > file.size()) {
            Unmap(m);
            throw LoadError(path + ": section outside the image");
        }
        std::memcpy(m.base + rva, &file[rawOffset], bytes);
    }
    try {
        Relocate(m, h);
    } catch (...) {
        Unmap(m);
        throw;
    }
    m.entry = h.entry ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m.base)) + h.entry : 0;
    m.program = (h.characteristics & 0x2000) == 0;  // no IMAGE_FILE_DLL
    // refs is set before the push so ByFileName, which skips image entries with refs 0, can see
    // the module during BindImports.
    m.refs = 1;
    S().modules.push_back(std::move(owned));

    try {
        BindImports(m, h);
        if (h.dirSize[9]) {  // TLS: the index slot and the callbacks (addresses already relocated)
            const uint8_t* tls = m.base + h.dirRva[9];
            // AddressOfIndex at +8 and AddressOfCallBacks at +12 are absolute addresses, already
            // relocated, so they are used as pointers directly.
            const uint32_t indexAddress = Read<uint32_t>(tls + 8);
            const uint32_t callbacks = Read<uint32_t>(tls + 12);
            if (indexAddress) {
                // Each module with an index slot gets the next number; the counter is only ever
                // incremented.
                const uint32_t index = S().nextTlsIndex++;
                std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(indexAddress)), &index,
                            4);
            }
            // The callback array ends at its first zero entry.
            for (uint32_t p = callbacks; p; p += 4) {
                const uint32_t callback =
                    *reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(p));
                if (!callback) break;
                m.tlsCallbacks.push_back(callback);
            }
        }
        RunInitialisers(m, kProcessAttach);
        m.attached = true;
    } catch (...) {
        // refs 0 hides the entry from lookups; the dependency list is swapped out before the erase
        // because the erase destroys m, and those dependencies are released only after the entry
        // is gone.
        m.refs = 0;
        std::vector<Module*> dependencies;
        dependencies.swap(m.dependencies);
        Unmap(m);
        Module* failed = &m;
        auto& modules = S().modules;
        modules.erase(std::remove_if(
                          modules.begin(), modules.end(),
                          [failed](const std::unique_ptr<Module>& p) { return p.get() == failed; }),
                      modules.end());
        for (Module* dependency : dependencies) Free(dependency->handle());
        throw;
    }
    return &m;
}

// Builtin modules answer from their maps. For images, export directory fields are Base at 16,
// NumberOfFunctions 20, NumberOfNames 24, then the function, name and name-ordinal table RVAs at
// 28, 32 and 36. A name is searched linearly, and its name-ordinal entry gives the index into the
// function table.
uint32_t ExportOf(const Module& m, const char* name, uint16_t ordinal, int depth) {
    if (m.builtin) {
        if (name) {
            auto found = m.names.find(name);
            return found == m.names.end()
                       ? 0
                       : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found->second));
        }
        auto found = m.ordinals.find(ordinal);
        return found == m.ordinals.end()
                   ? 0
                   : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found->second));
    }
    if (!m.base) return 0;
    const uint32_t peOffset = Read<uint32_t>(m.base + 0x3c);
    const uint8_t* oh = m.base + peOffset + 24;
    const uint32_t dirRva = Read<uint32_t>(oh + 96), dirSize = Read<uint32_t>(oh + 100);
    if (!dirSize) return 0;
    const uint8_t* d = m.base + dirRva;
    const uint32_t ordinalBase = Read<uint32_t>(d + 16), functions = Read<uint32_t>(d + 20),
                   namesCount = Read<uint32_t>(d + 24), functionsRva = Read<uint32_t>(d + 28),
                   namesRva = Read<uint32_t>(d + 32), ordinalsRva = Read<uint32_t>(d + 36);
    uint32_t index = 0xffffffffu;
    if (name) {
        for (uint32_t i = 0; i < namesCount; ++i) {
            const char* exported =
                reinterpret_cast<const char*>(m.base + Read<uint32_t>(m.base + namesRva + 4 * i));
            if (std::strcmp(exported, name) == 0) {
                index = Read<uint16_t>(m.base + ordinalsRva + 2 * i);
                break;
            }
        }
    } else if (ordinal >= ordinalBase) {
        index = ordinal - ordinalBase;
    }
    if (index >= functions) return 0;
    const uint32_t rva = Read<uint32_t>(m.base + functionsRva + 4 * index);
    if (!rva) return 0;
    // An RVA inside the export directory is a forwarder string such as "NTDLL.Foo" or "NTDLL.#5".
    // The target must already be loaded, since it is never loaded here, and depth stops after 4
    // hops so that cyclic forwards end.
    if (rva >= dirRva && rva < dirRva + dirSize && depth < 4) {  // forwarded: "DLL.Name"
        const std::string forward = reinterpret_cast<const char*>(m.base + rva);
        const size_t dot = forward.find('.');
        Module* target = ByFileName(forward.substr(0, dot) + ".dll");
        if (!target) return 0;
        const std::string function = forward.substr(dot + 1);
        if (!function.empty() && function[0] == '#')
            return ExportOf(*target, nullptr, static_cast<uint16_t>(std::stoi(function.substr(1))),
                            depth + 1);
        return ExportOf(*target, function.c_str(), 0, depth + 1);
    }
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m.base)) + rva;
}

}  // namespace

// These folders are searched in the order they were added, after the requester's own folder.
void AddSearchFolder(const std::string& linuxFolder) {
    S().searchFolders.push_back(linuxFolder);
}

Handle Load(const std::string& path) {
    return LoadModule(path, nullptr, false)->handle();
}
// Maps the image away from its preferred base, so its relocations are exercised.
Handle LoadRelocated(const std::string& path) {
    return LoadModule(path, nullptr, true)->handle();
}

// Unknown handles, builtin modules and entries already at 0 are ignored. On the last reference,
// the detach runs while the dependencies are still loaded, then the image is unmapped and each
// dependency is released recursively before the entry is erased.
void Free(Handle handle) {
    Module* m = ByHandle(handle);
    if (!m || m->builtin || m->refs <= 0) return;
    if (--m->refs > 0) return;
    if (m->attached) {
        m->attached = false;
        RunInitialisers(*m, kProcessDetach);
    }
    std::vector<Module*> dependencies;
    dependencies.swap(m->dependencies);
    Unmap(*m);
    for (Module* dependency : dependencies) Free(dependency->handle());
    auto& modules = S().modules;
    modules.erase(std::remove_if(modules.begin(), modules.end(),
                                 [m](const std::unique_ptr<Module>& p) { return p.get() == m; }),
                  modules.end());
}

// Each of these queries answers 0 for a handle that is not in the table.
uint32_t Export(Handle module, const std::string& name) {
    const Module* m = ByHandle(module);
    return m ? ExportOf(*m, name.c_str(), 0) : 0;
}

uint32_t Export(Handle module, uint16_t ordinal) {
    const Module* m = ByHandle(module);
    return m ? ExportOf(*m, nullptr, ordinal) : 0;
}

uint32_t EntryPoint(Handle module) {
    const Module* m = ByHandle(module);
    return m ? m->entry : 0;
}

uint32_t PreferredBase(Handle module) {
    const Module* m = ByHandle(module);
    return m ? m->preferredBase : 0;
}

int References(Handle module) {
    const Module* m = ByHandle(module);
    return m ? m->refs : 0;
}

// Start runs first so the runner's DLLs exist before the name lookup; the result is 0 when nothing
// by that name is loaded.
Handle Loaded(const std::string& name) {
    Start();
    const Module* m = ByFileName(name);
    return m ? m->handle() : 0;
}

// Adds or overrides an export, creating the builtin module on demand; Unimplement undoes this.
void Implement(const std::string& dll, const std::string& name, const void* function) {
    Start();
    BuiltinModule(dll, true)->names[name] = function;
}

void Implement(const std::string& dll, uint16_t ordinal, const void* function) {
    Start();
    BuiltinModule(dll, true)->ordinals[ordinal] = function;
}

// The runner's own DLLs get back the exports snapshotted by Start; builtin DLLs added later are
// removed entirely, and an unknown name does nothing.
void Unimplement(const std::string& dll) {
    Module* m = BuiltinModule(dll, false);
    if (!m) return;
    if (m->runnerOwn) {
        m->names = m->ownNames;
        m->ordinals = m->ownOrdinals;
        return;
    }
    auto& modules = S().modules;
    modules.erase(std::remove_if(modules.begin(), modules.end(),
                                 [m](const std::unique_ptr<Module>& p) { return p.get() == m; }),
                  modules.end());
}

// --- for kernel32 ---

Handle LoadForDll(const std::string& request) {
    // Only LoadError turns into a 0 handle with a last error; any other exception propagates.
    try {
        return LoadModule(request, nullptr, false)->handle();
    } catch (const LoadError&) {
        LastError() = 126;  // ERROR_MOD_NOT_FOUND
        return 0;
    }
}

// Returns false only for an unknown handle; a builtin handle gives true even though Free leaves it
// alone.
bool FreeForDll(Handle module) {
    if (!ByHandle(module)) return false;
    Free(module);
    return true;
}

Handle HandleOfName(const std::string& name) {
    return Loaded(name);
}

// A pointer value below 0x10000 is taken as an ordinal, following the GetProcAddress convention,
// so (const char*)5 asks for ordinal 5.
uint32_t ProcAddress(Handle module, const char* nameOrOrdinal) {
    const Module* m = ByHandle(module);
    if (!m) return 0;
    const uintptr_t value = reinterpret_cast<uintptr_t>(nameOrOrdinal);
    if (value < 0x10000) return ExportOf(*m, nullptr, static_cast<uint16_t>(value));
    return ExportOf(*m, nameOrOrdinal, 0);
}

// Walks the resource directory (slot 2) through three levels: type, then id, then the first
// language. Each directory has a 16-byte header with named and id entry counts at 12 and 14,
// followed by 8-byte entries whose offset has its high bit set when it points to a subdirectory.
bool FindResourceData(Handle module, uint32_t type, uint32_t id, const uint8_t** data,
                      uint32_t* size) {
    const Module* m = ByHandle(module);
    if (!m || m->builtin || !m->base) return false;
    const uint8_t* oh = m->base + Read<uint32_t>(m->base + 0x3c) + 24;
    const uint32_t rootRva = Read<uint32_t>(oh + 96 + 8 * 2);
    if (!Read<uint32_t>(oh + 100 + 8 * 2)) return false;
    const uint8_t* root = m->base + rootRva;
    // One level of a resource directory: the entry with an integer id (or the first), its offset.
    auto find = [root](const uint8_t* directory, uint32_t wanted, bool any, uint32_t* offset) {
        const int named = Read<uint16_t>(directory + 12), ids = Read<uint16_t>(directory + 14);
        for (int i = 0; i < named + ids; ++i) {
            const uint8_t* entry = directory + 16 + 8 * i;
            const uint32_t name = Read<uint32_t>(entry);
            if (any || (!(name & 0x80000000u) && name == wanted)) {
                *offset = Read<uint32_t>(entry + 4);
                return true;
            }
        }
        return false;
    };
    uint32_t offset;
    // The type and id levels must lead to subdirectories, and the language level must lead to a
    // data entry; any other shape reports no resource.
    if (!find(root, type, false, &offset) || !(offset & 0x80000000u)) return false;
    if (!find(root + (offset & 0x7fffffffu), id, false, &offset) || !(offset & 0x80000000u))
        return false;
    if (!find(root + (offset & 0x7fffffffu), 0, true, &offset) || (offset & 0x80000000u))
        return false;
    // The data entry's first field is an RVA from the image base, not from the resource root,
    // hence m->base here.
    const uint8_t* leaf = root + offset;
    *data = m->base + Read<uint32_t>(leaf);
    *size = Read<uint32_t>(leaf + 4);
    return true;
}

// Builtin modules are reported in the system32 folder under their registered names; images report
// their Linux path converted to a Windows one.
std::string WindowsFileName(Handle module) {
    const Module* m = ByHandle(module);
    if (!m) return "";
    if (m->builtin) return "C:\\windows\\system32\\" + m->fileName;
    return ToWindowsPath(m->linuxPath);
}

}  // namespace pe32
