// A host for the DSP hardware tests: memory blocks from the heap, resources by type and id, a
// clock that moves on one tick per reading, critical regions and a group lock that log their use.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DSPHost.h"

class FakeDSPHost : public IDSPHost {
public:
    FakeDSPHost();
    ~FakeDSPHost() override;

    HostHandle NewHandle(int32_t size) override;
    void HNoPurge(HostHandle handle) override;
    void HLock(HostHandle handle) override;
    void HUnlock(HostHandle handle) override;
    int32_t GetHandleSize(HostHandle handle) override;
    void DisposeHandle(HostHandle handle) override;
    int32_t CountPlugInResources(uint32_t type) override;
    HostHandle GetPlugInResource(uint32_t type, int16_t id) override;
    void ReleaseResource(HostHandle resource) override;
    const void* LoadModuleResource(void* module, const char* type, int16_t id,
                                   int32_t* size) override;
    uint32_t TickCount() override;
    void SpinDelay(uint32_t count) override;
    void DebugStr(const unsigned char* text) override;
    int32_t CriticalRegionVersion() override;
    void* NewCriticalRegion(const char* name) override;
    void DisposeCriticalRegion(void* region) override;
    void EnterCriticalRegion(void* region) override;
    void LeaveCriticalRegion(void* region) override;
    int32_t InterfaceVersion() override;
    void LockGroup() override;
    void UnlockGroup() override;
    int16_t GroupGetDSPCodeInfo(DsiDSPRecord* dsp, int16_t kind, void* info) override;

    // A block holding the bytes, as the host would hand it out.
    HostHandle MakeHandle(const std::vector<uint8_t>& bytes);

    std::vector<std::string> log;  // "NewHandle 16", "Enter", "LockGroup", "DebugStr text" ...
    int32_t regionVersion = 0;
    int32_t interfaceVersion = 0;
    int16_t groupCodeInfoStatus = -7026;
    bool refuseHandles = false;
    std::map<std::pair<uint32_t, int16_t>, std::vector<uint8_t>> plugInResources;
    std::map<int16_t, std::vector<uint8_t>> moduleResources;  // "DSPCODE" resources by id
    uint32_t ticks = 0;
    int liveHandles = 0;

private:
    std::map<HostHandle, std::vector<uint8_t>*> m_handles;
    int m_regions = 0;
};
