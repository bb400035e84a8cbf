// A host toolbox for tests: answers the services as the host documents them and installs itself
// for its lifetime.
#pragma once

#include "HostToolbox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFakeHostToolbox : public IHostToolbox {
public:
    CFakeHostToolbox();
    ~CFakeHostToolbox() override;
    CFakeHostToolbox(const CFakeHostToolbox&) = delete;
    CFakeHostToolbox& operator=(const CFakeHostToolbox&) = delete;

    void NumToString(int32_t number, unsigned char* text) override;
    uint32_t TickCount() override { return ticks; }
    // Each reading advances the clock by clockStep.
    void ReadClock(uint32_t halves[2]) override;
    // Blocks are kept until the toolbox goes; log gets "new(size)", "lock", "unlock", "nopurge",
    // "dispose" and "wait".
    char** NewHandle(int32_t size) override;
    void HLock(char** handle) override;
    void HUnlock(char** handle) override;
    void HNoPurge(char** handle) override;
    void DisposeHandle(char** handle) override;
    void Wait(int32_t value, int32_t* out) override;
    // log gets "open(<path>)" and "close(<path>)".
    void OpenPlugInResFile(const char* path, SwapResourceProc swap) override;
    void ClosePlugInResFile(const char* path) override;

    int numToStringCalls = 0;
    uint32_t ticks = 1000;  // set by the test
    uint64_t clock = 0;
    uint64_t clockStep = 1;
    int clockReads = 0;
    bool handlesAvailable = true;
    std::string log;
    std::vector<unsigned char> lastBlock;  // contents of the last block disposed of
    std::function<void()> onWait;          // run inside Wait
    SwapResourceProc swapCallback = nullptr;

private:
    struct SBlock {
        std::vector<char> bytes;
        char* master = nullptr;
    };
    IHostToolbox* m_previous;
    std::vector<std::unique_ptr<SBlock>> m_blocks;
};
