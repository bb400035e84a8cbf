// A stand-in for the host's DSI.dll, loaded with LoadLibrary by the binding tests. Its .def files
// export a chosen subset of the run-time-bound names; the host-port functions write what they were
// asked to a log that FakeDsiLibraryLog hands out, every other export answers 0.
#include <string>

#include "DsiTypes.h"

namespace {

std::string gLog;

void Log(const std::string& entry) {
    gLog += entry + ";";
}

}  // namespace

extern "C" {

const char* FakeDsiLibraryLog() {
    return gLog.c_str();
}

void FakeDsiLibraryClearLog() {
    gLog.clear();
}

int16_t DSI_API FakeIsDSP321(DsiDSPRecord*, DsiBoolean* flag) {
    *flag = 1;
    return 0;
}

int16_t DSI_API FakeDoHostCommand(DsiDSPRecord*, int16_t vector, int32_t timeout) {
    Log("command " + std::to_string(vector) + " " + std::to_string(timeout));
    return 0;
}

int16_t DSI_API FakeWaitHostBit(DsiDSPRecord*, int16_t bit, int16_t value, int32_t timeout) {
    Log("wait " + std::to_string(bit) + " " + std::to_string(value) + " " +
        std::to_string(timeout));
    return 0;
}

int16_t DSI_API FakeSendLo24of32(DsiDSPRecord*, int32_t word, int32_t) {
    Log("send " + std::to_string(word));
    return 0;
}

int16_t DSI_API FakeGetLo24ofS32(DsiDSPRecord*, int32_t* word, int32_t) {
    Log("get");
    *word = 0x42;
    return 0;
}

// Every other export: answers 0 and touches nothing (the x64 convention lets the caller's
// arguments go unread).
int16_t DSI_API FakeOther() {
    return 0;
}

}  // extern "C"
