/*
 * Chooses the loader for host libraries. It is either the system loader, built on the Windows
 * library calls, or one installed by SetDsiModuleLoader, which GetDsiModuleLoader prefers while it
 * is set.
 */
#include "DsiModuleLoader.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

class SystemLoader : public IDsiModuleLoader {
public:
#if defined(_WIN32)
    void* Load(const char* name) override {
        return LoadLibraryA(name);
    }
    void* FindExport(void* module, const char* name) override {
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    }
    void Release(void* module) override {
        FreeLibrary(static_cast<HMODULE>(module));
    }
#else
    // No host libraries outside Windows: every load fails.
    void* Load(const char*) override {
        return nullptr;
    }
    void* FindExport(void*, const char*) override {
        return nullptr;
    }
    void Release(void*) override {}
#endif
};

// The installed loader is not owned here, so whoever installs it must keep it alive until it is
// replaced or reset to null.
IDsiModuleLoader* gInstalledLoader = nullptr;

}  // namespace

IDsiModuleLoader& GetSystemDsiModuleLoader() {
    static SystemLoader loader;
    return loader;
}

IDsiModuleLoader& GetDsiModuleLoader() {
    return gInstalledLoader ? *gInstalledLoader : GetSystemDsiModuleLoader();
}

// Handing back the previous loader lets a test put it back when done.
IDsiModuleLoader* SetDsiModuleLoader(IDsiModuleLoader* loader) {
    IDsiModuleLoader* previous = gInstalledLoader;
    gInstalledLoader = loader;
    return previous;
}
