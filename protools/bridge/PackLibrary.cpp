// The entry of a pack's Pro Tools library, compiled once into each library with TD_THIS_PACK set
// to its pack: the DLL entry and the pack's group.
#include <windows.h>

#include "CCustomUI.h"
#include "DsiFunctions.h"
#include "HostBinding.h"
#include "NoUIGroup.h"
#include "NoUIProcess.h"
#include "PackData.h"
#include "PackDescriptor.h"
#include "PackOptions.h"
#include "PlugInEntry.h"

#ifndef TD_THIS_PACK
#error "TD_THIS_PACK names the library's pack"
#endif

CProcessGroupInterface* CreateNoUIGroup() {
    return new CNoUIGroup(GetPackDescriptor(Pack::TD_THIS_PACK));
}

// Every load-time function of DSI.dll, referenced so that the linker keeps each import even where
// the library's code reaches a function only on some paths (the host checks the full list).
extern void* const gDsiLoadTimeFunctions[];
[[gnu::used]] void* const gDsiLoadTimeFunctions[] = {
    reinterpret_cast<void*>(&InitSADriver),     reinterpret_cast<void*>(&GetCardList),
    reinterpret_cast<void*>(&GetDSPList),       reinterpret_cast<void*>(&GetShellList),
    reinterpret_cast<void*>(&GetClientList),    reinterpret_cast<void*>(&DsiLoadShell),
    reinterpret_cast<void*>(&ResetDSP),         reinterpret_cast<void*>(&DsiSendMsg),
    reinterpret_cast<void*>(&DsiPrintf),        reinterpret_cast<void*>(&SGetXWord),
    reinterpret_cast<void*>(&SGetYWord),        reinterpret_cast<void*>(&SGetPWord),
    reinterpret_cast<void*>(&SChangeXBits),     reinterpret_cast<void*>(&SChangeYBits),
    reinterpret_cast<void*>(&SChangePBits),     reinterpret_cast<void*>(&SExecute),
    reinterpret_cast<void*>(&SSetLeftRightBit), reinterpret_cast<void*>(&SGetControlLatch),
    reinterpret_cast<void*>(&SSetControlLatch), reinterpret_cast<void*>(&SInitShell),
    reinterpret_cast<void*>(&SStartShell),      reinterpret_cast<void*>(&SPauseShell),
    reinterpret_cast<void*>(&SResumeShell),     reinterpret_cast<void*>(&SSetInputDelay),
    reinterpret_cast<void*>(&SSetOutputDelay),  reinterpret_cast<void*>(&SUpdateDSPPeripheral),
    reinterpret_cast<void*>(&SGetDSPCodeInfo),
};
static_assert(sizeof gDsiLoadTimeFunctions / sizeof gDsiLoadTimeFunctions[0] == 27,
              "the 27 load-time functions of DSI.dll");

namespace {

BridgeWindow PortWindow(OpaqueGrafPtr* port) {
    return static_cast<BridgeWindow>(BoundPortWindow(port));
}

// Process attach: the host binding first, then the pack options and the custom UI, then the
// registration of the open and close routines with the engine (or the open itself when the
// engine cannot take them). Under the loader lock only cheap steps run while the engine takes
// the routines: the group, its resources and DSI.dll come with the engine's first open.
BOOL ProcessAttach(HINSTANCE module) {
    try {
        InstallHostBinding();
        SetPortWindowFunction(&PortWindow);
        const PackData& pack = ThisPackData();
        GetPackOptions().Init(module, pack.helpFileName, pack.productTitle);
        InstallCustomUI();
        return PlugInProcessAttach(module) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return ProcessAttach(module);
    if (reason == DLL_PROCESS_DETACH) {
        try {
            PlugInProcessDetach();
            UnregisterCustomUIClass();
        } catch (...) {
        }
    }
    return TRUE;
}
