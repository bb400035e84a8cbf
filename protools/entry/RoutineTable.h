// The host's way into the library after it is open: it asks _PI_GetRoutineDescriptor for the
// routine of a numbered selector and calls that routine with the selector's arguments (each one
// 32-bit stack slot, standard call). Each routine packs its arguments into a functor naming one
// operation of gProcessGroup and runs it through the routine runner, under the group lock unless
// the selector runs unlocked at the current interface version.
#pragma once

#include <cstdint>

#include "HostCalling.h"

// A routine as the host holds it; cast to the selector's own signature to call it.
using RoutineProc = void (*)();

// Stores null, then the selector's routine; 0, or -9007 for a selector without one (-9013 when
// there is nowhere to store it). A routine called while the library has no group answers -7003.
extern "C" int32_t PT_STDCALL _PI_GetRoutineDescriptor(uint32_t selector, RoutineProc* routine);
