// The library's requests to the host through the host callback: each sends one callback selector
// with its values in a small memory block of the host and answers the host's 16-bit status.
#pragma once

#include <cstdint>

#include "DSPHost.h"
#include "PlugInService.h"

// The senders call the host callback as (callback selector, null component, parameter block).

// -7175 without a callback, -7176 when the block cannot be allocated, else the host's status.
int16_t SendHostCallback13(HostCallbackProc callback, int32_t a, int32_t b, int32_t c);
int16_t SendHostCallback15(HostCallbackProc callback, int32_t a, int32_t* result);
int16_t SendHostCallback19(HostCallbackProc callback, int32_t a, int32_t b, int32_t c);
int16_t SendHostCallback20(HostCallbackProc callback, int32_t a, int32_t b);

// The host's value for the DSP (selector 15 with the DSP's driver type); a failed request throws
// CDAEError with the host's status.
int32_t QueryHostCallback15(HostCallbackProc callback, DsiDSPRecord* dsp);
