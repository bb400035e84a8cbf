// Native handles the bridge passes around: the library's module and windows. The Windows builds
// name the system's handle types without pulling in the system headers (their macros would rename
// members of other classes); the portable builds (tests on the build machine) see plain pointers.
#pragma once

#ifdef _WIN32
struct HINSTANCE__;
struct HWND__;
using BridgeModule = HINSTANCE__*;  // HINSTANCE
using BridgeWindow = HWND__*;       // HWND
#else
using BridgeModule = void*;
using BridgeWindow = void*;
#endif
