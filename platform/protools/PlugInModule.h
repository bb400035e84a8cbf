// The plug-in library's own module: the handle the DLL entry stores at process attach and the
// module's file name as the system reports it.
#pragma once

#include <cstdint>

void SetPlugInModuleHandle(void* module);
void* GetPlugInModuleHandle();

// The module's full file name into buffer (size bytes, always terminated; a longer name is cut);
// answers its length. In the Windows builds GetModuleFileNameA of the stored module (of the running
// program while none is stored); elsewhere the
// name given to SetPlugInModuleFileName (empty at start).
uint32_t GetPlugInModuleFileName(char* buffer, uint32_t size);
#ifndef _WIN32
void SetPlugInModuleFileName(const char* name);
#endif
