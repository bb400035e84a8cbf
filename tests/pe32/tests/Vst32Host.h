// A 32-bit VST 2 host over the PE32 runner: loads an i686 effect library, creates instances
// through its cdecl "main" export with a host callback, and hands the test a stand-in effect
// record whose calls reach the library's record through the runner (stack aligned to 4 bytes
// only, Windows x87 state; each call checked to be a C call). The stand-in's fields follow the
// library's after every call.
#pragma once

#include <string>

#include "Runner.h"
#include "VstInterface.h"

class Vst32Library {
public:
    explicit Vst32Library(const std::string& path);  // throws pe32::LoadError
    ~Vst32Library();
    Vst32Library(const Vst32Library&) = delete;
    Vst32Library& operator=(const Vst32Library&) = delete;

    // A new instance (effOpen sent), or null when the library refuses.
    AEffect* Open();
    pe32::Handle Module() const { return m_module; }

private:
    pe32::Handle m_module;
    uint32_t m_main;
};

// The library's own record behind a stand-in.
AEffect* RealRecord(AEffect* standIn);
VstIntPtr Dispatch32(AEffect* e, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                     void* ptr = nullptr, float opt = 0.0f);
std::string TextOf32(AEffect* e, VstInt32 opcode, VstInt32 index = 0);
void Close32(AEffect* e);  // effMainsChanged off, effClose; the stand-in is deleted
