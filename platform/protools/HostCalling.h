// Calling conventions of the Pro Tools host interface. The host calls the exported routines and
// callbacks that it documents as standard call with the callee removing the arguments; on x86_64
// there is one convention and the marker is empty.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define PT_STDCALL __stdcall
#else
#define PT_STDCALL
#endif
