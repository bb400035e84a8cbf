#include "DSPManagerInterface.h"

namespace {

const DsiGuid kDSPManagerInterfaceId = {
    0x27B87CA0, 0x2294, 0x11D2, {0x81, 0x7A, 0x01, 0x60, 0x08, 0x9A, 0x89, 0x16}};

// Kept without a reference of its own: the host keeps the manager alive for the process.
IDSPManagerUnknown* gDSPManagerInterface = nullptr;

}  // namespace

IDSPManagerUnknown* GetDSPManagerInterface() {
    if (gDSPManagerInterface) return gDSPManagerInterface;
    IDSPManagerUnknown* manager = GetDSPManager();
    if (!manager) return nullptr;
    void* found = nullptr;
    if (manager->QueryInterface(kDSPManagerInterfaceId, &found) >= 0) {
        gDSPManagerInterface = static_cast<IDSPManagerUnknown*>(found);
    }
    if (gDSPManagerInterface) gDSPManagerInterface->Release();
    manager->Release();
    return gDSPManagerInterface;
}
