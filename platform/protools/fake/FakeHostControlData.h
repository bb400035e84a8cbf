// A control data service for tests: keeps the names reserved and freed, the listeners set up, the
// messages dispatched (their bytes), and a queue of tokens that tests fill for the idle to take.
// The service installs itself for its lifetime.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HostControlData.h"

class CFakeHostControlData : public IHostControlData {
public:
    CFakeHostControlData();
    ~CFakeHostControlData() override;
    CFakeHostControlData(const CFakeHostControlData&) = delete;
    CFakeHostControlData& operator=(const CFakeHostControlData&) = delete;

    int32_t FicSDSSetUpListener(FicObject listener, const SFicListenerSpec& spec) override;
    int32_t FicSDSReserveName(FicObject server, uint32_t parent, const char* name,
                              uint32_t* id) override;
    int32_t FicSDSFreeName(FicObject server, uint32_t id) override;
    int32_t FicSDSGetNameID(FicObject server, uint32_t root, const char* name,
                            uint32_t* id) override;
    int32_t FicSDSDispatchToken(const void* message, int16_t length) override;
    const void* FicSDSGetNextToken(FicObject task, void** taskValue) override;
    void FicSDSReleaseToken(FicObject task, const void* token) override;
    int32_t FicPersonalityDoIdle() override;

    struct SName {
        uint32_t parent;
        std::string name;
    };
    struct SToken {
        std::vector<uint8_t> bytes;
        void* taskValue;
    };

    // Queues a token for the idle to take.
    void QueueToken(std::vector<uint8_t> bytes, void* taskValue);

    std::map<uint32_t, SName> names;  // live reserved names by id
    uint32_t nextNameID = 100;
    uint32_t rootNameID = 7;    // answered for the empty name under root 0
    int32_t reserveStatus = 0;  // answered by FicSDSReserveName when not 0
    int32_t dispatchStatus = 0;
    int32_t idleStatus = 0;
    std::vector<SFicListenerSpec> listeners;
    std::vector<std::vector<uint8_t>> messages;
    std::vector<SToken> tokens;  // waiting tokens, taken from the front
    int released = 0;
    int idleCalls = 0;
    int freedNames = 0;

private:
    std::vector<SToken> m_taken;
    IHostControlData* m_previous;
};
