// The Windows headers define CreateProcess, SendMessage and GetTextFace as macros that pick the
// A or W variant of the system function, and the Pro Tools library has operations of its own by
// these names. A header that declares one includes this header: on Windows it brings the
// system headers in and takes the three macros away, so that every file sees the same names
// whatever it includes before or after. The library calls no system function by these names.
#pragma once

#ifdef _WIN32
#include <windows.h>
#undef CreateProcess
#undef GetTextFace
#undef SendMessage
#endif
