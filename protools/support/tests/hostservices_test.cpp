/*
 * Drives the host service lookups against a fake engine, resetting the cached state before and
 * after each test. The tests fix when the engine is asked again, which operation codes reach the
 * service, and how SpinDelay treats a clock that crosses the 32-bit boundary.
 */
#include "HostServices.h"

#include <gtest/gtest.h>

#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"

namespace {

class HostServices : public ::testing::Test {
protected:
    void SetUp() override { ResetHostServices(); }
    void TearDown() override { ResetHostServices(); }
    CFakeHostEngine engine;
};

}  // namespace

TEST_F(HostServices, PISIIsAskedUntilTheEngineAnswers) {
    engine.hasPISI = false;
    EXPECT_EQ(GetPISIInterface(), nullptr);
    engine.hasPISI = true;
    EXPECT_EQ(GetPISIInterface(), &engine.pisi);
    EXPECT_EQ(GetPISIInterface(), &engine.pisi);
    // Asked twice: the failed first lookup and the second; the cached answer serves the third.
    EXPECT_EQ(engine.gestaltCalls, 2);
}

TEST_F(HostServices, ServiceObjectNeedsTheCallback) {
    EXPECT_EQ(GetPlugInService(), nullptr);
    // With no callback procedure there is no service, and registering answers 0.
    EXPECT_EQ(RegisterObject(this, kObjectKindGroup), 0);
    SetHostCallbackProc(&CFakeHostEngine::ComponentCallback);
    EXPECT_EQ(GetPlugInService(), &engine.service);
    EXPECT_EQ(GetPlugInService(), &engine.service);
    EXPECT_EQ(engine.callbackCalls, 1);

    uint32_t block[2] = {1, 2};
    RegisterObject(this, kObjectKindControl);
    UnregisterObject(this);
    DescribeObject(this, block);
    ASSERT_EQ(engine.service.calls.size(), 3u);
    EXPECT_EQ(engine.service.calls[0].operation, 0);
    // Operations 0, 1 and 2 arrive in call order: register, unregister, describe; kind 6 comes
    // from kObjectKindControl.
    EXPECT_EQ(engine.service.calls[0].kind, 6);
    EXPECT_EQ(engine.service.calls[1].operation, 1);
    EXPECT_EQ(engine.service.calls[2].operation, 2);
    EXPECT_EQ(engine.service.calls[2].block, block);
}

TEST_F(HostServices, ARefusalIsNotAskedAgain) {
    for (bool delivers : {true, false}) {
        ResetHostServices();
        engine.callbackCalls = 0;
        // Both kinds of refusal: status -1 with a service delivered, and status 0 with none.
        engine.callbackStatus = delivers ? -1 : 0;
        engine.callbackDelivers = delivers;
        SetHostCallbackProc(&CFakeHostEngine::ComponentCallback);
        EXPECT_EQ(GetPlugInService(), nullptr);
        engine.callbackStatus = 0;
        engine.callbackDelivers = true;
        EXPECT_EQ(GetPlugInService(), nullptr);
        EXPECT_EQ(UnregisterObject(this), 0);
        // The refusal is cached, so the engine is not asked again even though it would now
        // deliver.
        EXPECT_EQ(engine.callbackCalls, 1);
    }
    EXPECT_TRUE(engine.service.calls.empty());
}

TEST(SpinDelay, WaitsOnTheWholeClockAcrossTheLowHalf) {
    CFakeHostToolbox toolbox;
    toolbox.clock = 0xFFFFFFF0u;
    toolbox.clockStep = 4;
    SpinDelay(0x20);
    // Start at 0xFFFFFFF0, target 0x1_0000_0010: readings every 4 until at or past it.
    EXPECT_EQ(toolbox.clockReads, 1 + 8);
    EXPECT_GE(toolbox.clock, 0x100000010ull);
}
