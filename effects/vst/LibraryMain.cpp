// The effect library's two entry points: DllMain binds the pack's plug-in central when the
// library attaches, and main (exported under that name, see effect.def) creates one effect
// instance for the host.
#include <windows.h>

#include "CentralPath.h"
#include "Effect.h"
#include "EffectLibrary.h"
#include "ProductRegistry.h"

namespace {

// The 64-bit libraries read "Install Path 64" and load the 64-bit central; the 32-bit libraries
// (and their x86_64 twins) read "Install Path" and load the 32-bit one.
#ifdef SUITE_EFFECT_32BIT_OPTIONS
constexpr char kInstallPathValue[] = "Install Path";
const char* CentralFileName(const PackConstants& pack) {
    return pack.central32;
}
#else
constexpr char kInstallPathValue[] = "Install Path 64";
const char* CentralFileName(const PackConstants& pack) {
    return pack.central64;
}
#endif

void BindPlugCentral() {
    const PackConstants& pack = LibraryPack();
    char folder[MAX_PATH] = {};
    if (!ReadProductRegString(pack.productKey, kInstallPathValue, folder, sizeof folder)) return;
    // Only a full path: an empty or relative folder would let LoadLibraryA search the host's
    // current folder and the DLL search path, where anyone may have planted a central.
    if (!IsAbsoluteFolder(folder)) return;
    char path[MAX_PATH] = {};
    if (!ComposeCentralPath(folder, CentralFileName(pack), path, sizeof path)) return;
    HMODULE module = LoadLibraryA(path);
    if (!module) return;
    g_effectLibrary.centralModule = module;
    g_effectLibrary.createPlugCentral = reinterpret_cast<CreatePlugCentralProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreatePlugCentral")));
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        BindPlugCentral();
    } else if (reason == DLL_PROCESS_DETACH) {
        if (g_effectLibrary.centralModule)
            FreeLibrary(static_cast<HMODULE>(g_effectLibrary.centralModule));
        g_effectLibrary.centralModule = nullptr;
        g_effectLibrary.createPlugCentral = nullptr;
    }
    return TRUE;
}

// Exported as "main" (C++ reserves the name ::main for programs).
extern "C" AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    CEffect* effect = nullptr;
    try {
        effect = new CEffect(audioMaster);
    } catch (...) {
        return nullptr;  // nothing may unwind into the host
    }
    return effect->getAeffect();
}
