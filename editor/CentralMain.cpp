// Entry point of a plug-in central library.
#include <windows.h>

#include "PlugCentral.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) SetCentralModule(module);
    return TRUE;
}
