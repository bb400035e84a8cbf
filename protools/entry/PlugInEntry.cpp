/*
 * Brings the library up and takes it down. At process attach the open and close routines go to the
 * engine, or the library opens at once when the engine cannot take them. PlugInOpen and
 * PlugInClose share a count, so only the first open and the last close do any work. NewPlugIn
 * creates and initialises the global group and turns exceptions into status codes.
 */
#include "PlugInEntry.h"

#include "DAEError.h"
#include "HostEngine.h"
#include "PlugInModule.h"
#include "ProcessGroupInterface.h"

namespace {

// Raised by every open and lowered by every close, whether or not the first open succeeded.
int32_t g_openCount = 0;
bool g_openSucceeded = false;
bool g_openedAtAttach = false;

}  // namespace

bool PlugInProcessAttach(void* module) {
    try {
        SetPlugInModuleHandle(module);
        IHostEngine* engine = GetHostEngine();
        g_openedAtAttach =
            engine == nullptr || !engine->SetPlugInOpenAndCloseProcs(&PlugInOpen, &PlugInClose);
        // When the engine took the routines, the load succeeds now and opening waits for the
        // engine's call.
        return !g_openedAtAttach || PlugInOpen() == 0;
    } catch (...) {
        return false;
    }
}

void PlugInProcessDetach() {
    try {
        if (g_openedAtAttach) PlugInClose();
    } catch (...) {
    }
}

int16_t PlugInOpen() {
    // Later opens answer 0 without retrying, even after a failed first open.
    if (++g_openCount != 1) return 0;
    char moduleFileName[256];
    GetPlugInModuleFileName(moduleFileName, sizeof moduleFileName);
    SetPlugInResourceFilePath(moduleFileName);
    OpenPlugInResourceFile();
    const int16_t result = NewPlugIn(0);
    g_openSucceeded = result == 0;
    // A failed open undoes its own work, so the last close finds g_openSucceeded false and does
    // nothing more.
    if (!g_openSucceeded) {
        DeletePlugInGroup();
        ClosePlugInResourceFile();
    }
    return result;
}

int16_t PlugInClose() {
    if (--g_openCount == 0 && g_openSucceeded) {
        DeletePlugInGroup();
        ClosePlugInResourceFile();
    }
    return 0;
}

extern "C" int32_t WinPlugInOpen(int32_t value) {
    SetOpenedByHost(false);
    // The flag is cleared first, so a refused call leaves the library marked as not opened through
    // this entry.
    if (value != 73) return -1;
    SetOpenedByHost(true);
    return PlugInOpen();
}

extern "C" int32_t WinPlugInClose() {
    return PlugInClose();
}

extern "C" int16_t PT_STDCALL NewPlugIn(int32_t) {
    try {
        gProcessGroup = CreateNoUIGroup();
        if (gProcessGroup == nullptr) return int16_t(kDAEErrNoGroup);
        gProcessGroup->Initialize();
        return 0;
    } catch (const CDAEError& error) {
        // Only the low 16 bits of the error code survive: a code within int16_t comes back
        // unchanged, while 0x12345 would become 0x2345.
        return int16_t(uint16_t(uint32_t(error.GetCode()) & 0xFFFF));
    } catch (...) {
        return int16_t(kDAEErrException);
    }
}
