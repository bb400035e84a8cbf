// The host's DSP manager interface, obtained once per process from DSPManager.dll and shared by the
// DSP process group and the DSP process types.
#pragma once

#include "DSPManager.h"

// The interface {27B87CA0-2294-11D2-817A-0160089A8916} of the host's DSP manager, or null. A null
// answer is not kept: the next call asks the manager again.
IDSPManagerUnknown* GetDSPManagerInterface();
