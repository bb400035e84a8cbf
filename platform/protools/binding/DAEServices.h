// The engine functions (DAE.dll) that the plug-in library imports by name. This one list makes
// the library's import library and the export list of the tests' stand-in DAE.dll, and declares
// the functions for both. The engine's SetPlugInOpenAndCloseProcs is not in the list: the library
// looks it up in the loaded "DAE.DLL" at attach (GetProcAddress), so that an engine without it
// still loads the library.
//
// Calling convention: the C convention in both bitnesses; the engine's objects are opaque
// pointers, records go by pointer.
//
// Each entry is X(name, result, (parameters)); the build reads the names from this file
// (binding/CMakeLists.txt), so keep one entry's name on its first line.
#pragma once

#include <cstdint>

#include "HostControlData.h"

#define DAE_SERVICES(X)                                                                            \
    X(FicGestalt, int32_t, (uint32_t selector, void** answer))                                     \
    X(FicIsAlive, uint8_t, ())                                                                     \
    X(FicNewServer, void*, ())                                                                     \
    X(FicFindStandardType, void*, (void* server, int32_t number))                                  \
    X(FicNewObject, void*, (void* type))                                                           \
    X(FicDelete, void, (void* object))                                                             \
    X(FicPrepareForConnections, int32_t, (int16_t open))                                           \
    X(FicPrepareForConnectionsStatus, uint8_t, ())                                                 \
    X(FicReactivateTalker, int32_t, (int32_t value, int16_t channel))                              \
    X(FicDeactivateTalker, int32_t, (int32_t value, int16_t channel))                              \
    X(FicReactivateListener, int32_t, (int32_t value, int16_t channel))                            \
    X(FicDeactivateListener, int32_t, (int32_t value, int16_t channel))                            \
    X(FicCreatePlugInSpec, int32_t,                                                                \
      (uint32_t manufacturer, uint32_t plugIn, uint32_t type, void* spec))                         \
    X(FicSDSSetUpListener, int32_t, (void* listener, const SFicListenerSpec* spec))                \
    X(FicSDSReserveName, int32_t, (void* server, uint32_t parent, const char* name, uint32_t* id)) \
    X(FicSDSFreeName, int32_t, (void* server, uint32_t id))                                        \
    X(FicSDSGetNameID, int32_t, (void* server, uint32_t root, const char* name, uint32_t* id))     \
    X(FicSDSDispatchToken, int32_t, (const void* message, int16_t length))                         \
    X(FicSDSGetNextToken, const void*, (void* task, void** taskValue))                             \
    X(FicSDSReleaseToken, void, (void* task, const void* token))                                   \
    X(FicPersonalityDoIdle, int32_t, ())

// The engine's registration of the library's open and close routines, found by name.
#define DAE_OPEN_CLOSE_REGISTRATION_NAME "SetPlugInOpenAndCloseProcs"

using DAESetPlugInOpenAndCloseProcs = void (*)(int16_t (*open)(), int16_t (*close)());

extern "C" {
#define DAE_DECLARE(name, result, parameters) result name parameters;
DAE_SERVICES(DAE_DECLARE)
#undef DAE_DECLARE
}
