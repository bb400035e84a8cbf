// Running out of memory while a type lists a new process: the process is freed, not lost, and the
// failure reaches the caller.
#include <gtest/gtest.h>

#include "DSPProcessType.h"
#include "FailingAllocation.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "PlugInEntry.h"

namespace {

// A DSP type whose process list has no room once the process is made.
class CCrowdedType : public CDSPProcessType {
public:
    int32_t GetTypeID(uint32_t* id) override {
        *id = FourCharCode("tdpl");
        return kDAENoErr;
    }
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = 1;
        return kDAENoErr;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = 1;
        return kDAENoErr;
    }
    IProcessInstance* NewProcess() override {
        auto* process = new CTestProcess;
        if (crowded) failing_allocation::FailAfter(0);
        return process;
    }
    bool crowded = false;
};

TEST(ProcessTypeOutOfMemoryTest, AProcessThatCannotBeListedIsFreed) {
    CFakeHostToolbox toolbox;
    SetOpenedByHost(true);
    CCrowdedType type;
    const int liveBefore = CTestProcess::live;
    int32_t inst = 0;
    type.crowded = true;
    EXPECT_THROW(type.CreateProcess(&inst), std::bad_alloc);
    failing_allocation::Disarm();
    EXPECT_EQ(CTestProcess::live, liveBefore);
    EXPECT_EQ(type.GetProcessCount(), 0);

    type.crowded = false;
    EXPECT_EQ(type.CreateProcess(&inst), 0);
    EXPECT_EQ(type.GetProcessCount(), 1);
    type.DeleteAllProcesses();
    EXPECT_EQ(CTestProcess::live, liveBefore);
    SetOpenedByHost(false);
}

}  // namespace
