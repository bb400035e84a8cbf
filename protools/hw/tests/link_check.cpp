// Built on Windows only: references the DSP layer so that linking against the import libraries
// proves that every load-time function resolves under the host's exported names.
#include "ChipDSP.h"
#include "DSIAccessors.h"
#include "DSPManagerInterface.h"

extern "C" __declspec(dllexport) int LinkCheck(DsiDSPRecord* dsp) {
    BindDSIFunctions();
    CProcessDSP* object = GetNewCProcessDSP(dsp);
    object->SetUp(dsp);
    object->LoadDSPCode(nullptr, 0);
    object->Release();
    delete object;
    void* client = nullptr;
    DsiSendMsg("");
    DsiPrintf("");
    GetClientList(&client);
    UnbindDSIFunctions();
    return GetDSPManagerInterface() != nullptr;
}
