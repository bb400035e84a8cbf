#include <gtest/gtest.h>

#include <cstring>

#include "DSPManagerInterface.h"
#include "FakeDsi.h"

namespace {

// A manager that offers its interface (itself) once offering is switched on.
class FakeManager : public IDSPManagerUnknown {
public:
    int32_t DSI_API QueryInterface(const DsiGuid& id, void** object) override {
        ++queries;
        const uint8_t expected[8] = {0x81, 0x7A, 0x01, 0x60, 0x08, 0x9A, 0x89, 0x16};
        const bool known = id.data1 == 0x27B87CA0 && id.data2 == 0x2294 && id.data3 == 0x11D2 &&
                           std::memcmp(id.data4, expected, 8) == 0;
        if (!offers || !known) {
            *object = nullptr;
            return int32_t(0x80004002);  // no such interface
        }
        *object = this;
        ++references;
        return 0;
    }
    uint32_t DSI_API AddRef() override { return uint32_t(++references); }
    uint32_t DSI_API Release() override { return uint32_t(--references); }

    bool offers = false;
    int queries = 0;
    int references = 1;  // the host's own
};

// The cache lives for the process: the cases run in this order in one test.
TEST(DSPManagerInterface, RefusedUntilOfferedThenCachedWithoutAReference) {
    ResetFakeDsi();
    EXPECT_EQ(GetDSPManagerInterface(), nullptr);  // no manager at all
    EXPECT_EQ(FakeDsi().managerCalls, 1);

    FakeManager manager;
    FakeDsi().manager = &manager;
    EXPECT_EQ(GetDSPManagerInterface(), nullptr);
    EXPECT_EQ(GetDSPManagerInterface(), nullptr);
    EXPECT_EQ(manager.queries, 2);  // each call asks again
    EXPECT_EQ(manager.references, 1);

    manager.offers = true;
    EXPECT_EQ(GetDSPManagerInterface(), &manager);
    EXPECT_EQ(GetDSPManagerInterface(), &manager);
    EXPECT_EQ(manager.queries, 3);
    EXPECT_EQ(FakeDsi().managerCalls, 4);
    EXPECT_EQ(manager.references, 1);  // the query's reference and GetDSPManager's are returned
}

}  // namespace
