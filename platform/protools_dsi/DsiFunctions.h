// Functions of the host's DSP card and driver interface (DSI.dll).
//
// The driver start, the card, DSP, shell and client lists, shell loading and reset and the shell
// services are linked at load time (the import library is made from DsiLoadTime.def). The record
// accessors, the host-port primitives and the shell-record operations may be missing from the
// host's library; the plug-in library looks them up by their exported names at run time, so only
// their types are declared here. Every function answers a 16-bit status, 0 for success.
#pragma once

#include "DsiTypes.h"

extern "C" {

// Linked at load time.
int16_t DSI_API InitSADriver(void);
int16_t DSI_API GetCardList(DsiCardRecord** firstCard);
int16_t DSI_API GetDSPList(DsiDSPRecord** firstDSP);
int16_t DSI_API GetShellList(DsiShellRecord** firstShell);
int16_t DSI_API GetClientList(void** firstClient);
int16_t DSI_API DsiLoadShell(DsiDSPRecord* dsp, DsiShellRecord* shell, void* client);
int16_t DSI_API ResetDSP(DsiDSPRecord* dsp);
int16_t DSI_API DsiSendMsg(const char* message);
int16_t DSI_API DsiPrintf(const char* text);

// Shell services, linked at load time.
int16_t DSI_API SGetXWord(DsiDSPRecord* dsp, int32_t address, int32_t* word);
int16_t DSI_API SGetYWord(DsiDSPRecord* dsp, int32_t address, int32_t* word);
int16_t DSI_API SGetPWord(DsiDSPRecord* dsp, int32_t address, int32_t* word);
int16_t DSI_API SChangeXBits(DsiDSPRecord* dsp, int32_t address, int32_t clearBits,
                             int32_t setBits);
int16_t DSI_API SChangeYBits(DsiDSPRecord* dsp, int32_t address, int32_t clearBits,
                             int32_t setBits);
int16_t DSI_API SChangePBits(DsiDSPRecord* dsp, int32_t address, int32_t clearBits,
                             int32_t setBits);
int16_t DSI_API SExecute(DsiDSPRecord* dsp, int16_t address);
int16_t DSI_API SSetLeftRightBit(DsiDSPRecord* dsp, int32_t value);
int16_t DSI_API SGetControlLatch(DsiDSPRecord* dsp, int32_t* latch);
int16_t DSI_API SSetControlLatch(DsiDSPRecord* dsp, int32_t latch);
int16_t DSI_API SInitShell(DsiDSPRecord* dsp);
int16_t DSI_API SStartShell(DsiDSPRecord* dsp);
int16_t DSI_API SPauseShell(DsiDSPRecord* dsp);
int16_t DSI_API SResumeShell(DsiDSPRecord* dsp);
int16_t DSI_API SSetInputDelay(DsiDSPRecord* dsp, int32_t delay);
int16_t DSI_API SSetOutputDelay(DsiDSPRecord* dsp, int32_t delay);
int16_t DSI_API SUpdateDSPPeripheral(DsiDSPRecord* dsp);
int16_t DSI_API SGetDSPCodeInfo(DsiDSPRecord* dsp, int16_t kind, void* info);

}  // extern "C"

// Entry points bound by name at run time, in binding order.
typedef int16_t(DSI_API* DsiDSPFlagProc)(DsiDSPRecord* dsp, DsiBoolean* flag);
typedef int16_t(DSI_API* DsiDSPLongProc)(DsiDSPRecord* dsp, int32_t* value);
typedef int16_t(DSI_API* DsiDSPNextProc)(DsiDSPRecord* dsp, DsiDSPRecord** next);
typedef int16_t(DSI_API* DsiDSPGetPointerProc)(DsiDSPRecord* dsp, void** value);
typedef int16_t(DSI_API* DsiDSPSetPointerProc)(DsiDSPRecord* dsp, void* value);
typedef int16_t(DSI_API* DsiDSPShellProc)(DsiDSPRecord* dsp, DsiShellRecord** shell);
typedef int16_t(DSI_API* DsiDSPInfoProc)(DsiDSPRecord* dsp, void* info);
typedef int16_t(DSI_API* DsiCardNextProc)(DsiCardRecord* card, DsiCardRecord** next);
typedef int16_t(DSI_API* DsiCardGetPointerProc)(DsiCardRecord* card, void** value);
typedef int16_t(DSI_API* DsiCardSetPointerProc)(DsiCardRecord* card, void* value);
typedef int16_t(DSI_API* DsiCardLongProc)(DsiCardRecord* card, int32_t* value);
typedef int16_t(DSI_API* DsiCardFirstDSPProc)(DsiCardRecord* card, DsiDSPRecord** dsp);
typedef int16_t(DSI_API* DsiCardFlagProc)(DsiCardRecord* card, DsiBoolean* flag);
typedef int16_t(DSI_API* DsiHostCommandProc)(DsiDSPRecord* dsp, int16_t vector, int32_t timeout);
typedef int16_t(DSI_API* DsiHostCommandWithDataListProc)(DsiDSPRecord* dsp, int16_t vector,
                                                         DsiBoolean dataBefore, int32_t replyCount,
                                                         int32_t* replies, int32_t argumentCount,
                                                         const int32_t* arguments);
typedef int16_t(DSI_API* DsiWaitHostBitProc)(DsiDSPRecord* dsp, int16_t bit, int16_t value,
                                             int32_t timeout);
typedef int16_t(DSI_API* DsiSendWordProc)(DsiDSPRecord* dsp, int32_t word, int32_t timeout);
typedef int16_t(DSI_API* DsiGetWordProc)(DsiDSPRecord* dsp, int32_t* word, int32_t timeout);
typedef int16_t(DSI_API* DsiSendWordsProc)(DsiDSPRecord* dsp, const int32_t* words, int32_t count,
                                           int32_t timeout);
typedef int16_t(DSI_API* DsiGetWordsProc)(DsiDSPRecord* dsp, int32_t* words, int32_t count,
                                          int32_t timeout);
typedef int16_t(DSI_API* DsiSetHostBitProc)(DsiDSPRecord* dsp, int16_t bit, int16_t value);
typedef int16_t(DSI_API* DsiGetHostBitProc)(DsiDSPRecord* dsp, int16_t bit, int16_t* value);
typedef int16_t(DSI_API* DsiCreateShellProc)(DsiShellRecord** shell);
typedef int16_t(DSI_API* DsiDestroyShellProc)(DsiShellRecord* shell);
typedef int16_t(DSI_API* DsiShellGetPointerProc)(DsiShellRecord* shell, void** value);
typedef int16_t(DSI_API* DsiShellSetIDProc)(DsiShellRecord* shell, uint32_t id);
typedef int16_t(DSI_API* DsiShellGetIDProc)(DsiShellRecord* shell, uint32_t* id);
typedef int16_t(DSI_API* DsiShellSetFlagProc)(DsiShellRecord* shell, DsiBoolean flag);
typedef int16_t(DSI_API* DsiShellSetLongProc)(DsiShellRecord* shell, int32_t value);
typedef int16_t(DSI_API* DsiShellSetPointerProc)(DsiShellRecord* shell, void* value);
typedef int16_t(DSI_API* DsiShellFlagProc)(DsiShellRecord* shell, DsiBoolean* flag);
typedef int16_t(DSI_API* DsiShellSetHandlerProc)(DsiShellRecord* shell,
                                                 DsiHostCodeHandlerLookup lookup);

// The exported names of the run-time-bound functions, in binding order.
enum DsiExport {
    kDsiIsDSP321,
    kDsiGetDSPCardIndex,
    kDsiIsPresto,
    kDsiIsTDM2,
    kDsiGetCardTypeFromDSP,
    kDsiDSPToDriverType,
    kDsiGetNextDSP,
    kDsiGetDSPClient,
    kDsiGetDSPClientVal,
    kDsiSetDSPClientVal,
    kDsiGetDSPShell,
    kDsiGetDSPInfoRecord,
    kDsiGetDSPCoreType,
    kDsiGetNextCard,
    kDsiGetCardClient,
    kDsiSetCardClient,
    kDsiGetCardClientVal,
    kDsiSetCardClientVal,
    kDsiGetCardType,
    kDsiGetFirstDSPOnCard,
    kDsiGetNumDSPsOnCard,
    kDsiIsCardTDM2,
    kDsiDoHostCommand,
    kDsiDoHostCommandOnEmptyHostPort,
    kDsiDoHostCommandWithDataList,
    kDsiWaitHostBit,
    kDsiSendLo24of32,
    kDsiGetLo24ofS32,
    kDsiSendLo24of32Check,
    kDsiGetLo24ofS32Check,
    kDsiSetHostBit,
    kDsiGetHostBit,
    kDsiCreateShell,
    kDsiDestroyShell,
    kDsiGetShellClient,
    kDsiGetShellClientVal,
    kDsiSetShellID,
    kDsiGetShellID,
    kDsiSetShellIsStandard,
    kDsiSetShellMaxLocation,
    kDsiSetShellDSPCode,
    kDsiShellDSPCodeIsNULL,
    kDsiSetShellHostCodeHandler,
    kDsiExportCount
};

// "_DsiIsDSP321@8" and so on: the decorated name under which DSI.dll exports the function.
const char* DsiExportName(DsiExport which);
