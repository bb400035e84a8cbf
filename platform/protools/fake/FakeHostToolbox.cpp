/*
 * Stands in for the host toolbox, with memory and resources kept in the fake itself. Each handle
 * is the address of a block's master pointer, and blocks stay in m_blocks until the fake is
 * destroyed, so a handle stays valid after DisposeHandle. GetHandleSize, GetResInfo and
 * RecoverHandle find a block by comparing that address or its master. Resources added with
 * AddResource are copied into a new block on every fetch.
 */
#include "FakeHostToolbox.h"

#include <cstdio>
#include <cstring>
#include <string>

CFakeHostToolbox::CFakeHostToolbox() : m_previous(SetHostToolbox(this)) {}

CFakeHostToolbox::~CFakeHostToolbox() {
    SetHostToolbox(m_previous);
}

void CFakeHostToolbox::NumToString(int32_t number, unsigned char* text) {
    ++numToStringCalls;
    char digits[16];
    // Writes a length-prefixed string: -123 gives the length byte 4 and then the bytes of -123, so
    // text needs room for a length byte and up to eleven characters.
    int length = std::snprintf(digits, sizeof digits, "%ld", long(number));
    text[0] = (unsigned char)length;
    std::memcpy(text + 1, digits, size_t(length));
}

void CFakeHostToolbox::ReadClock(uint32_t halves[2]) {
    ++clockReads;
    // The low 32 bits go in halves[0] and the high 32 in halves[1]: a clock of 0x100000002 reads
    // as {2, 1}.
    halves[0] = uint32_t(clock);
    halves[1] = uint32_t(clock >> 32);
    clock += clockStep;
}

char** CFakeHostToolbox::NewHandle(int32_t size) {
    log += "new(" + std::to_string(size) + ")";
    if (!handlesAvailable) return nullptr;
    auto block = std::make_unique<SBlock>();
    // New blocks are filled with 0xCC, so bytes the code never wrote are not zero.
    block->bytes.assign(size_t(size), char(0xCC));
    block->master = block->bytes.data();
    m_blocks.push_back(std::move(block));
    return &m_blocks.back()->master;
}

void CFakeHostToolbox::HLock(char**) {
    log += "lock";
}

void CFakeHostToolbox::HUnlock(char**) {
    log += "unlock";
}

void CFakeHostToolbox::HNoPurge(char**) {
    log += "nopurge";
}

void CFakeHostToolbox::DisposeHandle(char** handle) {
    log += "dispose";
    // The block is not freed; its bytes are copied to lastBlock, and a handle the fake did not
    // make leaves lastBlock as it was.
    for (const auto& block : m_blocks)
        if (&block->master == handle) lastBlock.assign(block->bytes.begin(), block->bytes.end());
}

void CFakeHostToolbox::Wait(int32_t, int32_t* out) {
    log += "wait";
    *out = 0;
    if (onWait) onWait();
}

void CFakeHostToolbox::OpenPlugInResFile(const char* path, SwapResourceProc swap) {
    log += "open(" + std::string(path) + ")";
    swapCallback = swap;
}

void CFakeHostToolbox::ClosePlugInResFile(const char* path) {
    log += "close(" + std::string(path) + ")";
}

int16_t CFakeHostToolbox::OpenPlugInResFork(int8_t) {
    log += "fork";
    return forkReference;
}

void CFakeHostToolbox::UseResFile(int16_t reference) {
    log += "use(" + std::to_string(reference) + ")";
    currentFile = reference;
}

void CFakeHostToolbox::CloseResFile(int16_t reference) {
    log += "closefork(" + std::to_string(reference) + ")";
}

void CFakeHostToolbox::AddResource(uint32_t type, const std::string& name,
                                   std::vector<unsigned char> bytes, int16_t id) {
    m_resources.push_back({type, SResource{name, std::move(bytes), id}});
}

char** CFakeHostToolbox::MakeResourceHandle(const SResource& resource) {
    ++loads;
    auto block = std::make_unique<SBlock>();
    block->bytes.assign(resource.bytes.begin(), resource.bytes.end());
    block->master = block->bytes.data();
    block->resourceName = resource.name;
    m_blocks.push_back(std::move(block));
    return &m_blocks.back()->master;
}

char** CFakeHostToolbox::GetNamedResource(uint32_t type, const unsigned char* name) {
    log += "named";
    // name is length-prefixed, its first byte the count.
    const std::string wanted((const char*)name + 1, name[0]);
    int index = 0;
    for (const auto& [resourceType, resource] : m_resources) {
        if (resourceType != type) continue;
        // With namedAnswer at 0 or above the name is ignored and the resource at that position
        // among this type's resources, counting from 0, is answered; at -1 the first one with a
        // matching name is.
        if (namedAnswer >= 0 ? index == namedAnswer : resource.name == wanted)
            return MakeResourceHandle(resource);
        ++index;
    }
    return nullptr;
}

char** CFakeHostToolbox::GetIndResource(uint32_t type, int16_t index) {
    log += "ind(" + std::to_string(index) + ")";
    int i = 0;
    for (const auto& [resourceType, resource] : m_resources)
        if (resourceType == type && ++i == index) return MakeResourceHandle(resource);
    return nullptr;
}

int16_t CFakeHostToolbox::CountResources(uint32_t type) {
    int16_t count = 0;
    for (const auto& entry : m_resources) count += entry.first == type;
    return count;
}

void CFakeHostToolbox::GetResInfo(char** resource, int16_t* id, uint32_t* type,
                                  unsigned char* name) {
    *id = 0;
    *type = 0;
    // Only the name is filled in; id and type stay 0, and a block from NewHandle or a handle
    // unknown to the fake gets an empty name.
    name[0] = 0;
    for (const auto& block : m_blocks)
        if (&block->master == resource) {
            name[0] = (unsigned char)block->resourceName.size();
            std::memcpy(name + 1, block->resourceName.data(), block->resourceName.size());
        }
}

void CFakeHostToolbox::ReleaseResource(char**) {
    log += "release";
}

void CFakeHostToolbox::DetachResource(char**) {
    log += "detach";
}

int32_t CFakeHostToolbox::GetHandleSize(char** handle) {
    for (const auto& block : m_blocks)
        if (&block->master == handle) return int32_t(block->bytes.size());
    return 0;
}

char** CFakeHostToolbox::GetResource(uint32_t type, int16_t id) {
    log += "get(" + std::to_string(id) + ")";
    for (const auto& [resourceType, resource] : m_resources)
        if (resourceType == type && resource.id == id) return MakeResourceHandle(resource);
    return nullptr;
}

char** CFakeHostToolbox::RecoverHandle(const void* data) {
    for (const auto& block : m_blocks)
        if (data != nullptr && block->master == data) return &block->master;
    return nullptr;
}

void CFakeHostToolbox::DebugStr(const unsigned char* text) {
    debugTexts.emplace_back(reinterpret_cast<const char*>(text) + 1, text[0]);
}
