#include "DSPHost.h"

#include <algorithm>
#include <vector>

#include "DAEError.h"
#include "HostServices.h"
#include "HostToolbox.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "RoutineRunner.h"

#ifdef _WIN32
#include "ModuleHelpers.h"
#endif

namespace {

// The library's own services. Without a toolbox the clock moves on by one tick per reading, so
// that the waits that measure ticks still end.
class LibraryHost : public IDSPHost {
public:
    HostHandle NewHandle(int32_t size) override {
        IHostToolbox* toolbox = GetHostToolbox();
        return toolbox ? toolbox->NewHandle(size) : nullptr;
    }
    void HNoPurge(HostHandle handle) override {
        if (IHostToolbox* toolbox = GetHostToolbox()) toolbox->HNoPurge(handle);
    }
    void HLock(HostHandle handle) override {
        if (IHostToolbox* toolbox = GetHostToolbox()) toolbox->HLock(handle);
    }
    void HUnlock(HostHandle handle) override {
        if (IHostToolbox* toolbox = GetHostToolbox()) toolbox->HUnlock(handle);
    }
    int32_t GetHandleSize(HostHandle handle) override {
        IHostToolbox* toolbox = GetHostToolbox();
        return toolbox && handle ? toolbox->GetHandleSize(handle) : 0;
    }
    void DisposeHandle(HostHandle handle) override {
        if (IHostToolbox* toolbox = GetHostToolbox()) toolbox->DisposeHandle(handle);
    }
    int32_t CountPlugInResources(uint32_t type) override {
        int32_t count = 0;
        InPlugInResourceFile([&](IHostToolbox& toolbox) {
            count = toolbox.CountResources(type);
            return false;
        });
        return count;
    }
    // A resource handed out keeps the plug-in's resource fork open (its data lives there) until
    // it is released; the file current before the call is current again on return.
    HostHandle GetPlugInResource(uint32_t type, int16_t id) override {
        // Room to hold the resource is made before it is read: a read resource is always held.
        if (m_held.size() == m_held.capacity()) m_held.reserve(2 * m_held.size() + 1);
        HostHandle resource = nullptr;
        InPlugInResourceFile([&](IHostToolbox& toolbox) {
            resource = toolbox.GetResource(type, id);
            if (!resource) return false;
            m_held.push_back(resource);
            return true;
        });
        return resource;
    }
    void ReleaseResource(HostHandle resource) override {
        IHostToolbox* toolbox = GetHostToolbox();
        if (!toolbox || !resource) return;
        toolbox->ReleaseResource(resource);
        auto held = std::find(m_held.begin(), m_held.end(), resource);
        if (held == m_held.end()) return;
        m_held.erase(held);
        RestoreResFile(toolbox->CurResFile());
    }
    const void* LoadModuleResource(void* module, const char* type, int16_t id,
                                   int32_t* size) override {
#ifdef _WIN32
        std::wstring wideType(type, type + std::char_traits<char>::length(type));
        long length = 0;
        const void* bytes =
            ::LoadModuleResource(static_cast<HMODULE>(module), wideType.c_str(), id, &length);
        if (bytes && size) *size = int32_t(length);
        return bytes;
#else
        (void)module, (void)type, (void)id, (void)size;
        return nullptr;
#endif
    }
    uint32_t TickCount() override {
        IHostToolbox* toolbox = GetHostToolbox();
        return toolbox ? toolbox->TickCount() : ++m_ticks;
    }
    void SpinDelay(uint32_t count) override {
        if (GetHostToolbox()) ::SpinDelay(count);
    }
    void DebugStr(const unsigned char* text) override {
        if (IHostToolbox* toolbox = GetHostToolbox(); toolbox && text) toolbox->DebugStr(text);
    }
    int32_t CriticalRegionVersion() override {
        IPlugInServiceInterface* service = GetPISIInterface();
        return service ? service->GetVersion() : 0;
    }
    void* NewCriticalRegion(const char* name) override {
        IPlugInServiceInterface* service = GetPISIInterface();
        if (!service) return nullptr;
        return name ? service->NewNamedLock(name) : service->NewLock();
    }
    void DisposeCriticalRegion(void* region) override {
        if (IPlugInServiceInterface* service = GetPISIInterface()) service->DisposeLock(region);
    }
    void EnterCriticalRegion(void* region) override {
        if (IPlugInServiceInterface* service = GetPISIInterface()) service->AcquireLock(region);
    }
    void LeaveCriticalRegion(void* region) override {
        if (IPlugInServiceInterface* service = GetPISIInterface()) service->ReleaseLock(region);
    }
    int32_t InterfaceVersion() override {
        return GetInterfaceVersion();
    }
    void LockGroup() override {
        if (gProcessGroup) gProcessGroup->Lock();
    }
    void UnlockGroup() override {
        if (gProcessGroup) gProcessGroup->Unlock();
    }
    int16_t GroupGetDSPCodeInfo(DsiDSPRecord* dsp, int16_t kind, void* info) override {
        return int16_t(::GroupGetDSPCodeInfo(dsp, kind, info));
    }

private:
    // Runs the request with the plug-in's resource file current, then makes the previous file
    // current again. The plug-in's file is closed again unless the request answers true: it handed
    // out a resource that lives there (ReleaseResource closes it). Without a toolbox, or when the
    // file cannot be opened, nothing runs: the caller's answer stays that of a file without the
    // resource.
    template <typename Request>
    static void InPlugInResourceFile(Request request) {
        IHostToolbox* toolbox = GetHostToolbox();
        if (!toolbox) return;
        int16_t previous = 0;
        try {
            previous = UsePlugInResFile();
        } catch (...) {
            return;
        }
        if (request(*toolbox))
            toolbox->UseResFile(previous);
        else
            RestoreResFile(previous);
    }

    uint32_t m_ticks = 0;
    std::vector<HostHandle> m_held;  // resources handed out by GetPlugInResource
};

IDSPHost* gInstalledHost = nullptr;

}  // namespace

IDSPHost& GetDSPHost() {
    static LibraryHost library;
    return gInstalledHost ? *gInstalledHost : library;
}

IDSPHost* SetDSPHost(IDSPHost* host) {
    IDSPHost* previous = gInstalledHost;
    gInstalledHost = host;
    return previous;
}
