// Native handles the bridge passes around: the library's module and windows. The portable builds
// (tests on the build machine) see them as plain pointers.
#pragma once

#ifdef _WIN32
#include <windows.h>
using BridgeModule = HINSTANCE;
using BridgeWindow = HWND;
#else
using BridgeModule = void*;
using BridgeWindow = void*;
#endif
