/*
 * Stands in for DSI.dll in tests. It defines the load-time functions directly and serves the
 * run-time-bound ones through a fake module loader, all driven by one shared FakeDsiState. Tests
 * fill in the card, DSP and shell chains, queued reply words and per-function status codes, then
 * read back the text log that calls append. Most record accessors answer straight from the
 * records, while host-port operations and shell-record setters are logged. ResetFakeDsi returns
 * everything to defaults; without it, state carries over from one test to the next.
 */
#include "FakeDsi.h"

#include <cstring>

namespace {

// This is the one state that every fake function reads and writes; FakeDsi hands it to tests and
// ResetFakeDsi replaces it with defaults.
FakeDsiState gState;
int gModuleToken;  // its address is the fake library's handle

// Builds a log line from the name followed by each value after a space, so Join("DsiSetHostBit",
// {2, 1}) gives "DsiSetHostBit 2 1".
std::string Join(const char* name, std::initializer_list<int64_t> values) {
    std::string text = name;
    for (int64_t value : values) text += " " + std::to_string(value);
    return text;
}

// Appends the call's log line, then answers the status the test stored under the bare function
// name in results, or 0 when none was stored.
int16_t Logged(const char* name, std::initializer_list<int64_t> values) {
    gState.calls.push_back(Join(name, values));
    auto found = gState.results.find(name);
    return found == gState.results.end() ? 0 : found->second;
}

// Does the same status lookup as Logged without logging, for functions that build their own log
// text or are not logged.
int16_t ResultOf(const char* name) {
    auto found = gState.results.find(name);
    return found == gState.results.end() ? 0 : found->second;
}

// Pops the next queued reply word; once the queue is empty, each further read answers 0.
int32_t NextReply() {
    if (gState.replies.empty()) return 0;
    int32_t word = gState.replies.front();
    gState.replies.pop_front();
    return word;
}

// These are the card types the fake treats as TDM2; the DSP query and the card query share this
// list.
bool IsTDM2Card(int32_t type) {
    return type == 25 || type == 26 || type == 28 || type == 30 || type == 31;
}

// Card clients live outside FakeDsiState, keyed by record address. Reading an unknown card through
// operator[] inserts an entry and answers null.
std::map<DsiCardRecord*, void*> gCardClients;
std::map<DsiCardRecord*, void*> gCardClientValues;

// Run-time-bound functions: record accessors answer from the records; the host port and the
// shell operations are logged.
int16_t DSI_API FakeIsDSP321(DsiDSPRecord* dsp, DsiBoolean* flag) {
    *flag = (dsp->coreType & (1 << 9)) ? 1 : 0;
    // The flag is written before the configured status is looked up, so it is set even when a test
    // makes the call fail.
    return ResultOf("DsiIsDSP321");
}
int16_t DSI_API FakeGetDSPCardIndex(DsiDSPRecord* dsp, int32_t* index) {
    *index = dsp->position;
    return 0;
}
int16_t DSI_API FakeIsPresto(DsiDSPRecord* dsp, DsiBoolean* flag) {
    // A DSP without a card counts as type 0, which matches no case. For example, type 28 at
    // position 2 is true but at position 3 is false, while type 26 is true at any position.
    int32_t type = dsp->card ? dsp->card->cardType : 0;
    *flag = type == 26 || (type == 28 && dsp->position <= 2) || (type == 31 && dsp->position <= 3);
    return 0;
}
int16_t DSI_API FakeIsTDM2(DsiDSPRecord* dsp, DsiBoolean* flag) {
    *flag = dsp->card && IsTDM2Card(dsp->card->cardType);
    return 0;
}
int16_t DSI_API FakeGetCardTypeFromDSP(DsiDSPRecord* dsp, int32_t* type) {
    // Without a card, the call fails with -1 and leaves *type untouched.
    if (!dsp->card) return -1;
    *type = dsp->card->cardType;
    return 0;
}
int16_t DSI_API FakeDSPToDriverType(DsiDSPRecord*, int32_t* driverType) {
    *driverType = 0x7777;  // the fake's own answer, to tell it from the library's table
    return 0;
}
int16_t DSI_API FakeGetNextDSP(DsiDSPRecord* dsp, DsiDSPRecord** next) {
    *next = dsp->next;
    return 0;
}
int16_t DSI_API FakeGetDSPClient(DsiDSPRecord* dsp, void** client) {
    *client = dsp->client;
    return 0;
}
int16_t DSI_API FakeGetDSPClientVal(DsiDSPRecord* dsp, void** value) {
    *value = dsp->clientValue;
    return ResultOf("DsiGetDSPClientVal");
}
int16_t DSI_API FakeSetDSPClientVal(DsiDSPRecord* dsp, void* value) {
    dsp->clientValue = value;
    return 0;
}
int16_t DSI_API FakeGetDSPShell(DsiDSPRecord* dsp, DsiShellRecord** shell) {
    *shell = dsp->loadedShell;
    return 0;
}
int16_t DSI_API FakeGetDSPInfoRecord(DsiDSPRecord* dsp, void* info) {
    std::memcpy(info, dsp->info, kDsiInfoRecordSize);
    return 0;
}
int16_t DSI_API FakeGetDSPCoreType(DsiDSPRecord* dsp, int32_t* coreType) {
    *coreType = dsp->coreType;
    return 0;
}
int16_t DSI_API FakeGetNextCard(DsiCardRecord* card, DsiCardRecord** next) {
    *next = card->next;
    return 0;
}
int16_t DSI_API FakeGetCardClient(DsiCardRecord* card, void** client) {
    *client = gCardClients[card];
    return 0;
}
int16_t DSI_API FakeSetCardClient(DsiCardRecord* card, void* client) {
    gCardClients[card] = client;
    return 0;
}
int16_t DSI_API FakeGetCardClientVal(DsiCardRecord* card, void** value) {
    *value = gCardClientValues[card];
    return 0;
}
int16_t DSI_API FakeSetCardClientVal(DsiCardRecord* card, void* value) {
    gCardClientValues[card] = value;
    return 0;
}
int16_t DSI_API FakeGetCardType(DsiCardRecord* card, int32_t* type) {
    *type = card->cardType;
    return 0;
}
int16_t DSI_API FakeGetFirstDSPOnCard(DsiCardRecord* card, DsiDSPRecord** first) {
    *first = nullptr;
    // Walks the whole DSP chain from gState.dsps, not a per-card list, and stops at the first DSP
    // whose card matches; the answer stays null when none does.
    for (DsiDSPRecord* dsp = gState.dsps; dsp; dsp = dsp->next) {
        if (dsp->card == card) {
            *first = dsp;
            break;
        }
    }
    return 0;
}
int16_t DSI_API FakeGetNumDSPsOnCard(DsiCardRecord* card, int32_t* count) {
    *count = 0;
    for (DsiDSPRecord* dsp = gState.dsps; dsp; dsp = dsp->next) *count += dsp->card == card;
    return 0;
}
int16_t DSI_API FakeIsCardTDM2(DsiCardRecord* card, DsiBoolean* flag) {
    *flag = IsTDM2Card(card->cardType);
    return 0;
}
int16_t DSI_API FakeDoHostCommand(DsiDSPRecord*, int16_t vector, int32_t timeout) {
    return Logged("DsiDoHostCommand", {vector, timeout});
}
int16_t DSI_API FakeDoHostCommandOnEmptyHostPort(DsiDSPRecord*, int16_t vector, int32_t timeout) {
    return Logged("DsiDoHostCommandOnEmptyHostPort", {vector, timeout});
}
int16_t DSI_API FakeDoHostCommandWithDataList(DsiDSPRecord*, int16_t vector, DsiBoolean before,
                                              int32_t replyCount, int32_t* replies,
                                              int32_t argumentCount, const int32_t* arguments) {
    // Logs the vector, the data-before flag and the reply count, then " :" and each argument, for
    // example "DsiDoHostCommandWithDataList 5 1 2 : 10 20".
    std::string text = Join("DsiDoHostCommandWithDataList", {vector, before, replyCount});
    text += " :";
    for (int32_t i = 0; i < argumentCount; ++i) text += " " + std::to_string(arguments[i]);
    gState.calls.push_back(text);
    // Fills exactly replyCount words from the reply queue, using 0 once it runs dry, so replies
    // must have room for them all.
    for (int32_t i = 0; i < replyCount; ++i) replies[i] = NextReply();
    return ResultOf("DsiDoHostCommandWithDataList");
}
int16_t DSI_API FakeWaitHostBit(DsiDSPRecord*, int16_t bit, int16_t value, int32_t timeout) {
    return Logged("DsiWaitHostBit", {bit, value, timeout});
}
int16_t DSI_API FakeSendLo24of32(DsiDSPRecord*, int32_t word, int32_t timeout) {
    return Logged("DsiSendLo24of32", {word, timeout});
}
// Takes the reply before logging; the log holds only the timeout because the word is output.
int16_t DSI_API FakeGetLo24ofS32(DsiDSPRecord*, int32_t* word, int32_t timeout) {
    *word = NextReply();
    return Logged("DsiGetLo24ofS32", {timeout});
}
int16_t DSI_API FakeSendLo24of32Check(DsiDSPRecord*, const int32_t* words, int32_t count,
                                      int32_t timeout) {
    std::string text = Join("DsiSendLo24of32Check", {count, timeout});
    text += " :";
    for (int32_t i = 0; i < count; ++i) text += " " + std::to_string(words[i]);
    gState.calls.push_back(text);
    return ResultOf("DsiSendLo24of32Check");
}
int16_t DSI_API FakeGetLo24ofS32Check(DsiDSPRecord*, int32_t* words, int32_t count,
                                      int32_t timeout) {
    // Reads count words from the reply queue first, then logs count and timeout.
    for (int32_t i = 0; i < count; ++i) words[i] = NextReply();
    return Logged("DsiGetLo24ofS32Check", {count, timeout});
}
int16_t DSI_API FakeSetHostBit(DsiDSPRecord*, int16_t bit, int16_t value) {
    // Remembers the bit so that a later DsiGetHostBit of the same bit reads it back.
    gState.hostBits[bit] = value;
    return Logged("DsiSetHostBit", {bit, value});
}
int16_t DSI_API FakeGetHostBit(DsiDSPRecord*, int16_t bit, int16_t* value) {
    // A null value pointer is allowed, and the read is still logged.
    if (value) *value = gState.hostBits[bit];
    return Logged("DsiGetHostBit", {bit});
}
// Allocates a zero-filled record that the caller owns until DsiDestroyShell deletes it, so only
// records made here may be passed there.
int16_t DSI_API FakeCreateShell(DsiShellRecord** shell) {
    *shell = new DsiShellRecord();
    return Logged("DsiCreateShell", {});
}
int16_t DSI_API FakeDestroyShell(DsiShellRecord* shell) {
    delete shell;
    return Logged("DsiDestroyShell", {});
}
int16_t DSI_API FakeGetShellClient(DsiShellRecord*, void** client) {
    *client = nullptr;
    return 0;
}
int16_t DSI_API FakeGetShellClientVal(DsiShellRecord*, void** value) {
    *value = nullptr;
    return 0;
}
int16_t DSI_API FakeSetShellID(DsiShellRecord* shell, uint32_t id) {
    shell->shellId = id;
    return Logged("DsiSetShellID", {id});
}
int16_t DSI_API FakeGetShellID(DsiShellRecord* shell, uint32_t* id) {
    *id = shell->shellId;
    return 0;
}
int16_t DSI_API FakeSetShellIsStandard(DsiShellRecord* shell, DsiBoolean flag) {
    shell->isStandard = flag;
    return Logged("DsiSetShellIsStandard", {flag});
}
int16_t DSI_API FakeSetShellMaxLocation(DsiShellRecord* shell, int32_t location) {
    shell->maxLocation = location;
    return Logged("DsiSetShellMaxLocation", {location});
}
int16_t DSI_API FakeSetShellDSPCode(DsiShellRecord* shell, void* code) {
    shell->dspCode = code;
    // Logs only whether code was given, not its address, so log lines stay the same from run to
    // run.
    return Logged("DsiSetShellDSPCode", {code != nullptr});
}
int16_t DSI_API FakeShellDSPCodeIsNULL(DsiShellRecord* shell, DsiBoolean* isNull) {
    *isNull = shell->dspCode == nullptr;
    return 0;
}
int16_t DSI_API FakeSetShellHostCodeHandler(DsiShellRecord* shell,
                                            DsiHostCodeHandlerLookup lookup) {
    shell->handlerLookup = lookup;
    return Logged("DsiSetShellHostCodeHandler", {lookup != nullptr});
}

// Runs parallel to DsiExport and kExportNames: FindExport returns the entry whose index matches
// the name, so all three must keep one order.
void* const kFakeExports[kDsiExportCount] = {
    reinterpret_cast<void*>(&FakeIsDSP321),
    reinterpret_cast<void*>(&FakeGetDSPCardIndex),
    reinterpret_cast<void*>(&FakeIsPresto),
    reinterpret_cast<void*>(&FakeIsTDM2),
    reinterpret_cast<void*>(&FakeGetCardTypeFromDSP),
    reinterpret_cast<void*>(&FakeDSPToDriverType),
    reinterpret_cast<void*>(&FakeGetNextDSP),
    reinterpret_cast<void*>(&FakeGetDSPClient),
    reinterpret_cast<void*>(&FakeGetDSPClientVal),
    reinterpret_cast<void*>(&FakeSetDSPClientVal),
    reinterpret_cast<void*>(&FakeGetDSPShell),
    reinterpret_cast<void*>(&FakeGetDSPInfoRecord),
    reinterpret_cast<void*>(&FakeGetDSPCoreType),
    reinterpret_cast<void*>(&FakeGetNextCard),
    reinterpret_cast<void*>(&FakeGetCardClient),
    reinterpret_cast<void*>(&FakeSetCardClient),
    reinterpret_cast<void*>(&FakeGetCardClientVal),
    reinterpret_cast<void*>(&FakeSetCardClientVal),
    reinterpret_cast<void*>(&FakeGetCardType),
    reinterpret_cast<void*>(&FakeGetFirstDSPOnCard),
    reinterpret_cast<void*>(&FakeGetNumDSPsOnCard),
    reinterpret_cast<void*>(&FakeIsCardTDM2),
    reinterpret_cast<void*>(&FakeDoHostCommand),
    reinterpret_cast<void*>(&FakeDoHostCommandOnEmptyHostPort),
    reinterpret_cast<void*>(&FakeDoHostCommandWithDataList),
    reinterpret_cast<void*>(&FakeWaitHostBit),
    reinterpret_cast<void*>(&FakeSendLo24of32),
    reinterpret_cast<void*>(&FakeGetLo24ofS32),
    reinterpret_cast<void*>(&FakeSendLo24of32Check),
    reinterpret_cast<void*>(&FakeGetLo24ofS32Check),
    reinterpret_cast<void*>(&FakeSetHostBit),
    reinterpret_cast<void*>(&FakeGetHostBit),
    reinterpret_cast<void*>(&FakeCreateShell),
    reinterpret_cast<void*>(&FakeDestroyShell),
    reinterpret_cast<void*>(&FakeGetShellClient),
    reinterpret_cast<void*>(&FakeGetShellClientVal),
    reinterpret_cast<void*>(&FakeSetShellID),
    reinterpret_cast<void*>(&FakeGetShellID),
    reinterpret_cast<void*>(&FakeSetShellIsStandard),
    reinterpret_cast<void*>(&FakeSetShellMaxLocation),
    reinterpret_cast<void*>(&FakeSetShellDSPCode),
    reinterpret_cast<void*>(&FakeShellDSPCodeIsNULL),
    reinterpret_cast<void*>(&FakeSetShellHostCodeHandler),
};

}  // namespace

FakeDsiState& FakeDsi() {
    return gState;
}

void ResetFakeDsi() {
    // Default-constructs a fresh state, which drops the log, the reply queue, the configured
    // results and the record chains; the two card client maps are then emptied.
    gState = FakeDsiState();
    gCardClients.clear();
    gCardClientValues.clear();
}

void* FakeDsiModuleLoader::Load(const char* name) {
    // Only the exact name "DSI.dll" loads, and loadFails forces failure. Each success is counted
    // and answers the address of gModuleToken as the handle.
    if (loadFails || std::strcmp(name, "DSI.dll") != 0) return nullptr;
    ++loads;
    return &gModuleToken;
}

void* FakeDsiModuleLoader::FindExport(void* module, const char* name) {
    // Names listed in missing answer null, so a test can act out a host library that lacks an
    // export; any handle other than the fake one answers null too.
    if (module != &gModuleToken || missing.count(name)) return nullptr;
    for (int i = 0; i < kDsiExportCount; ++i) {
        // A linear search over the decorated names: "_DsiWaitHostBit@16" matches index
        // kDsiWaitHostBit and answers FakeWaitHostBit.
        if (std::strcmp(DsiExportName(DsiExport(i)), name) == 0) return kFakeExports[i];
    }
    return nullptr;
}

void FakeDsiModuleLoader::Release(void* module) {
    // Only releases of the fake handle are counted, which lets tests compare releases with loads.
    if (module == &gModuleToken) ++releases;
}

// Load-time functions of DSI.dll.
extern "C" {

int16_t DSI_API InitSADriver(void) {
    // Counts each call so tests can see whether, and how often, the driver was started.
    ++gState.initCalls;
    return ResultOf("InitSADriver");
}

int16_t DSI_API GetCardList(DsiCardRecord** firstCard) {
    *firstCard = gState.cards;
    return ResultOf("GetCardList");
}

int16_t DSI_API GetDSPList(DsiDSPRecord** firstDSP) {
    *firstDSP = gState.dsps;
    return ResultOf("GetDSPList");
}

int16_t DSI_API GetShellList(DsiShellRecord** firstShell) {
    *firstShell = gState.shells;
    return ResultOf("GetShellList");
}

int16_t DSI_API GetClientList(void** firstClient) {
    *firstClient = nullptr;
    return 0;
}

int16_t DSI_API DsiLoadShell(DsiDSPRecord* dsp, DsiShellRecord* shell, void* client) {
    // Logs 1 when the shell is the head of gState.shells and 1 for a non-null client, so shell
    // addresses never appear in the log.
    int16_t status = Logged("DsiLoadShell", {shell == gState.shells, client != nullptr});
    // Cleared first so that loadedCode reflects only this load, and stays empty when the shell has
    // no code.
    gState.loadedCode.clear();
    if (shell && shell->dspCode) {
        gState.loadedCode.resize(4);
        // Copies the first four 32-bit words of the code block, so a shell's code must hold at
        // least that many.
        std::memcpy(gState.loadedCode.data(), shell->dspCode, 4 * sizeof(int32_t));
    }
    // The DSP's shell and client change only on success, so a configured failure leaves the
    // previous load in place.
    if (status == 0) {
        dsp->loadedShell = shell;
        dsp->client = client;
    }
    return status;
}

int16_t DSI_API ResetDSP(DsiDSPRecord*) {
    return Logged("ResetDSP", {});
}

int16_t DSI_API DsiSendMsg(const char*) {
    return 0;
}

int16_t DSI_API DsiPrintf(const char*) {
    return 0;
}

// Each memory space answers a different offset from the address, so a test can tell which one was
// read: address 100 gives 101 here, 102 from Y and 103 from P.
int16_t DSI_API SGetXWord(DsiDSPRecord*, int32_t address, int32_t* word) {
    *word = address + 1;
    return Logged("SGetXWord", {address});
}
int16_t DSI_API SGetYWord(DsiDSPRecord*, int32_t address, int32_t* word) {
    *word = address + 2;
    return Logged("SGetYWord", {address});
}
int16_t DSI_API SGetPWord(DsiDSPRecord*, int32_t address, int32_t* word) {
    *word = address + 3;
    return Logged("SGetPWord", {address});
}
int16_t DSI_API SChangeXBits(DsiDSPRecord*, int32_t address, int32_t clearBits, int32_t setBits) {
    return Logged("SChangeXBits", {address, clearBits, setBits});
}
int16_t DSI_API SChangeYBits(DsiDSPRecord*, int32_t address, int32_t clearBits, int32_t setBits) {
    return Logged("SChangeYBits", {address, clearBits, setBits});
}
int16_t DSI_API SChangePBits(DsiDSPRecord*, int32_t address, int32_t clearBits, int32_t setBits) {
    return Logged("SChangePBits", {address, clearBits, setBits});
}
int16_t DSI_API SExecute(DsiDSPRecord*, int16_t address) {
    return Logged("SExecute", {address});
}
int16_t DSI_API SSetLeftRightBit(DsiDSPRecord*, int32_t value) {
    return Logged("SSetLeftRightBit", {value});
}
int16_t DSI_API SGetControlLatch(DsiDSPRecord*, int32_t* latch) {
    *latch = 0;
    return Logged("SGetControlLatch", {});
}
int16_t DSI_API SSetControlLatch(DsiDSPRecord*, int32_t latch) {
    return Logged("SSetControlLatch", {latch});
}
int16_t DSI_API SInitShell(DsiDSPRecord*) {
    return Logged("SInitShell", {});
}
int16_t DSI_API SStartShell(DsiDSPRecord*) {
    return Logged("SStartShell", {});
}
int16_t DSI_API SPauseShell(DsiDSPRecord*) {
    return Logged("SPauseShell", {});
}
int16_t DSI_API SResumeShell(DsiDSPRecord*) {
    return Logged("SResumeShell", {});
}
int16_t DSI_API SSetInputDelay(DsiDSPRecord*, int32_t delay) {
    return Logged("SSetInputDelay", {delay});
}
int16_t DSI_API SSetOutputDelay(DsiDSPRecord*, int32_t delay) {
    return Logged("SSetOutputDelay", {delay});
}
int16_t DSI_API SUpdateDSPPeripheral(DsiDSPRecord*) {
    return Logged("SUpdateDSPPeripheral", {});
}
int16_t DSI_API SGetDSPCodeInfo(DsiDSPRecord*, int16_t kind, void* info) {
    // Kind 1: the code's name as a length-prefixed text.
    if (kind == 1) {
        // The info buffer must have room for the length byte plus the name's characters.
        unsigned char* text = static_cast<unsigned char*>(info);
        text[0] = uint8_t(gState.codeInfoName.size());
        std::memcpy(text + 1, gState.codeInfoName.data(), gState.codeInfoName.size());
    }
    // Every kind is logged, though only kind 1 writes into info.
    return Logged("SGetDSPCodeInfo", {kind});
}

IDSPManagerUnknown* GetDSPManager(void) {
    // Like the host's, the answer carries a reference for the caller.
    ++gState.managerCalls;
    // When no manager is configured, the answer is null and no reference is taken.
    if (gState.manager) gState.manager->AddRef();
    return gState.manager;
}

}  // extern "C"
