/*
 * Keeps the library's links to the host in file-wide statics: the 'pisi' interface fetched on
 * demand from the engine, the component callback the host hands over, and the service object asked
 * of that callback. A success is cached, and for the service object so is a refusal, which only
 * ResetHostServices clears. Without a service object the registry calls answer 0, and SpinDelay
 * polls the toolbox clock.
 */
#include "HostServices.h"

#include "DAEError.h"
#include "FourCharCode.h"
#include "HostEngine.h"
#include "HostToolbox.h"

namespace {

IPlugInServiceInterface* g_pisi = nullptr;
HostCallbackProc g_hostCallback = nullptr;
IPlugInServiceObject* g_service = nullptr;
bool g_serviceRefused = false;

// The toolbox fills the low word in halves[0] and the high word in halves[1].
uint64_t ReadClock(IHostToolbox& toolbox) {
    uint32_t halves[2] = {0, 0};
    toolbox.ReadClock(halves);
    return (uint64_t(halves[1]) << 32) | halves[0];
}

}  // namespace

IPlugInServiceInterface* GetPISIInterface() {
    if (g_pisi != nullptr) return g_pisi;
    IHostEngine* engine = GetHostEngine();
    if (engine == nullptr) return nullptr;
    void* answer = nullptr;
    // A failed gestalt leaves g_pisi null, so the next call asks again.
    if (engine->FicGestalt(FourCharCode("pisi"), &answer) == 0)
        g_pisi = static_cast<IPlugInServiceInterface*>(answer);
    return g_pisi;
}

void SetHostCallbackProc(HostCallbackProc callback) {
    g_hostCallback = callback;
}

HostCallbackProc GetHostCallbackProc() {
    return g_hostCallback;
}

IPlugInServiceObject* GetPlugInService() {
    if (g_service != nullptr) return g_service;
    if (g_hostCallback == nullptr || g_serviceRefused) return nullptr;
    // Selector 18 writes the object pointer through the third argument.
    int16_t status = g_hostCallback(18, nullptr, reinterpret_cast<char**>(&g_service));
    // A nonzero status and a null answer both count as a refusal. g_service is cleared because the
    // callback may have written it before failing.
    if (status != 0 || g_service == nullptr) {
        g_serviceRefused = true;
        g_service = nullptr;
    }
    return g_service;
}

int32_t RegisterObject(void* object, int32_t kind) {
    IPlugInServiceObject* service = GetPlugInService();
    return service != nullptr ? service->RegisterObject(object, kind) : 0;
}

int32_t UnregisterObject(void* object) {
    IPlugInServiceObject* service = GetPlugInService();
    return service != nullptr ? service->UnregisterObject(object) : 0;
}

int32_t DescribeObject(void* object, const uint32_t* wordBlock) {
    IPlugInServiceObject* service = GetPlugInService();
    return service != nullptr ? service->DescribeObject(object, wordBlock) : 0;
}

void SpinDelay(uint32_t count) {
    IHostToolbox* toolbox = GetHostToolbox();
    ThrowIfNil(toolbox);
    // count is in the toolbox clock's units. Without a toolbox, ThrowIfNil throws -7053 before the
    // clock is read.
    const uint64_t target = ReadClock(*toolbox) + count;
    while (ReadClock(*toolbox) < target) {
    }
}

// Clearing the refusal lets a later callback be asked again.
void ResetHostServices() {
    g_pisi = nullptr;
    g_hostCallback = nullptr;
    g_service = nullptr;
    g_serviceRefused = false;
}
