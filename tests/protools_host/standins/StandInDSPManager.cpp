// The tests' stand-in for the DSP manager (DSPManager.dll): a manager object that knows no
// interface, counting its references.
#include "DSPManager.h"
#include "StandInHooks.h"

namespace {

int32_t gReferences = 0;

class CManager final : public IDSPManagerUnknown {
public:
    int32_t DSI_API QueryInterface(const DsiGuid&, void** object) override {
        if (object) *object = nullptr;
        return -1;
    }
    uint32_t DSI_API AddRef() override { return uint32_t(++gReferences); }
    uint32_t DSI_API Release() override { return uint32_t(--gReferences); }
};

CManager gManager;

}  // namespace

extern "C" IDSPManagerUnknown* GetDSPManager(void) {
    gManager.AddRef();
    return &gManager;
}

extern "C" int32_t StandInReferences() {
    return gReferences;
}
