#include "DSPHost.h"

#include "DAEError.h"

namespace {

// A host that offers nothing: no memory, no resources, no regions, no group. Its clock moves on
// by one tick per reading so that the waits that measure ticks still end.
class NoHost : public IDSPHost {
public:
    HostHandle NewHandle(int32_t) override { return nullptr; }
    void HNoPurge(HostHandle) override {}
    void HLock(HostHandle) override {}
    void HUnlock(HostHandle) override {}
    int32_t GetHandleSize(HostHandle) override { return 0; }
    void DisposeHandle(HostHandle) override {}
    int32_t CountPlugInResources(uint32_t) override { return 0; }
    HostHandle GetPlugInResource(uint32_t, int16_t) override { return nullptr; }
    void ReleaseResource(HostHandle) override {}
    const void* LoadModuleResource(void*, const char*, int16_t, int32_t*) override {
        return nullptr;
    }
    uint32_t TickCount() override { return ++m_ticks; }
    void SpinDelay(uint32_t) override {}
    void DebugStr(const unsigned char*) override {}
    int32_t CriticalRegionVersion() override { return 0; }
    void* NewCriticalRegion(const char*) override { return nullptr; }
    void DisposeCriticalRegion(void*) override {}
    void EnterCriticalRegion(void*) override {}
    void LeaveCriticalRegion(void*) override {}
    int32_t InterfaceVersion() override { return 0; }
    void LockGroup() override {}
    void UnlockGroup() override {}
    int16_t GroupGetDSPCodeInfo(DsiDSPRecord*, int16_t, void*) override {
        return int16_t(kDAEErrNoGroupForQuery);
    }

private:
    uint32_t m_ticks = 0;
};

IDSPHost* gInstalledHost = nullptr;

}  // namespace

IDSPHost& GetDSPHost() {
    static NoHost none;
    return gInstalledHost ? *gInstalledHost : none;
}

IDSPHost* SetDSPHost(IDSPHost* host) {
    IDSPHost* previous = gInstalledHost;
    gInstalledHost = host;
    return previous;
}
