// The tests' stand-in for the DSP card interface (DSI.dll): a machine with no DSP cards. The
// driver starts, every list is empty and any request about a DSP or shell fails. Only the
// load-time functions are exported; the run-time-bound ones are missing, as on a host whose
// library lacks them.
#include "DsiFunctions.h"
#include "StandInHooks.h"
#include "StandInLog.h"

namespace {
CStandInLog gLog;
constexpr int16_t kNoDSP = -1;
}  // namespace

extern "C" {

int16_t DSI_API InitSADriver(void) {
    gLog.Add("InitSADriver");
    return 0;
}
int16_t DSI_API GetCardList(DsiCardRecord** first) {
    if (first) *first = nullptr;
    return 0;
}
int16_t DSI_API GetDSPList(DsiDSPRecord** first) {
    if (first) *first = nullptr;
    return 0;
}
int16_t DSI_API GetShellList(DsiShellRecord** first) {
    if (first) *first = nullptr;
    return 0;
}
int16_t DSI_API GetClientList(void** first) {
    if (first) *first = nullptr;
    return 0;
}
int16_t DSI_API DsiLoadShell(DsiDSPRecord*, DsiShellRecord*, void*) {
    return kNoDSP;
}
int16_t DSI_API ResetDSP(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API DsiSendMsg(const char* message) {
    gLog.Add(message ? message : "");
    return 0;
}
int16_t DSI_API DsiPrintf(const char* text) {
    gLog.Add(text ? text : "");
    return 0;
}
int16_t DSI_API SGetXWord(DsiDSPRecord*, int32_t, int32_t*) {
    return kNoDSP;
}
int16_t DSI_API SGetYWord(DsiDSPRecord*, int32_t, int32_t*) {
    return kNoDSP;
}
int16_t DSI_API SGetPWord(DsiDSPRecord*, int32_t, int32_t*) {
    return kNoDSP;
}
int16_t DSI_API SChangeXBits(DsiDSPRecord*, int32_t, int32_t, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SChangeYBits(DsiDSPRecord*, int32_t, int32_t, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SChangePBits(DsiDSPRecord*, int32_t, int32_t, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SExecute(DsiDSPRecord*, int16_t) {
    return kNoDSP;
}
int16_t DSI_API SSetLeftRightBit(DsiDSPRecord*, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SGetControlLatch(DsiDSPRecord*, int32_t*) {
    return kNoDSP;
}
int16_t DSI_API SSetControlLatch(DsiDSPRecord*, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SInitShell(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API SStartShell(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API SPauseShell(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API SResumeShell(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API SSetInputDelay(DsiDSPRecord*, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SSetOutputDelay(DsiDSPRecord*, int32_t) {
    return kNoDSP;
}
int16_t DSI_API SUpdateDSPPeripheral(DsiDSPRecord*) {
    return kNoDSP;
}
int16_t DSI_API SGetDSPCodeInfo(DsiDSPRecord*, int16_t, void*) {
    return kNoDSP;
}

const char* StandInLog() {
    return gLog.Text();
}
void StandInClearLog() {
    gLog.Clear();
}

}  // extern "C"
