// The host file record of the plug-in module, made from the module's path on first use.
#pragma once

#include <cstdint>

#include "ModulePath.h"
#include "ViewHost.h"

const HostFileSpec& GetPlugInFileSpec();
void SetPlugInFileSpec(const HostFileSpec& spec);

// The path as a length-prefixed string; false, with an empty string, when there is none or it is
// longer than 255 characters.
bool ReadModulePathText(const ModulePathReader& read, uint8_t path[256]);
