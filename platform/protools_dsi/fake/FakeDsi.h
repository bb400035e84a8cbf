// A stand-in for the host's DSI.dll and DSPManager.dll in tests. The load-time functions are
// defined here; the run-time-bound ones are offered by FakeDsiModuleLoader under their exported
// names. All of them work on card, DSP and shell records that the test builds, and the host-port
// and shell traffic is written to a call log as text.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DSPManager.h"
#include "DsiFunctions.h"
#include "DsiModuleLoader.h"

struct FakeDsiState {
    DsiCardRecord* cards = nullptr;          // GetCardList
    DsiDSPRecord* dsps = nullptr;            // GetDSPList
    DsiShellRecord* shells = nullptr;        // GetShellList
    std::map<std::string, int16_t> results;  // status of a function by name (0 when absent)
    std::vector<std::string> calls;          // "DsiSendLo24of32 5", "DsiLoadShell ..." and so on
    std::deque<int32_t> replies;             // words handed out by the word reads
    std::map<int, int16_t> hostBits;         // host bits by number (0 when absent)
    std::string codeInfoName;                // SGetDSPCodeInfo kind 1
    std::vector<int32_t> loadedCode;         // first four words of the code DsiLoadShell saw
    int initCalls = 0;
    IDSPManagerUnknown* manager = nullptr;  // GetDSPManager's answer
    int managerCalls = 0;
};

// The fake's state; Reset() clears it.
FakeDsiState& FakeDsi();
void ResetFakeDsi();

// Offers "DSI.dll" with every run-time-bound export except those named in missing (decorated
// names). Counts loads and releases.
class FakeDsiModuleLoader : public IDsiModuleLoader {
public:
    void* Load(const char* name) override;
    void* FindExport(void* module, const char* name) override;
    void Release(void* module) override;

    std::set<std::string> missing;
    bool loadFails = false;
    int loads = 0;
    int releases = 0;
};
