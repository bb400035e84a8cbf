/*
 * Loads DSI.dll through the module loader and looks up every export into gEntries. Each Dsi
 * function calls its export through Forward, which answers -1 for a missing entry. Until
 * BindDSIFunctions succeeds, the forwarding functions answer -1, and UnbindDSIFunctions returns
 * them to that state and releases the module. Binding also chooses accessor mode, switching it on
 * unless a card of type 18 is present. DsiWaitHostFlag, DsiDoHostCommandOnEmptyHostPort and
 * DsiDoHostCommandWithDataList can build their behaviour from other exports.
 */
#include "DSIBinding.h"

#include "DAEError.h"
#include "DSIAccessors.h"
#include "DsiModuleLoader.h"

namespace {

const char kDsiLibraryName[] = "DSI.dll";
// The card type whose presence means that the library reads DSI records itself.
const int32_t kCardTypeReadDirectly = 18;

// gModule and gLoader are set together by a successful load and cleared together by
// UnbindDSIFunctions.
IDsiModuleLoader* gLoader = nullptr;  // the loader that loaded gModule
void* gModule = nullptr;
void* gEntries[kDsiExportCount] = {};
// Only BindDSIFunctions and the testing setter change this; UnbindDSIFunctions leaves it as it is.
bool gUseAccessors = false;

void ForgetEntries() {
    for (void*& entry : gEntries) entry = nullptr;
}

// Calls the bound entry point with the arguments unchanged; -1 when it is missing.
template <typename Proc, typename... Args>
int16_t Forward(DsiExport which, Args... args) {
    // The stored pointer is cast to Proc, so each wrapper's Proc type must match the export it
    // names.
    Proc entry = reinterpret_cast<Proc>(gEntries[which]);
    return entry ? entry(args...) : int16_t(-1);
}

bool Bound(DsiExport which) {
    return gEntries[which] != nullptr;
}

}  // namespace

// The table is cleared before loading, so a failed load leaves every forwarding function answering
// -1. The previous module stays loaded and recorded in that case, because the return comes before
// the release below.
int16_t BindDSIFunctions() {
    IDsiModuleLoader& loader = GetDsiModuleLoader();
    ForgetEntries();
    void* module = loader.Load(kDsiLibraryName);
    if (!module) return int16_t(kDAEErrNilPointer);
    // The release goes through gLoader, the loader that loaded the old module, before gLoader is
    // replaced.
    if (gModule) gLoader->Release(gModule);  // a bind without an unbind before it
    gLoader = &loader;
    gModule = module;

    // Each export index from 0 to kDsiExportCount - 1 is looked up by its name, and one the
    // library lacks stays null.
    for (int i = 0; i < kDsiExportCount; ++i) {
        gEntries[i] = loader.FindExport(module, DsiExportName(DsiExport(i)));
    }
    // The module stays loaded and recorded in gModule, so UnbindDSIFunctions or the next bind
    // releases it.
    if (!Bound(kDsiSetShellHostCodeHandler)) {
        // A library this old offers no usable set: every forwarding function answers -1.
        ForgetEntries();
        return int16_t(kDAEErrNilPointer);
    }
    // On a first bind gUseAccessors is still false here, so IsCardTypePresent reads the card
    // records directly; it may also throw through its driver start. The flag is only ever switched
    // on here.
    if (!IsCardTypePresent(kCardTypeReadDirectly)) gUseAccessors = true;
    return 0;
}

void UnbindDSIFunctions() {
    ForgetEntries();
    if (gModule) gLoader->Release(gModule);
    gModule = nullptr;
    gLoader = nullptr;
}

bool UseDSIAccessors() {
    return gUseAccessors;
}

// Overrides the mode chosen by BindDSIFunctions, for example to run the accessors' direct paths
// without a type 18 card.
void SetUseDSIAccessorsForTesting(bool useAccessors) {
    gUseAccessors = useAccessors;
}

// Maps a single flag mask to a host bit and waits for that bit to read 1 within kDsiWordTimeout;
// mask 8, for example, waits on bit 7. A mask of 0 or with more than one bit set answers -1
// without waiting.
int16_t DsiWaitHostFlag(DsiDSPRecord* dsp, int32_t mask) {
    int16_t bit;
    switch (mask) {
        case 1:
            bit = 2;
            break;
        case 2:
            bit = 1;
            break;
        case 4:
            bit = 0;
            break;
        case 8:
            bit = 7;
            break;
        case 16:
            bit = 8;
            break;
        case 32:
            bit = 9;
            break;
        default:
            return -1;
    }
    return DsiWaitHostBit(dsp, bit, 1, kDsiWordTimeout);
}

int16_t DsiIsDSP321(DsiDSPRecord* dsp, DsiBoolean* flag) {
    return Forward<DsiDSPFlagProc>(kDsiIsDSP321, dsp, flag);
}

int16_t DsiGetDSPCardIndex(DsiDSPRecord* dsp, int32_t* index) {
    return Forward<DsiDSPLongProc>(kDsiGetDSPCardIndex, dsp, index);
}

int16_t DsiIsPresto(DsiDSPRecord* dsp, DsiBoolean* flag) {
    return Forward<DsiDSPFlagProc>(kDsiIsPresto, dsp, flag);
}

int16_t DsiIsTDM2(DsiDSPRecord* dsp, DsiBoolean* flag) {
    return Forward<DsiDSPFlagProc>(kDsiIsTDM2, dsp, flag);
}

int16_t DsiGetCardTypeFromDSP(DsiDSPRecord* dsp, int32_t* cardType) {
    return Forward<DsiDSPLongProc>(kDsiGetCardTypeFromDSP, dsp, cardType);
}

int16_t DsiDSPToDriverType(DsiDSPRecord* dsp, int32_t* driverType) {
    return Forward<DsiDSPLongProc>(kDsiDSPToDriverType, dsp, driverType);
}

int16_t DsiGetNextDSP(DsiDSPRecord* dsp, DsiDSPRecord** next) {
    return Forward<DsiDSPNextProc>(kDsiGetNextDSP, dsp, next);
}

int16_t DsiGetDSPClient(DsiDSPRecord* dsp, void** client) {
    return Forward<DsiDSPGetPointerProc>(kDsiGetDSPClient, dsp, client);
}

int16_t DsiGetDSPClientVal(DsiDSPRecord* dsp, void** value) {
    return Forward<DsiDSPGetPointerProc>(kDsiGetDSPClientVal, dsp, value);
}

int16_t DsiSetDSPClientVal(DsiDSPRecord* dsp, void* value) {
    return Forward<DsiDSPSetPointerProc>(kDsiSetDSPClientVal, dsp, value);
}

int16_t DsiGetDSPShell(DsiDSPRecord* dsp, DsiShellRecord** shell) {
    return Forward<DsiDSPShellProc>(kDsiGetDSPShell, dsp, shell);
}

int16_t DsiGetDSPInfoRecord(DsiDSPRecord* dsp, void* info) {
    return Forward<DsiDSPInfoProc>(kDsiGetDSPInfoRecord, dsp, info);
}

int16_t DsiGetDSPCoreType(DsiDSPRecord* dsp, int32_t* coreType) {
    return Forward<DsiDSPLongProc>(kDsiGetDSPCoreType, dsp, coreType);
}

int16_t DsiGetNextCard(DsiCardRecord* card, DsiCardRecord** next) {
    return Forward<DsiCardNextProc>(kDsiGetNextCard, card, next);
}

int16_t DsiGetCardClient(DsiCardRecord* card, void** client) {
    return Forward<DsiCardGetPointerProc>(kDsiGetCardClient, card, client);
}

int16_t DsiSetCardClient(DsiCardRecord* card, void* client) {
    return Forward<DsiCardSetPointerProc>(kDsiSetCardClient, card, client);
}

int16_t DsiGetCardClientVal(DsiCardRecord* card, void** value) {
    return Forward<DsiCardGetPointerProc>(kDsiGetCardClientVal, card, value);
}

int16_t DsiSetCardClientVal(DsiCardRecord* card, void* value) {
    return Forward<DsiCardSetPointerProc>(kDsiSetCardClientVal, card, value);
}

int16_t DsiGetCardType(DsiCardRecord* card, int32_t* cardType) {
    return Forward<DsiCardLongProc>(kDsiGetCardType, card, cardType);
}

int16_t DsiGetFirstDSPOnCard(DsiCardRecord* card, DsiDSPRecord** dsp) {
    return Forward<DsiCardFirstDSPProc>(kDsiGetFirstDSPOnCard, card, dsp);
}

int16_t DsiGetNumDSPsOnCard(DsiCardRecord* card, int32_t* count) {
    return Forward<DsiCardLongProc>(kDsiGetNumDSPsOnCard, card, count);
}

int16_t DsiIsCardTDM2(DsiCardRecord* card, DsiBoolean* flag) {
    return Forward<DsiCardFlagProc>(kDsiIsCardTDM2, card, flag);
}

int16_t DsiDoHostCommand(DsiDSPRecord* dsp, int16_t vector, int32_t timeout) {
    return Forward<DsiHostCommandProc>(kDsiDoHostCommand, dsp, vector, timeout);
}

// When the export is missing, a failing wait returns its status without sending the command.
int16_t DsiDoHostCommandOnEmptyHostPort(DsiDSPRecord* dsp, int16_t vector, int32_t timeout) {
    if (Bound(kDsiDoHostCommandOnEmptyHostPort)) {
        return Forward<DsiHostCommandProc>(kDsiDoHostCommandOnEmptyHostPort, dsp, vector, timeout);
    }
    // Wait for the transmitter to be ready (host bit 2), then send the command.
    int16_t status = DsiWaitHostBit(dsp, 2, 1, timeout);
    if (status != 0) return status;
    return DsiDoHostCommand(dsp, vector, timeout);
}

// Without the export, the steps run in order and the first failing one's status is returned. With
// dataBefore 0, 2 arguments and 1 reply, the command goes first, then arguments[0] and
// arguments[1], then replies[0] is read. Each word uses kDsiWordTimeout, and replies read before a
// failure stay written.
int16_t DsiDoHostCommandWithDataList(DsiDSPRecord* dsp, int16_t vector, DsiBoolean dataBefore,
                                     int32_t replyCount, int32_t* replies, int32_t argumentCount,
                                     const int32_t* arguments) {
    if (Bound(kDsiDoHostCommandWithDataList)) {
        return Forward<DsiHostCommandWithDataListProc>(kDsiDoHostCommandWithDataList, dsp, vector,
                                                       dataBefore, replyCount, replies,
                                                       argumentCount, arguments);
    }
    // Sends the arguments one word each, in index order, stopping at the first failure.
    auto sendArguments = [&]() -> int16_t {
        for (int32_t i = 0; i < argumentCount; ++i) {
            int16_t status = DsiSendLo24of32(dsp, arguments[i], kDsiWordTimeout);
            if (status != 0) return status;
        }
        return 0;
    };
    int16_t status = 0;
    if (dataBefore && (status = sendArguments()) != 0) return status;
    if ((status = DsiDoHostCommandOnEmptyHostPort(dsp, vector, kDsiWordTimeout)) != 0) {
        return status;
    }
    if (!dataBefore && (status = sendArguments()) != 0) return status;
    // replies must hold replyCount entries; a count of 0 or less reads none.
    for (int32_t i = 0; i < replyCount; ++i) {
        if ((status = DsiGetLo24ofS32(dsp, &replies[i], kDsiWordTimeout)) != 0) return status;
    }
    return 0;
}

int16_t DsiWaitHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t value, int32_t timeout) {
    return Forward<DsiWaitHostBitProc>(kDsiWaitHostBit, dsp, bit, value, timeout);
}

int16_t DsiSendLo24of32(DsiDSPRecord* dsp, int32_t word, int32_t timeout) {
    return Forward<DsiSendWordProc>(kDsiSendLo24of32, dsp, word, timeout);
}

int16_t DsiGetLo24ofS32(DsiDSPRecord* dsp, int32_t* word, int32_t timeout) {
    return Forward<DsiGetWordProc>(kDsiGetLo24ofS32, dsp, word, timeout);
}

int16_t DsiSendLo24of32Check(DsiDSPRecord* dsp, const int32_t* words, int32_t count,
                             int32_t timeout) {
    return Forward<DsiSendWordsProc>(kDsiSendLo24of32Check, dsp, words, count, timeout);
}

int16_t DsiGetLo24ofS32Check(DsiDSPRecord* dsp, int32_t* words, int32_t count, int32_t timeout) {
    return Forward<DsiGetWordsProc>(kDsiGetLo24ofS32Check, dsp, words, count, timeout);
}

int16_t DsiSetHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t value) {
    return Forward<DsiSetHostBitProc>(kDsiSetHostBit, dsp, bit, value);
}

int16_t DsiGetHostBit(DsiDSPRecord* dsp, int16_t bit, int16_t* value) {
    return Forward<DsiGetHostBitProc>(kDsiGetHostBit, dsp, bit, value);
}

// When the export is missing, this answers -1 and leaves *shell untouched, which CreateShell
// relies on to return null.
int16_t DsiCreateShell(DsiShellRecord** shell) {
    return Forward<DsiCreateShellProc>(kDsiCreateShell, shell);
}

int16_t DsiDestroyShell(DsiShellRecord* shell) {
    return Forward<DsiDestroyShellProc>(kDsiDestroyShell, shell);
}

int16_t DsiGetShellClient(DsiShellRecord* shell, void** client) {
    return Forward<DsiShellGetPointerProc>(kDsiGetShellClient, shell, client);
}

int16_t DsiGetShellClientVal(DsiShellRecord* shell, void** value) {
    return Forward<DsiShellGetPointerProc>(kDsiGetShellClientVal, shell, value);
}

int16_t DsiSetShellID(DsiShellRecord* shell, uint32_t id) {
    return Forward<DsiShellSetIDProc>(kDsiSetShellID, shell, id);
}

int16_t DsiGetShellID(DsiShellRecord* shell, uint32_t* id) {
    return Forward<DsiShellGetIDProc>(kDsiGetShellID, shell, id);
}

int16_t DsiSetShellIsStandard(DsiShellRecord* shell, DsiBoolean isStandard) {
    return Forward<DsiShellSetFlagProc>(kDsiSetShellIsStandard, shell, isStandard);
}

int16_t DsiSetShellMaxLocation(DsiShellRecord* shell, int32_t location) {
    return Forward<DsiShellSetLongProc>(kDsiSetShellMaxLocation, shell, location);
}

int16_t DsiSetShellDSPCode(DsiShellRecord* shell, void* code) {
    return Forward<DsiShellSetPointerProc>(kDsiSetShellDSPCode, shell, code);
}

// When the export is missing, *isNull keeps the caller's value; ShellDSPCodeIsNULL starts it at 1.
int16_t DsiShellDSPCodeIsNULL(DsiShellRecord* shell, DsiBoolean* isNull) {
    return Forward<DsiShellFlagProc>(kDsiShellDSPCodeIsNULL, shell, isNull);
}

// BindDSIFunctions requires this export, so after a successful bind this call always reaches the
// library.
int16_t DsiSetShellHostCodeHandler(DsiShellRecord* shell, DsiHostCodeHandlerLookup lookup) {
    return Forward<DsiShellSetHandlerProc>(kDsiSetShellHostCodeHandler, shell, lookup);
}
