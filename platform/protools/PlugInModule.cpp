/*
 * Stores the module handle in a file-local pointer and answers the module's file name into the
 * caller's buffer: on Windows the system's name for that handle, elsewhere a stored string copied
 * in.
 */
#include "PlugInModule.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <string>
#endif

namespace {
void* g_module = nullptr;
#ifndef _WIN32
std::string g_moduleFileName;
#endif
}  // namespace

void SetPlugInModuleHandle(void* module) {
    g_module = module;
}

void* GetPlugInModuleHandle() {
    return g_module;
}

#ifdef _WIN32

uint32_t GetPlugInModuleFileName(char* buffer, uint32_t size) {
    if (size == 0) return 0;
    DWORD length = GetModuleFileNameA(static_cast<HMODULE>(g_module), buffer, size);
    buffer[size - 1] = 0;  // a cut name is not terminated on every system version
    // When the name is cut, GetModuleFileNameA answers size, so the count drops to size - 1 to
    // match the terminated text.
    return length < size ? length : size - 1;
}

#else

uint32_t GetPlugInModuleFileName(char* buffer, uint32_t size) {
    if (size == 0) return 0;
    // The copy is cut to size - 1 bytes so the terminator fits: size 4 and a 10-character name
    // copy 3 bytes and answer 3.
    size_t length = g_moduleFileName.size() < size - 1 ? g_moduleFileName.size() : size - 1;
    std::memcpy(buffer, g_moduleFileName.data(), length);
    buffer[length] = 0;
    return uint32_t(length);
}

void SetPlugInModuleFileName(const char* name) {
    g_moduleFileName = name;
}

#endif
