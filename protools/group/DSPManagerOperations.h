// The two operations of the host's DSP manager interface that the DSP group uses, at their places
// in the interface's table (operations 8 and 9, counted from 0): allocating a DSP for a group and
// giving it back. The operations between the IUnknown part and these are not used here.
#pragma once

#include "DSPManager.h"

class IProcessGroup;

class IDSPManagerAllocation : public IDSPManagerUnknown {
public:
    virtual int32_t DSI_API Operation3() = 0;
    virtual int32_t DSI_API Operation4() = 0;
    virtual int32_t DSI_API Operation5() = 0;
    virtual int32_t DSI_API Operation6() = 0;
    virtual int32_t DSI_API Operation7() = 0;
    virtual int32_t DSI_API AllocateDSP(IProcessGroup* group, DsiDSPRecord** dsp) = 0;
    virtual int32_t DSI_API ReleaseDSP(DsiDSPRecord* dsp) = 0;
};
