// Composes a default view for a process from description texts: a gain meter and a clipping
// indicator per meter, then per control (but the master bypass) a label, a slider or a pop-up, and
// a value field, one row each.
#pragma once

#include <cstdint>

class CNoResourceView;
class IViewProcess;

// meterIDs and clippingIDs hold one four-character code per meter of the process. The caller owns
// the view; when anything fails the view is deleted and the error passed on.
CNoResourceView* BuildDefaultView(IViewProcess& process, const uint32_t* meterIDs,
                                  const uint32_t* clippingIDs);
