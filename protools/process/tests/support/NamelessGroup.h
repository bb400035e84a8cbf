// The smallest process group the process tests need: an empty name and no type identities.
#pragma once

#include <cstdint>

#include "ProcessGroup.h"

class CNamelessGroup : public CProcessGroup {
public:
    int32_t GetGroupName(char* text, int32_t) override {
        text[0] = 0;
        return 0;
    }
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
};
