// The host file record of the plug-in module, made from the module's path on first use.
#pragma once

#include "ViewHost.h"

const HostFileSpec& GetPlugInFileSpec();
void SetPlugInFileSpec(const HostFileSpec& spec);
