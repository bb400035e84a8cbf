// The host's DSP manager (DSPManager.dll): GetDSPManager hands out the manager object, a COM-style
// object whose first three operations are query interface, add reference and release.
#pragma once

#include "DsiTypes.h"

struct DsiGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

class IDSPManagerUnknown {
public:
    // Negative results are failures; *object is set on success.
    virtual int32_t DSI_API QueryInterface(const DsiGuid& id, void** object) = 0;
    virtual uint32_t DSI_API AddRef() = 0;
    virtual uint32_t DSI_API Release() = 0;
};

extern "C" IDSPManagerUnknown* GetDSPManager(void);
