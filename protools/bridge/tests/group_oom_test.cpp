// Running out of memory while a pack group builds its effect types: whichever allocation fails,
// the group frees everything it made once it goes, the types included.
#include <gtest/gtest.h>

#include "CPlugInView.h"
#include "FailingAllocation.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "HostServices.h"
#include "NoUIGroup.h"
#include "NoUIProcess.h"
#include "PackDescriptor.h"
#include "PlugInEntry.h"

namespace {

TEST(NoUIGroupOutOfMemoryTest, EveryFailedAllocationLeavesNothingBehind) {
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    ResetHostServices();
    ResetFakeDsi();
    SetOpenedByHost(true);
    SetPlugInViewsDisabled(true);
    PackDescriptor pack = GetPackDescriptor(Pack::Mirelle);
    for (auto& entry : pack.effectFactories) entry = nullptr;
    pack.effectFactories[0] = &CreateDelayProcess;
    pack.effectFactories[1] = &CreateSlapProcess;
    {
        CNoUIGroup warm(pack);  // what lives for the whole program is made here
        ASSERT_EQ(warm.Initialize(), 0);
    }
    bool completed = false;
    for (long failing = 0; failing < 20000 && !completed; ++failing) {
        const long before = failing_allocation::Live();
        {
            CNoUIGroup group(pack);
            failing_allocation::FailAfter(failing);
            try {
                group.Initialize();
                completed = failing_allocation::Pending();
            } catch (...) {
            }
            failing_allocation::Disarm();
        }
        ASSERT_EQ(failing_allocation::Live(), before) << "allocation " << failing << " failed";
    }
    EXPECT_TRUE(completed);
    SetOpenedByHost(false);
    SetPlugInViewsDisabled(false);
}

}  // namespace
