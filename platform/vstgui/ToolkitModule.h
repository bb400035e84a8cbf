// The module (DLL or EXE) that holds the toolkit's code, and with it the bitmaps it loads.
#pragma once

#include <windows.h>

HINSTANCE GetToolkitModule();
