// The entry of a pack's Pro Tools library, compiled once into each library with TD_THIS_PACK set
// to its pack: the DLL entry and the pack's group.
#include "CCustomUI.h"
#include "NoUIGroup.h"
#include "PackDescriptor.h"
#include "PlugInEntry.h"

#include <windows.h>

#include "PackData.h"
#include "PackOptions.h"

#ifndef TD_THIS_PACK
#error "TD_THIS_PACK names the library's pack"
#endif

CProcessGroupInterface* CreateNoUIGroup() { return new CNoUIGroup(GetPackDescriptor(Pack::TD_THIS_PACK)); }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const PackData& pack = ThisPackData();
        GetPackOptions().Init(module, pack.helpFileName, pack.productTitle);
        InstallCustomUI();
        return PlugInProcessAttach(module) ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        PlugInProcessDetach();
        UnregisterCustomUIClass();
    }
    return TRUE;
}
