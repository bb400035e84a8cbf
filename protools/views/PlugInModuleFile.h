// The host file record of the plug-in module, made from the module's path on first use.
#pragma once

#include <cstdint>
#include <functional>

#include "ViewHost.h"

const HostFileSpec& GetPlugInFileSpec();
void SetPlugInFileSpec(const HostFileSpec& spec);

// Reads a module's path the way the system's module file name call does: writes at most size
// bytes into the buffer and answers the path's length, or size when the path and its terminating
// zero do not fit.
using ModulePathReader = std::function<uint32_t(char* buffer, uint32_t size)>;
// The path as a length-prefixed string; false, with an empty string, when there is none or it is
// longer than 255 characters.
bool ReadModulePathText(const ModulePathReader& read, uint8_t path[256]);
