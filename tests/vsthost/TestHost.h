// A VST 2 host of the tests' own: loads an effect library, creates instances through its "main"
// export with a host callback, and drives them only through the effect record.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "VstInterface.h"

// What the host callback answers and what it has been told. One per process (the callback has no
// context of its own).
struct HostState {
    VstIntPtr version = 2400;  // answer to audioMasterVersion
    std::string vendor = "Test Host Vendor";
    std::string product = "Test Host";
    int automateCalls = 0;
    int lastAutomatedIndex = -1;
    float lastAutomatedValue = 0.0f;
};
HostState& TheHost();
VstIntPtr VSTCALLBACK TestHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                       VstIntPtr value, void* ptr, float opt);

// One loaded effect library.
class CHostedLibrary {
public:
    explicit CHostedLibrary(const std::string& path);
    ~CHostedLibrary();
    CHostedLibrary(const CHostedLibrary&) = delete;
    CHostedLibrary& operator=(const CHostedLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    // A new instance (effOpen sent), or null when the library refuses.
    AEffect* Open();
    HMODULE Module() const { return m_module; }

private:
    HMODULE m_module;
    using MainProc = AEffect* (*)(audioMasterCallback);
    MainProc m_main;
};

// Record calls.
VstIntPtr Dispatch(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f);
std::string TextOf(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);
void Close(AEffect* e);  // effMainsChanged off, effClose

// Writes or deletes the pack's install folder value under a root (HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE); a null folder deletes the whole product key.
void SetInstallPath(HKEY root, const char* productKey, const char* valueName, const char* folder);
// Writes the value as raw bytes of the given registry type (no terminator is added).
void SetInstallPathBytes(HKEY root, const char* productKey, const char* valueName, DWORD type,
                         const std::string& bytes);
