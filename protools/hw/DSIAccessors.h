// Access to the card, DSP and shell records of DSI.dll. Each accessor reads or writes the record
// field itself and answers 0, or, when UseDSIAccessors() is true, asks DSI.dll's accessor of the
// same role and passes its status back. A null record gives -1 and leaves the out-value alone.
// On top of them: the tests of a DSP's chip and card kind and the card queries.
#pragma once

#include <cstdint>

#include "DSIBinding.h"

int16_t GetDSPInfoRecord(DsiDSPRecord* dsp, void* info);  // kDsiInfoRecordSize bytes
int16_t GetDSPClientVal(DsiDSPRecord* dsp, void** value);
int16_t SetDSPClientVal(DsiDSPRecord* dsp, void* value);
int16_t GetDSPClient(DsiDSPRecord* dsp, void** client);
int16_t GetCardTypeFromDSP(DsiDSPRecord* dsp, int32_t* cardType);
// The card's hardware base address; null in accessor mode, which does not ask DSI.dll.
int16_t GetCardBaseAddress(DsiDSPRecord* dsp, volatile uint32_t** baseAddress);
int16_t GetNextDSP(DsiDSPRecord* dsp, DsiDSPRecord** next);
int16_t GetDSPShell(DsiDSPRecord* dsp, DsiShellRecord** shell);
int16_t GetDSPCoreType(DsiDSPRecord* dsp, int32_t* coreType);
// By the DSP's card type: 10 0x430, 18 0xEE20, 20 0xEE80, 21 0xEE90, 25, 26, 28, 29 and 31
// 0xEEC0, any other -1.
int16_t DSPToDriverType(DsiDSPRecord* dsp, int32_t* driverType);

// A new shell record (null when DSI.dll refuses one); DestroyShell frees it (null: nothing).
DsiShellRecord* CreateShell();
int16_t DestroyShell(DsiShellRecord* shell);
int16_t SetShellID(DsiShellRecord* shell, uint32_t id);
int16_t SetShellIsStandard(DsiShellRecord* shell, bool isStandard);
int16_t SetShellMaxLocation(DsiShellRecord* shell, int32_t location);
int16_t SetShellDSPCode(DsiShellRecord* shell, void* code);
int16_t SetShellHostCodeHandler(DsiShellRecord* shell, DsiHostCodeHandlerLookup lookup);
bool ShellDSPCodeIsNULL(DsiShellRecord* shell);

// Chip and card kind of a DSP.
bool IsDSP321(DsiDSPRecord* dsp);          // bit 9 of the core type
bool IsPresto(DsiDSPRecord* dsp);          // card 26; 28 at positions up to 2; 31 up to 3
bool IsTDM2(DsiDSPRecord* dsp);            // card 25, 26, 28, 30 or 31
bool IsOnyxDSP(DsiDSPRecord* dsp);         // card 21
bool IsProcessCardDSP(DsiDSPRecord* dsp);  // card 18

// Starts the driver (a failure throws CDAEError) and tells whether a card of the type is present;
// type 29 is answered by AnyDSPOnTDM2.
bool IsCardTypePresent(int32_t cardType);
bool AnyDSPOnTDM2();
bool AnyDSP321();
