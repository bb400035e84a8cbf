// What the tests' stand-in host libraries offer the test host besides the host's own services:
// their call logs, the balance of what the plug-in library took and gave back, the open and close
// routines the library registered with the engine, and ports that carry a window.
//
// DAE.dll, DSI.dll and DSPManager.dll give these hooks by name. DigiExt.dll exports by ordinal
// only, as the host's does, so its hooks have ordinals of their own above the host's.
#pragma once

#include <cstdint>

// DAE.dll.
struct SDAEBalance {
    int32_t locksMade;      // 'pisi' locks made and not disposed of
    int32_t locksHeld;      // acquisitions not yet released
    int32_t objectsLive;    // servers and objects made and not deleted
    int32_t registrations;  // calls of SetPlugInOpenAndCloseProcs
    // The control data service.
    int32_t namesReserved;   // names reserved and not freed (the root not counted)
    int32_t listenersSetUp;  // listeners set up and not deleted
    int32_t tokensWaiting;   // tokens not yet taken by their task
    int32_t tokensTaken;     // tokens taken and not handed back
    int32_t badReleases;     // tokens handed back that were not taken
    int32_t idleCalls;       // calls of FicPersonalityDoIdle
};
using DAEGetOpenCloseProcsHook = void (*)(int16_t (**open)(), int16_t (**close)());
using DAEGetBalanceHook = void (*)(SDAEBalance* balance);
using StandInLogHook = const char* (*)();  // the calls so far, "name;" each
using StandInClearLogHook = void (*)();
#define STANDIN_DAE_GET_OPEN_CLOSE_PROCS "StandInGetOpenCloseProcs"
#define STANDIN_DAE_GET_BALANCE "StandInGetBalance"
#define STANDIN_LOG "StandInLog"
#define STANDIN_CLEAR_LOG "StandInClearLog"
// The control data service: the messages dispatched so far (each a copy of the record, its length
// answered; -1 for a bad index) and the names reserved (0, the parent's id and the text; -1 for an
// unknown id). The root's empty name has the id 1; a name reserved under parent 0 has parent 1.
using DAESDSMessageCountHook = int32_t (*)();
using DAESDSMessageHook = int32_t (*)(int32_t index, void* bytes, int32_t capacity);
using DAESDSClearMessagesHook = void (*)();
using DAESDSNameHook = int32_t (*)(uint32_t id, uint32_t* parent, char* text, int32_t capacity);
#define STANDIN_DAE_SDS_MESSAGE_COUNT "StandInSDSMessageCount"
#define STANDIN_DAE_SDS_MESSAGE "StandInSDSMessage"
#define STANDIN_DAE_SDS_CLEAR_MESSAGES "StandInSDSClearMessages"
#define STANDIN_DAE_SDS_NAME "StandInSDSName"

// DigiExt.dll, by ordinal.
struct SDigiExtBalance {
    int32_t handlesLive;   // memory blocks and loaded resources not disposed of
    int32_t resFilesOpen;  // files opened with 6562 and not closed with 6563
    int32_t resForksOpen;  // forks opened with 961 and not closed with 229
    int32_t regionsLive;
    int32_t menusLive;
    int32_t swapCalls;    // resources handed to a swap callback on load
    int32_t swapAnswers;  // ... that the callback answered 1 for
};
using DigiExtNewPortHook = void* (*)(void* window);  // a port drawing into the window (HWND)
using DigiExtDisposePortHook = void (*)(void* port);
using DigiExtGetBalanceHook = void (*)(SDigiExtBalance* balance);
constexpr uint16_t kDigiExtLogOrdinal = 9001;       // StandInLogHook
constexpr uint16_t kDigiExtClearLogOrdinal = 9002;  // StandInClearLogHook
constexpr uint16_t kDigiExtNewPortOrdinal = 9003;
constexpr uint16_t kDigiExtDisposePortOrdinal = 9004;
constexpr uint16_t kDigiExtGetBalanceOrdinal = 9005;

// DSPManager.dll: references the manager holds (made minus released).
using DSPManagerReferencesHook = int32_t (*)();
#define STANDIN_DSPMANAGER_REFERENCES "StandInReferences"
