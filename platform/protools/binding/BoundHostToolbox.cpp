// The library's toolbox services over DigiExt.dll's ordinals.
#include <windows.h>

#include "DigiExtServices.h"
#include "HostBinding.h"
#include "HostToolbox.h"
#include "PlugInModuleFile.h"

namespace {

class CBoundHostToolbox final : public IHostToolbox {
public:
    void NumToString(int32_t number, unsigned char* text) override { DxNumToString(number, text); }
    uint32_t TickCount() override { return DxTickCount(); }
    void ReadClock(uint32_t halves[2]) override { DxReadClock(halves); }
    char** NewHandle(int32_t size) override { return DxNewHandle(size); }
    void HLock(char** handle) override { DxHLock(handle); }
    void HUnlock(char** handle) override { DxHUnlock(handle); }
    void HNoPurge(char** handle) override { DxHNoPurge(handle); }
    void DisposeHandle(char** handle) override { DxDisposeHandle(handle); }
    void Wait(int32_t value, int32_t* out) override { DxWait(value, out); }
    void OpenPlugInResFile(const char* path, SwapResourceProc swap) override {
        DxOpenPlugInResFile(path, swap);
    }
    void ClosePlugInResFile(const char* path) override { DxClosePlugInResFile(path); }
    int16_t CurResFile() override { return DxCurResFile(); }
    // The module's file record is made once, by the views' module file helpers.
    int16_t OpenPlugInResFork(int8_t permission) override {
        const HostFileSpec& spec = GetPlugInFileSpec();
        return DxOpenResFork(&spec, permission);
    }
    void UseResFile(int16_t reference) override { DxUseResFile(reference); }
    void CloseResFile(int16_t reference) override { DxCloseResFile(reference); }
    char** GetNamedResource(uint32_t type, const unsigned char* name) override {
        return DxGetNamedResource(type, name);
    }
    char** GetIndResource(uint32_t type, int16_t index) override {
        return DxGetIndResource(type, index);
    }
    int16_t CountResources(uint32_t type) override { return DxCountResources(type); }
    void GetResInfo(char** resource, int16_t* id, uint32_t* type, unsigned char* name) override {
        DxGetResInfo(resource, id, type, name);
    }
    void ReleaseResource(char** resource) override { DxReleaseResource(resource); }
    void DetachResource(char** resource) override { DxDetachResource(resource); }
    int32_t GetHandleSize(char** handle) override { return DxGetHandleSize(handle); }
    char** GetResource(uint32_t type, int16_t id) override { return DxGetResource(type, id); }
    // The host's toolbox offers no service that finds a block from its memory, so the size of a
    // resource handed over as bytes is not known here.
    char** RecoverHandle(const void*) override { return nullptr; }
    // The host's toolbox has no debugger string of its own: the text goes to the system's
    // debugger channel.
    void DebugStr(const unsigned char* text) override {
        if (text == nullptr) return;
        char line[257];
        const size_t length = text[0];
        for (size_t i = 0; i < length; ++i) line[i] = char(text[1 + i]);
        line[length] = '\n';
        line[length + 1] = 0;
        OutputDebugStringA(line);
    }
};

}  // namespace

IHostToolbox& BoundHostToolbox() {
    static CBoundHostToolbox toolbox;
    return toolbox;
}
