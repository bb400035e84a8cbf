// A host toolbox for tests: answers the services as the host documents them and installs itself
// for its lifetime.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostToolbox.h"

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

    // Resource files: the plug-in's fork is file forkReference (0 or less: it cannot be opened);
    // the other files are numbers the test chooses. log gets "fork", "use(<n>)" and
    // "closefork(<n>)" for the file calls and "named", "ind(<i>)", "release", "detach" for the
    // resource calls.
    int16_t CurResFile() override { return currentFile; }
    int16_t OpenPlugInResFork(int8_t permission) override;
    void UseResFile(int16_t reference) override;
    void CloseResFile(int16_t reference) override;
    // The resources of the plug-in's fork, by type in index order; a by-name fetch answers the
    // resource namedAnswer names (an index into the type's list; -1: the first of that name).
    struct SResource {
        std::string name;
        std::vector<unsigned char> bytes;
        int16_t id = 0;
    };
    void AddResource(uint32_t type, const std::string& name, std::vector<unsigned char> bytes,
                     int16_t id = 0);
    char** GetNamedResource(uint32_t type, const unsigned char* name) override;
    char** GetIndResource(uint32_t type, int16_t index) override;
    int16_t CountResources(uint32_t type) override;
    void GetResInfo(char** resource, int16_t* id, uint32_t* type, unsigned char* name) override;
    void ReleaseResource(char** resource) override;
    void DetachResource(char** resource) override;
    int32_t GetHandleSize(char** handle) override;
    // log gets "get(<id>)".
    char** GetResource(uint32_t type, int16_t id) override;
    char** RecoverHandle(const void* data) override;
    // Each text is appended to debugTexts.
    void DebugStr(const unsigned char* text) override;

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
    int16_t currentFile = 1;
    int16_t forkReference = 7;
    int namedAnswer = -1;
    int loads = 0;  // resource fetches that found something
    std::vector<std::string> debugTexts;

private:
    struct SBlock {
        std::vector<char> bytes;
        char* master = nullptr;
        std::string resourceName;
    };
    char** MakeResourceHandle(const SResource& resource);
    std::vector<std::pair<uint32_t, SResource>> m_resources;
    IHostToolbox* m_previous;
    std::vector<std::unique_ptr<SBlock>> m_blocks;
};
