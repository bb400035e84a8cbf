/*
 * Checks how DSI.dll entry points are bound through a fake module loader. A missing library or
 * handler export refuses the binding, bound entries forward to the fake, unbound ones answer -1,
 * and unbinding releases the library. Binding also decides, once and for good, whether records are
 * read through accessors. A derived fixture drops the two host port exports to test the fallbacks
 * built from lower-level calls.
 */
#include <gtest/gtest.h>

#include "DAEError.h"
#include "DSIBinding.h"
#include "DsiWorld.h"

namespace {

class DsiBinding : public ::testing::Test {
protected:
    void SetUp() override {
        SetDsiModuleLoader(&loader);
        SetUseDSIAccessorsForTesting(false);
    }
    void TearDown() override {
        UnbindDSIFunctions();
        SetDsiModuleLoader(nullptr);
        SetUseDSIAccessorsForTesting(false);
    }

    DsiWorld world;
    FakeDsiModuleLoader loader;
    // Members are built in declaration order, so the world exists before this DSP on a type 21
    // card is added to it.
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
};

TEST_F(DsiBinding, MissingLibraryLeavesEveryFunctionAnsweringMinusOne) {
    loader.loadFails = true;
    // A failed load gives the nil-pointer error and never starts the driver.
    EXPECT_EQ(BindDSIFunctions(), kDAEErrNilPointer);
    DsiBoolean flag = 0;
    DsiShellRecord* shell = nullptr;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), -1);
    EXPECT_EQ(DsiCreateShell(&shell), -1);
    EXPECT_EQ(DsiDoHostCommandOnEmptyHostPort(dsp, 5, kDsiWordTimeout), -1);
    EXPECT_FALSE(UseDSIAccessors());
    EXPECT_EQ(FakeDsi().initCalls, 0);
}

TEST_F(DsiBinding, LibraryWithoutHandlerExportIsRefusedAndAccessorModeStaysOff) {
    // Without the handler export the library is refused, yet it was loaded and is released once on
    // unbind.
    loader.missing = {"_DsiSetShellHostCodeHandler@8"};
    EXPECT_EQ(BindDSIFunctions(), kDAEErrNilPointer);
    DsiBoolean flag = 0;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), -1);
    EXPECT_FALSE(UseDSIAccessors());
    UnbindDSIFunctions();
    EXPECT_EQ(loader.releases, 1);
}

TEST_F(DsiBinding, NoProcessCardTurnsAccessorModeOn) {
    // With no type 18 card in the world, binding turns accessor mode on.
    EXPECT_EQ(BindDSIFunctions(), 0);
    EXPECT_TRUE(UseDSIAccessors());
    EXPECT_EQ(FakeDsi().initCalls, 1);
}

TEST_F(DsiBinding, ProcessCardKeepsRecordsReadDirectly) {
    world.AddCard(18);
    EXPECT_EQ(BindDSIFunctions(), 0);
    EXPECT_FALSE(UseDSIAccessors());
}

TEST_F(DsiBinding, AccessorModeOnceSetStaysSet) {
    // Adding a process card after an earlier bind does not turn accessor mode back off.
    EXPECT_EQ(BindDSIFunctions(), 0);
    UnbindDSIFunctions();
    world.AddCard(18);
    EXPECT_EQ(BindDSIFunctions(), 0);
    EXPECT_TRUE(UseDSIAccessors());
}

TEST_F(DsiBinding, BoundFunctionsForwardAndMissingOnesAnswerMinusOne) {
    loader.missing = {"_DsiIsPresto@8", "_DsiGetNumDSPsOnCard@8"};
    dsp->coreType = 1 << 9;
    ASSERT_EQ(BindDSIFunctions(), 0);
    DsiBoolean flag = 0;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), 0);
    EXPECT_EQ(flag, 1);
    flag = 7;
    // An unbound entry answers -1 without touching its output, so the flag keeps 7.
    EXPECT_EQ(DsiIsPresto(dsp, &flag), -1);
    EXPECT_EQ(flag, 7);
    int32_t count = 0;
    EXPECT_EQ(DsiGetNumDSPsOnCard(dsp->card, &count), -1);
    int32_t cardType = 0;
    EXPECT_EQ(DsiGetCardTypeFromDSP(dsp, &cardType), 0);
    EXPECT_EQ(cardType, 21);
}

TEST_F(DsiBinding, UnbindReleasesTheLibraryAndForgetsTheEntries) {
    ASSERT_EQ(BindDSIFunctions(), 0);
    UnbindDSIFunctions();
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.releases, 1);
    int32_t cardType = 0;
    // After unbinding, even entries that were bound answer -1.
    EXPECT_EQ(DsiGetCardTypeFromDSP(dsp, &cardType), -1);
}

TEST_F(DsiBinding, BoundHostPortEntriesAreCalledDirectly) {
    ASSERT_EQ(BindDSIFunctions(), 0);
    int32_t replies[1] = {};
    const int32_t arguments[] = {4, 5};
    FakeDsi().replies = {99};
    EXPECT_EQ(DsiDoHostCommandOnEmptyHostPort(dsp, 9, 77), 0);
    EXPECT_EQ(DsiDoHostCommandWithDataList(dsp, 9, 1, 1, replies, 2, arguments), 0);
    EXPECT_EQ(replies[0], 99);
    // Bound host port entries reach the library once each, with no fallback steps between them.
    EXPECT_EQ(FakeDsi().calls,
              (std::vector<std::string>{"DsiDoHostCommandOnEmptyHostPort 9 77",
                                        "DsiDoHostCommandWithDataList 9 1 1 : 4 5"}));
}

class DsiFallbacks : public DsiBinding {
protected:
    void SetUp() override {
        DsiBinding::SetUp();
        // Dropping these two exports makes the binding supply its own host port commands.
        loader.missing = {"_DsiDoHostCommandOnEmptyHostPort@12",
                          "_DsiDoHostCommandWithDataList@28"};
        ASSERT_EQ(BindDSIFunctions(), 0);
    }
};

TEST_F(DsiFallbacks, CommandOnEmptyPortWaitsForHostBit2First) {
    EXPECT_EQ(DsiDoHostCommandOnEmptyHostPort(dsp, 9, 77), 0);
    // The fallback waits on host bit 2 with the caller's timeout of 77 before the command is
    // issued.
    EXPECT_EQ(FakeDsi().calls,
              (std::vector<std::string>{"DsiWaitHostBit 2 1 77", "DsiDoHostCommand 9 77"}));
}

TEST_F(DsiFallbacks, FailedWaitEndsTheCommandOnEmptyPort) {
    FakeDsi().results["DsiWaitHostBit"] = -5;
    EXPECT_EQ(DsiDoHostCommandOnEmptyHostPort(dsp, 9, 77), -5);
    // A failed wait returns its status, and the command is never issued.
    EXPECT_EQ(FakeDsi().calls, (std::vector<std::string>{"DsiWaitHostBit 2 1 77"}));
}

TEST_F(DsiFallbacks, DataListSendsArgumentsAroundTheCommandThenReadsReplies) {
    const int32_t arguments[] = {4, 5};
    struct Case {
        // The before flag decides whether the arguments go ahead of the wait and command or after
        // them; the replies are read last in both cases.
        DsiBoolean before;
        std::vector<std::string> calls;
    } cases[] = {
        {1,
         {"DsiSendLo24of32 4 1000000000", "DsiSendLo24of32 5 1000000000",
          "DsiWaitHostBit 2 1 1000000000", "DsiDoHostCommand 9 1000000000",
          "DsiGetLo24ofS32 1000000000", "DsiGetLo24ofS32 1000000000"}},
        {0,
         {"DsiWaitHostBit 2 1 1000000000", "DsiDoHostCommand 9 1000000000",
          "DsiSendLo24of32 4 1000000000", "DsiSendLo24of32 5 1000000000",
          "DsiGetLo24ofS32 1000000000", "DsiGetLo24ofS32 1000000000"}},
    };
    for (const Case& c : cases) {
        FakeDsi().calls.clear();
        FakeDsi().replies = {11, 12};
        int32_t replies[2] = {};
        EXPECT_EQ(DsiDoHostCommandWithDataList(dsp, 9, c.before, 2, replies, 2, arguments), 0);
        EXPECT_EQ(FakeDsi().calls, c.calls);
        EXPECT_EQ(replies[0], 11);
        EXPECT_EQ(replies[1], 12);
    }
}

TEST_F(DsiFallbacks, FirstFailingStepEndsTheDataList) {
    const int32_t arguments[] = {4, 5};
    FakeDsi().results["DsiSendLo24of32"] = -3;
    int32_t replies[1] = {};
    // The first failed send stops the list: the second argument, the wait and the command are all
    // skipped.
    EXPECT_EQ(DsiDoHostCommandWithDataList(dsp, 9, 1, 1, replies, 2, arguments), -3);
    EXPECT_EQ(FakeDsi().calls, (std::vector<std::string>{"DsiSendLo24of32 4 1000000000"}));
}

TEST_F(DsiBinding, WaitHostFlagMapsMasksToHostBits) {
    ASSERT_EQ(BindDSIFunctions(), 0);
    // Each single-bit mask maps to one host bit: 1, 2 and 4 to bits 2, 1 and 0, and 8, 16 and 32
    // to bits 7, 8 and 9.
    const struct {
        int32_t mask;
        const char* call;
    } cases[] = {{1, "DsiWaitHostBit 2 1 1000000000"},  {2, "DsiWaitHostBit 1 1 1000000000"},
                 {4, "DsiWaitHostBit 0 1 1000000000"},  {8, "DsiWaitHostBit 7 1 1000000000"},
                 {16, "DsiWaitHostBit 8 1 1000000000"}, {32, "DsiWaitHostBit 9 1 1000000000"}};
    for (const auto& c : cases) {
        FakeDsi().calls.clear();
        EXPECT_EQ(DsiWaitHostFlag(dsp, c.mask), 0);
        EXPECT_EQ(FakeDsi().calls, std::vector<std::string>{c.call});
    }
    FakeDsi().calls.clear();
    // A mask with two bits set is refused with -1 before any call is made.
    EXPECT_EQ(DsiWaitHostFlag(dsp, 3), -1);
    EXPECT_TRUE(FakeDsi().calls.empty());
}

}  // namespace
