// Running out of memory while a process takes over a new control: the control is freed, not
// lost, and the failure reaches the caller.
#include <gtest/gtest.h>

#include "FailingAllocation.h"
#include "FourCharCode.h"
#include "PluginControlDiscrete.h"
#include "Process.h"

namespace {

class CCountedControl : public CPluginControl_Discrete {
public:
    static inline int live = 0;
    CCountedControl() : CPluginControl_Discrete(FourCharCode("ctl1"), "Control", 0, 10, 5, true) {
        ++live;
    }
    ~CCountedControl() override { --live; }
};

class CBareProcess : public CProcess {
public:
    int32_t GetNumInputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetNumOutputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
};

TEST(ProcessOutOfMemoryTest, AControlThatCannotBeListedIsFreed) {
    CBareProcess process;
    auto* control = new CCountedControl;
    ASSERT_EQ(CCountedControl::live, 1);
    failing_allocation::FailAfter(0);  // the list's room for the control
    EXPECT_THROW(process.AddControl(control), std::bad_alloc);
    failing_allocation::Disarm();
    EXPECT_EQ(CCountedControl::live, 0);
    EXPECT_EQ(process.CountControls(), 0);

    process.AddControl(new CCountedControl);
    EXPECT_EQ(process.CountControls(), 1);
}

}  // namespace
