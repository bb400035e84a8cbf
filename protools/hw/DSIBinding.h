// Binding of the host's DSP card and driver interface (DSI.dll). Its record accessors, host-port
// primitives and shell-record operations are looked up by name whenever a plug-in group
// initialises, because the host's library may lack some of them. Each is reached through the
// forwarding function of the same name below, which answers -1 when the entry point is missing
// (three have a fallback built from the others).
#pragma once

#include <cstdint>

#include "DsiFunctions.h"

// Time-outs passed to the host port, in the host's unit.
enum : int32_t {
    kDsiWordTimeout = 1000000000,
    kDsiBlockTimeout = 2000000000,
};

// Loads "DSI.dll" and looks up the run-time-bound functions; decides, the first time it finds no
// card of type 18, that records are read through the DSI.dll accessors. 0, or -7053 when the
// library or its shell host-code handler entry is missing.
int16_t BindDSIFunctions();
// Releases the library reference taken by the bind; the entry points are forgotten.
void UnbindDSIFunctions();

// True when the library reads DSI records through DSI.dll's accessors instead of directly.
bool UseDSIAccessors();
// Chooses the accessor mode directly (tests of both record paths).
void SetUseDSIAccessorsForTesting(bool useAccessors);

// Waits for a host flag given by its mask (1, 2, 4, 8, 16, 32) through DsiWaitHostBit; any other
// mask gives -1.
int16_t DsiWaitHostFlag(DsiDSPRecord* dsp, int32_t mask);

// Forwarding functions, in binding order.
int16_t DsiIsDSP321(DsiDSPRecord* dsp, DsiBoolean* flag);
int16_t DsiGetDSPCardIndex(DsiDSPRecord* dsp, int32_t* index);
int16_t DsiIsPresto(DsiDSPRecord* dsp, DsiBoolean* flag);
int16_t DsiIsTDM2(DsiDSPRecord* dsp, DsiBoolean* flag);
int16_t DsiGetCardTypeFromDSP(DsiDSPRecord* dsp, int32_t* cardType);
int16_t DsiDSPToDriverType(DsiDSPRecord* dsp, int32_t* driverType);
int16_t DsiGetNextDSP(DsiDSPRecord* dsp, DsiDSPRecord** next);
int16_t DsiGetDSPClient(DsiDSPRecord* dsp, void** client);
int16_t DsiGetDSPClientVal(DsiDSPRecord* dsp, void** value);
int16_t DsiSetDSPClientVal(DsiDSPRecord* dsp, void* value);
int16_t DsiGetDSPShell(DsiDSPRecord* dsp, DsiShellRecord** shell);
int16_t DsiGetDSPInfoRecord(DsiDSPRecord* dsp, void* info);
int16_t DsiGetDSPCoreType(DsiDSPRecord* dsp, int32_t* coreType);
int16_t DsiGetNextCard(DsiCardRecord* card, DsiCardRecord** next);
int16_t DsiGetCardClient(DsiCardRecord* card, void** client);
int16_t DsiSetCardClient(DsiCardRecord* card, void* client);
int16_t DsiGetCardClientVal(DsiCardRecord* card, void** value);
int16_t DsiSetCardClientVal(DsiCardRecord* card, void* value);
int16_t DsiGetCardType(DsiCardRecord* card, int32_t* cardType);
int16_t DsiGetFirstDSPOnCard(DsiCardRecord* card, DsiDSPRecord** dsp);
int16_t DsiGetNumDSPsOnCard(DsiCardRecord* card, int32_t* count);
int16_t DsiIsCardTDM2(DsiCardRecord* card, DsiBoolean* flag);
int16_t DsiDoHostCommand(DsiDSPRecord* dsp, int16_t vector, int32_t timeout);
int16_t DsiDoHostCommandOnEmptyHostPort(DsiDSPRecord* dsp, int16_t vector, int32_t timeout);
int16_t DsiDoHostCommandWithDataList(DsiDSPRecord* dsp, int16_t vector, DsiBoolean dataBefore,
                                     int32_t replyCount, int32_t* replies, int32_t argumentCount,
                                     const int32_t* arguments);
int16_t DsiWaitHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t value, int32_t timeout);
int16_t DsiSendLo24of32(DsiDSPRecord* dsp, int32_t word, int32_t timeout);
int16_t DsiGetLo24ofS32(DsiDSPRecord* dsp, int32_t* word, int32_t timeout);
int16_t DsiSendLo24of32Check(DsiDSPRecord* dsp, const int32_t* words, int32_t count,
                             int32_t timeout);
int16_t DsiGetLo24ofS32Check(DsiDSPRecord* dsp, int32_t* words, int32_t count, int32_t timeout);
int16_t DsiSetHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t value);
int16_t DsiGetHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t* value);
int16_t DsiCreateShell(DsiShellRecord** shell);
int16_t DsiDestroyShell(DsiShellRecord* shell);
int16_t DsiGetShellClient(DsiShellRecord* shell, void** client);
int16_t DsiGetShellClientVal(DsiShellRecord* shell, void** value);
int16_t DsiSetShellID(DsiShellRecord* shell, uint32_t id);
int16_t DsiGetShellID(DsiShellRecord* shell, uint32_t* id);
int16_t DsiSetShellIsStandard(DsiShellRecord* shell, DsiBoolean isStandard);
int16_t DsiSetShellMaxLocation(DsiShellRecord* shell, int32_t location);
int16_t DsiSetShellDSPCode(DsiShellRecord* shell, void* code);
int16_t DsiShellDSPCodeIsNULL(DsiShellRecord* shell, DsiBoolean* isNull);
int16_t DsiSetShellHostCodeHandler(DsiShellRecord* shell, DsiHostCodeHandlerLookup lookup);
