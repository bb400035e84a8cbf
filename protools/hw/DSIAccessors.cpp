/*
 * Implements the DSI record accessors and the chip and card tests built on them. Every record
 * accessor first turns a null record into -1. Then it either forwards to the Dsi function of the
 * same role when UseDSIAccessors() is true, or touches the record field directly and answers 0.
 * The chip and card tests go through GetCardTypeFromDSP and GetDSPCoreType, and ask DSI.dll
 * directly only for a non-null record in accessor mode. AnyDSP walks the DSP list from GetDSPList
 * through GetNextDSP for the list-wide queries.
 */
#include "DSIAccessors.h"

#include <cstring>

#include "DAEError.h"

namespace {

// Status for a null record and, in direct mode, for a DSP record whose card pointer is null.
const int16_t kNoRecord = -1;
// Bit 9, value 0x200: a core type of 0x201 has it, 0x1FF does not.
const int32_t kCoreType321Bit = 1 << 9;

// The lookup's status is ignored, so a failed lookup yields card type 0, which no case in the
// tests below matches.
int32_t CardTypeOf(DsiDSPRecord* dsp) {
    int32_t cardType = 0;
    GetCardTypeFromDSP(dsp, &cardType);
    return cardType;
}

// A null record never reaches DSI.dll, so each test's direct path has to handle null itself.
bool AsksDsi(const void* record) {
    return record && UseDSIAccessors();
}

// Stops at the first DSP the test accepts. A failing GetDSPList answers false, and a failing
// GetNextDSP ends the walk with false.
template <typename Test>
bool AnyDSP(Test test) {
    DsiDSPRecord* dsp = nullptr;
    if (GetDSPList(&dsp) != 0) return false;
    while (dsp) {
        if (test(dsp)) return true;
        DsiDSPRecord* next = nullptr;
        if (GetNextDSP(dsp, &next) != 0) break;
        dsp = next;
    }
    return false;
}

}  // namespace

int16_t GetDSPInfoRecord(DsiDSPRecord* dsp, void* info) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetDSPInfoRecord(dsp, info);
    // Copies exactly kDsiInfoRecordSize bytes, so info must have room for that many.
    std::memcpy(info, dsp->info, kDsiInfoRecordSize);
    return 0;
}

int16_t GetDSPClientVal(DsiDSPRecord* dsp, void** value) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetDSPClientVal(dsp, value);
    *value = dsp->clientValue;
    return 0;
}

int16_t SetDSPClientVal(DsiDSPRecord* dsp, void* value) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetDSPClientVal(dsp, value);
    dsp->clientValue = value;
    return 0;
}

int16_t GetDSPClient(DsiDSPRecord* dsp, void** client) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetDSPClient(dsp, client);
    *client = dsp->client;
    return 0;
}

int16_t GetCardTypeFromDSP(DsiDSPRecord* dsp, int32_t* cardType) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetCardTypeFromDSP(dsp, cardType);
    if (!dsp->card) return kNoRecord;
    *cardType = dsp->card->cardType;
    return 0;
}

// Accessor mode answers status 0 with a null address, so callers must check the pointer as well as
// the status.
int16_t GetCardBaseAddress(DsiDSPRecord* dsp, volatile uint32_t** baseAddress) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) {
        *baseAddress = nullptr;
        return 0;
    }
    if (!dsp->card) return kNoRecord;
    *baseAddress = dsp->card->baseAddress;
    return 0;
}

int16_t GetNextDSP(DsiDSPRecord* dsp, DsiDSPRecord** next) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetNextDSP(dsp, next);
    *next = dsp->next;
    return 0;
}

int16_t GetDSPShell(DsiDSPRecord* dsp, DsiShellRecord** shell) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetDSPShell(dsp, shell);
    *shell = dsp->loadedShell;
    return 0;
}

int16_t GetDSPCoreType(DsiDSPRecord* dsp, int32_t* coreType) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiGetDSPCoreType(dsp, coreType);
    *coreType = dsp->coreType;
    return 0;
}

// A failed card type lookup returns its status before the switch. An unknown card still answers 0
// with driver type -1; card 28, for example, gives 0xEEC0.
int16_t DSPToDriverType(DsiDSPRecord* dsp, int32_t* driverType) {
    if (!dsp) return kNoRecord;
    if (UseDSIAccessors()) return DsiDSPToDriverType(dsp, driverType);
    int32_t cardType = 0;
    int16_t status = GetCardTypeFromDSP(dsp, &cardType);
    if (status != 0) return status;
    switch (cardType) {
        case 10:
            *driverType = 0x430;
            break;
        case 18:
            *driverType = 0xEE20;
            break;
        case 20:
            *driverType = 0xEE80;
            break;
        case 21:
            *driverType = 0xEE90;
            break;
        case 25:
        case 26:
        case 28:
        case 29:
        case 31:
            *driverType = 0xEEC0;
            break;
        default:
            *driverType = -1;
            break;
    }
    return 0;
}

// The status of DsiCreateShell is ignored; the result relies on shell starting null, so a refusal
// returns null. The direct path returns a value-initialised record.
DsiShellRecord* CreateShell() {
    DsiShellRecord* shell = nullptr;
    if (UseDSIAccessors()) {
        DsiCreateShell(&shell);
        return shell;
    }
    return new DsiShellRecord();
}

// Unlike the setters, a null shell answers 0. The direct path frees with delete, which matches the
// new in CreateShell's direct path.
int16_t DestroyShell(DsiShellRecord* shell) {
    if (!shell) return 0;
    if (UseDSIAccessors()) return DsiDestroyShell(shell);
    delete shell;
    return 0;
}

int16_t SetShellID(DsiShellRecord* shell, uint32_t id) {
    if (!shell) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetShellID(shell, id);
    shell->shellId = id;
    return 0;
}

int16_t SetShellIsStandard(DsiShellRecord* shell, bool isStandard) {
    if (!shell) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetShellIsStandard(shell, isStandard ? 1 : 0);
    shell->isStandard = isStandard ? 1 : 0;
    return 0;
}

int16_t SetShellMaxLocation(DsiShellRecord* shell, int32_t location) {
    if (!shell) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetShellMaxLocation(shell, location);
    shell->maxLocation = location;
    return 0;
}

int16_t SetShellDSPCode(DsiShellRecord* shell, void* code) {
    if (!shell) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetShellDSPCode(shell, code);
    shell->dspCode = code;
    return 0;
}

int16_t SetShellHostCodeHandler(DsiShellRecord* shell, DsiHostCodeHandlerLookup lookup) {
    if (!shell) return kNoRecord;
    if (UseDSIAccessors()) return DsiSetShellHostCodeHandler(shell, lookup);
    shell->handlerLookup = lookup;
    return 0;
}

// isNull starts at 1, so a failing DSI.dll call reports the code as null.
bool ShellDSPCodeIsNULL(DsiShellRecord* shell) {
    if (!shell) return true;
    if (UseDSIAccessors()) {
        DsiBoolean isNull = 1;
        DsiShellDSPCodeIsNULL(shell, &isNull);
        return isNull != 0;
    }
    return shell->dspCode == nullptr;
}

// In accessor mode, a failing call leaves flag 0 and answers false; in direct mode, a failed core
// type lookup also answers false.
bool IsDSP321(DsiDSPRecord* dsp) {
    if (AsksDsi(dsp)) {
        DsiBoolean flag = 0;
        DsiIsDSP321(dsp, &flag);
        return flag != 0;
    }
    int32_t coreType = 0;
    return GetDSPCoreType(dsp, &coreType) == 0 && (coreType & kCoreType321Bit) != 0;
}

bool IsPresto(DsiDSPRecord* dsp) {
    if (AsksDsi(dsp)) {
        DsiBoolean flag = 0;
        DsiIsPresto(dsp, &flag);
        return flag != 0;
    }
    // Needed because cases 28 and 31 read dsp->position. For example, card 28 at position 3 is not
    // Presto, while card 31 at position 3 is.
    if (!dsp) return false;
    switch (CardTypeOf(dsp)) {
        case 26:
            return true;
        case 28:
            return dsp->position <= 2;
        case 31:
            return dsp->position <= 3;
        default:
            return false;
    }
}

bool IsTDM2(DsiDSPRecord* dsp) {
    if (AsksDsi(dsp)) {
        DsiBoolean flag = 0;
        DsiIsTDM2(dsp, &flag);
        return flag != 0;
    }
    // A null DSP yields card type 0 here and so answers false.
    switch (CardTypeOf(dsp)) {
        case 25:
        case 26:
        case 28:
        case 30:
        case 31:
            return true;
        default:
            return false;
    }
}

bool IsOnyxDSP(DsiDSPRecord* dsp) {
    return CardTypeOf(dsp) == 21;
}

bool IsProcessCardDSP(DsiDSPRecord* dsp) {
    return CardTypeOf(dsp) == 18;
}

// A failing InitSADriver goes through ThrowIfOSErr before any card is read. The 29 check comes
// after GetCardList, so a failing card list answers false even for type 29.
bool IsCardTypePresent(int32_t cardType) {
    ThrowIfOSErr(InitSADriver());
    DsiCardRecord* card = nullptr;
    if (GetCardList(&card) != 0) return false;
    if (cardType == 29) return AnyDSPOnTDM2();
    while (card) {
        int32_t type = 0;
        DsiCardRecord* next = nullptr;
        if (UseDSIAccessors()) {
            // In accessor mode a card whose type lookup fails is skipped, and a failing
            // DsiGetNextCard ends the walk with false.
            if (DsiGetCardType(card, &type) == 0 && type == cardType) return true;
            if (DsiGetNextCard(card, &next) != 0) break;
        } else {
            if (card->cardType == cardType) return true;
            next = card->next;
        }
        card = next;
    }
    return false;
}

bool AnyDSPOnTDM2() {
    return AnyDSP(IsTDM2);
}

bool AnyDSP321() {
    return AnyDSP(IsDSP321);
}
