// A host toolbox for tests: answers the services as the host documents them and installs itself
// for its lifetime.
#pragma once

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

    int numToStringCalls = 0;
    uint32_t ticks = 1000;  // set by the test
    uint64_t clock = 0;
    uint64_t clockStep = 1;
    int clockReads = 0;

private:
    IHostToolbox* m_previous;
};
