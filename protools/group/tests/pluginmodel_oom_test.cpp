// Running out of memory while a plug-in grows its inputs or outputs: the count answers -9013 and
// stays as it was, and no port is left behind.
#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "HostServices.h"
#include "PlugInGroupModel.h"
#include "PlugInModel.h"

namespace {

// A plug-in whose counts may change; the allocation of the port at failIndex (or of its list
// entry, once the port is made) fails.
class CCrowdedPlugIn : public CPlugIn {
public:
    using CPlugIn::CPlugIn;
    bool CanChangeInputCount() override { return true; }
    bool CanChangeOutputCount() override { return true; }
    CPlugInPort* NewInput(int32_t index) override { return Make(index, true); }
    CPlugInPort* NewOutput(int32_t index) override { return Make(index, false); }

    int32_t failIndex = 0;
    bool failListing = false;

private:
    CPlugInPort* Make(int32_t index, bool input) {
        if (index == failIndex && !failListing) failing_allocation::FailAfter(0);
        CPlugInPort* port = input ? CPlugIn::NewInput(index) : CPlugIn::NewOutput(index);
        if (index == failIndex && failListing) failing_allocation::FailAfter(0);
        return port;
    }
};

TEST(PlugInModelOutOfMemoryTest, APortThatCannotBeMadeLeavesTheCountAlone) {
    ResetHostServices();
    CPlugInGroup group(7);
    auto* type = new CPlugInType(&group);
    group.AddType(type);
    for (bool inputs : {true, false})
        for (bool listing : {false, true}) {
            CCrowdedPlugIn plugIn(type);
            auto setCount = [&](int32_t count) {
                return inputs ? plugIn.SetInputCount(count) : plugIn.SetOutputCount(count);
            };
            auto count = [&] { return inputs ? plugIn.GetInputCount() : plugIn.GetOutputCount(); };
            ASSERT_EQ(setCount(1), 0);
            const long live = failing_allocation::Live();
            plugIn.failIndex = 3;
            plugIn.failListing = listing;
            EXPECT_EQ(setCount(4), kPlugInMissingObject) << inputs << listing;
            failing_allocation::Disarm();
            EXPECT_EQ(count(), 1) << inputs << listing;
            EXPECT_EQ(failing_allocation::Live(), live) << inputs << listing;

            plugIn.failIndex = 0;
            EXPECT_EQ(setCount(4), 0);
            EXPECT_EQ(count(), 4);
        }
}

}  // namespace
