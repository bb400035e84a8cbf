/*
 * Implements the test host that the code under test reaches through SetDSPHost. The constructor
 * registers the fake and the destructor unregisters it. A handle is a heap `char*` cell that
 * points into a heap byte vector, and `m_handles` owns both parts. `NewHandle` and
 * `GetPlugInResource` create handles; `DisposeHandle` and `ReleaseResource` free them, keeping
 * `liveHandles` in step so a test can check that each handle was given back. Most other calls only
 * append a line to `log`, so tests check which calls were made and in what order.
 */
#include "FakeDSPHost.h"

#include <cstring>

FakeDSPHost::FakeDSPHost() {
    SetDSPHost(this);
}

// The fake is unregistered before anything is freed. Handles the code under test never disposed
// are freed here, both the vector and the cell that points at it.
FakeDSPHost::~FakeDSPHost() {
    SetDSPHost(nullptr);
    for (auto& entry : m_handles) {
        delete entry.second;
        delete entry.first;
    }
}

// The request is logged even when `refuseHandles` makes it fail, so the log shows the attempt. A
// granted block is filled with 0xCC bytes rather than zeros.
HostHandle FakeDSPHost::NewHandle(int32_t size) {
    log.push_back("NewHandle " + std::to_string(size));
    if (refuseHandles) return nullptr;
    return MakeHandle(std::vector<uint8_t>(size_t(size), 0xCC));
}

// Each call makes a fresh copy of the bytes. Two lookups of one resource therefore give two
// separate handles, and each one must be disposed.
HostHandle FakeDSPHost::MakeHandle(const std::vector<uint8_t>& bytes) {
    auto* storage = new std::vector<uint8_t>(bytes);
    HostHandle handle = new char*(reinterpret_cast<char*>(storage->data()));
    m_handles[handle] = storage;
    ++liveHandles;
    return handle;
}

void FakeDSPHost::HNoPurge(HostHandle) {
    log.push_back("HNoPurge");
}

void FakeDSPHost::HLock(HostHandle) {
    log.push_back("HLock");
}

void FakeDSPHost::HUnlock(HostHandle) {
    log.push_back("HUnlock");
}

// A handle the fake did not make, null included, answers 0.
int32_t FakeDSPHost::GetHandleSize(HostHandle handle) {
    auto found = m_handles.find(handle);
    return found == m_handles.end() ? 0 : int32_t(found->second->size());
}

void FakeDSPHost::DisposeHandle(HostHandle handle) {
    log.push_back("DisposeHandle");
    auto found = m_handles.find(handle);
    // An unknown handle is logged but otherwise ignored, and `liveHandles` does not change.
    if (found == m_handles.end()) return;
    delete found->second;
    delete found->first;
    m_handles.erase(found);
    --liveHandles;
}

// Counts every id stored under the type. For example, keys ('a',1), ('a',2) and ('b',1) give 2 for
// 'a'.
int32_t FakeDSPHost::CountPlugInResources(uint32_t type) {
    int32_t count = 0;
    for (auto& entry : plugInResources) count += entry.first.first == type;
    return count;
}

HostHandle FakeDSPHost::GetPlugInResource(uint32_t type, int16_t id) {
    auto found = plugInResources.find({type, id});
    return found == plugInResources.end() ? nullptr : MakeHandle(found->second);
}

// The log gets "ReleaseResource" followed by "DisposeHandle", because the release goes through
// `DisposeHandle`.
void FakeDSPHost::ReleaseResource(HostHandle resource) {
    log.push_back("ReleaseResource");
    DisposeHandle(resource);
}

// The pointer is into the map's own vector and is not copied. `size` is written only when the
// caller passes one, and any type other than "DSPCODE" answers null.
const void* FakeDSPHost::LoadModuleResource(void*, const char* type, int16_t id, int32_t* size) {
    auto found = moduleResources.find(id);
    if (std::strcmp(type, "DSPCODE") != 0 || found == moduleResources.end()) return nullptr;
    if (size) *size = int32_t(found->second.size());
    return found->second.data();
}

// Pre-increment, so the first reading is 1, the next 2, and so on. The clock moves on each call,
// which lets timeout loops end without `SpinDelay` waiting.
uint32_t FakeDSPHost::TickCount() {
    return ++ticks;
}

void FakeDSPHost::SpinDelay(uint32_t) {}

// `text` is length-prefixed: the first byte is the count. For example, bytes {3,'a','b','c'} log
// "DebugStr abc".
void FakeDSPHost::DebugStr(const unsigned char* text) {
    log.push_back("DebugStr " + std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

int32_t FakeDSPHost::CriticalRegionVersion() {
    return regionVersion;
}

void* FakeDSPHost::NewCriticalRegion(const char* name) {
    log.push_back(name ? std::string("NewCriticalRegion ") + name : "NewCriticalRegion");
    // Region tokens are the counter values 1, 2, 3… cast to pointers. They are never null and
    // never point at memory.
    return reinterpret_cast<void*>(uintptr_t(++m_regions));
}

void FakeDSPHost::DisposeCriticalRegion(void*) {
    log.push_back("DisposeCriticalRegion");
}

void FakeDSPHost::EnterCriticalRegion(void*) {
    log.push_back("Enter");
}

void FakeDSPHost::LeaveCriticalRegion(void*) {
    log.push_back("Leave");
}

int32_t FakeDSPHost::InterfaceVersion() {
    return interfaceVersion;
}

void FakeDSPHost::LockGroup() {
    log.push_back("LockGroup");
}

void FakeDSPHost::UnlockGroup() {
    log.push_back("UnlockGroup");
}

// Only logs the kind; the answer is whatever the test set in `groupCodeInfoStatus`.
int16_t FakeDSPHost::GroupGetDSPCodeInfo(DsiDSPRecord*, int16_t kind, void*) {
    log.push_back("GroupGetDSPCodeInfo " + std::to_string(kind));
    return groupCodeInfoStatus;
}
