#include "FakeHostToolbox.h"

#include <cstdio>
#include <cstring>

CFakeHostToolbox::CFakeHostToolbox() : m_previous(SetHostToolbox(this)) {}

CFakeHostToolbox::~CFakeHostToolbox() {
    SetHostToolbox(m_previous);
}

void CFakeHostToolbox::NumToString(int32_t number, unsigned char* text) {
    ++numToStringCalls;
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%ld", long(number));
    text[0] = (unsigned char)length;
    std::memcpy(text + 1, digits, size_t(length));
}

void CFakeHostToolbox::ReadClock(uint32_t halves[2]) {
    ++clockReads;
    halves[0] = uint32_t(clock);
    halves[1] = uint32_t(clock >> 32);
    clock += clockStep;
}

char** CFakeHostToolbox::NewHandle(int32_t size) {
    log += "new(" + std::to_string(size) + ")";
    if (!handlesAvailable)
        return nullptr;
    auto block = std::make_unique<SBlock>();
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
    for (const auto& block : m_blocks)
        if (&block->master == handle)
            lastBlock.assign(block->bytes.begin(), block->bytes.end());
}

void CFakeHostToolbox::Wait(int32_t, int32_t* out) {
    log += "wait";
    *out = 0;
    if (onWait)
        onWait();
}

void CFakeHostToolbox::OpenPlugInResFile(const char* path, SwapResourceProc swap) {
    log += "open(" + std::string(path) + ")";
    swapCallback = swap;
}

void CFakeHostToolbox::ClosePlugInResFile(const char* path) {
    log += "close(" + std::string(path) + ")";
}
