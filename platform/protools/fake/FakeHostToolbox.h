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

    int numToStringCalls = 0;

private:
    IHostToolbox* m_previous;
};
