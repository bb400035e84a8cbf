/*
 * Checks the library's open and close counting, its failure paths, the Windows open and close
 * entries and process attach. The fakes are a toolbox that logs resource-file opens and closes and
 * a host engine. CreateNoUIGroup is defined here, so g_plan decides per test what the first open
 * gets: a working group, none, a library error, out of memory, or a group whose Initialize throws.
 * SetUp derives the expected resource path and log texts from the module file name.
 */
#include "PlugInEntry.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "DAEError.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "PlugInModule.h"
#include "ProcessGroupInterface.h"

namespace {

enum class EGroupPlan { kGood, kNone, kLibraryError, kOutOfMemory, kFailsToInitialize };

// SetUp resets these before every test; the counters tell how many groups were built and
// destroyed.
EGroupPlan g_plan = EGroupPlan::kGood;
int g_groupsMade = 0;
int g_groupsDeleted = 0;

class CTestGroup : public CProcessGroupInterface {
public:
    ~CTestGroup() override { ++g_groupsDeleted; }
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return -77; }
    int32_t Initialize() override {
        if (g_plan == EGroupPlan::kFailsToInitialize) throw std::runtime_error("initialise");
        return 0;
    }
};

}  // namespace

CProcessGroupInterface* CreateNoUIGroup() {
    switch (g_plan) {
        case EGroupPlan::kNone:
            return nullptr;
        case EGroupPlan::kLibraryError:
            // The code is wider than 16 bits, so the cut in the open's result shows.
            throw CDAEError(0x12345);
        case EGroupPlan::kOutOfMemory:
            throw std::bad_alloc();
        default:
            break;
    }
    ++g_groupsMade;
    return new CTestGroup;
}

namespace {

class PlugInEntry : public ::testing::Test {
protected:
    void SetUp() override {
        g_plan = EGroupPlan::kGood;
        g_groupsMade = g_groupsDeleted = 0;
#ifndef _WIN32
        // Off Windows the module name is fixed here, so TwoOpensOneGroupUntilTheLastClose can
        // check the exact path.
        SetPlugInModuleFileName("C:\\Plug-Ins\\Mirelle.dpm");
#endif
        char module[256];
        GetPlugInModuleFileName(module, sizeof module);
        // The resource file is named by appending .rsr to the module's file name.
        rsr = std::string(module) + ".rsr";
        opened = "open(" + rsr + ")";
        closed = "close(" + rsr + ")";
    }
    CFakeHostToolbox toolbox;
    std::string rsr, opened, closed;
};

}  // namespace

TEST_F(PlugInEntry, TwoOpensOneGroupUntilTheLastClose) {
    EXPECT_EQ(PlugInOpen(), 0);
    EXPECT_EQ(PlugInOpen(), 0);
    EXPECT_NE(gProcessGroup, nullptr);
    // The second open reuses the first open's group and leaves the file opened only once.
    EXPECT_EQ(g_groupsMade, 1);
    EXPECT_EQ(GetPlugInResourceFilePath(), rsr);
#ifndef _WIN32
    EXPECT_EQ(rsr, "C:\\Plug-Ins\\Mirelle.dpm.rsr");
#endif
    EXPECT_EQ(toolbox.log, opened);
    ASSERT_NE(toolbox.swapCallback, nullptr);
    EXPECT_EQ(PlugInClose(), 0);
    // Only the close that matches the first open deletes the group and closes the file.
    EXPECT_NE(gProcessGroup, nullptr);
    EXPECT_EQ(PlugInClose(), 0);
    EXPECT_EQ(gProcessGroup, nullptr);
    EXPECT_EQ(g_groupsDeleted, 1);
    EXPECT_EQ(toolbox.log, opened + closed);
    // A full close lets the next open run the first-open steps again.
    EXPECT_EQ(PlugInOpen(), 0);
    EXPECT_EQ(g_groupsMade, 2);
    PlugInClose();
}

TEST_F(PlugInEntry, FailedFirstOpen) {
    struct Case {
        EGroupPlan plan;
        int16_t result;
    };
    // Out of memory and a throwing Initialize both answer -7401, not -9006, while a CDAEError of
    // 0x12345 answers its low 16 bits, 0x2345.
    const Case cases[] = {
        {EGroupPlan::kNone, -7003},
        {EGroupPlan::kLibraryError, 0x2345},
        {EGroupPlan::kOutOfMemory, -7401},
        {EGroupPlan::kFailsToInitialize, -7401},
    };
    for (const Case& c : cases) {
        g_plan = c.plan;
        toolbox.log.clear();
        EXPECT_EQ(PlugInOpen(), c.result);
        EXPECT_EQ(gProcessGroup, nullptr);
        // Even a failed first open closes the resource file it opened.
        EXPECT_EQ(toolbox.log, opened + closed);
        // The count stays at 1: a second open answers 0 without retrying.
        g_plan = EGroupPlan::kGood;
        EXPECT_EQ(PlugInOpen(), 0);
        EXPECT_EQ(gProcessGroup, nullptr);
        toolbox.log.clear();
        PlugInClose();
        PlugInClose();
        EXPECT_EQ(toolbox.log, "");
    }
    EXPECT_EQ(g_groupsDeleted, 1);  // the group that failed to initialise
}

TEST_F(PlugInEntry, WinPlugInOpenNeedsTheValue73) {
    EXPECT_EQ(WinPlugInOpen(72), -1);
    EXPECT_FALSE(IsOpenedByHost());
    EXPECT_EQ(gProcessGroup, nullptr);
    g_plan = EGroupPlan::kNone;
    EXPECT_EQ(WinPlugInOpen(73), -7003);  // sign-extended
    // IsOpenedByHost is set once 73 is accepted, even when the open itself fails.
    EXPECT_TRUE(IsOpenedByHost());
    EXPECT_EQ(WinPlugInClose(), 0);
    g_plan = EGroupPlan::kGood;
    EXPECT_EQ(WinPlugInOpen(73), 0);
    EXPECT_NE(gProcessGroup, nullptr);
    EXPECT_EQ(WinPlugInClose(), 0);
    EXPECT_EQ(gProcessGroup, nullptr);
    // Any value other than 73 is refused with -1 and clears IsOpenedByHost again.
    EXPECT_EQ(WinPlugInOpen(0), -1);
    EXPECT_FALSE(IsOpenedByHost());
}

TEST_F(PlugInEntry, CloseWithoutOpenDoesNothing) {
    // A close with no open still lowers the count but touches no file.
    EXPECT_EQ(PlugInClose(), 0);
    EXPECT_EQ(toolbox.log, "");
    EXPECT_EQ(PlugInOpen(), 0);  // brings the count back to 0: not a first open
    EXPECT_EQ(gProcessGroup, nullptr);
    EXPECT_EQ(g_groupsMade, 0);
}

TEST_F(PlugInEntry, AttachHandsTheRoutinesToTheEngine) {
    CFakeHostEngine engine;
    int module = 0;
    EXPECT_TRUE(PlugInProcessAttach(&module));
    EXPECT_EQ(GetPlugInModuleHandle(), &module);
    // With the engine registering the two routines, attach only hands them over and opens nothing.
    EXPECT_EQ(engine.openProc, &PlugInOpen);
    EXPECT_EQ(engine.closeProc, &PlugInClose);
    EXPECT_EQ(gProcessGroup, nullptr);  // the engine opens later
    PlugInProcessDetach();
    EXPECT_EQ(toolbox.log, "");
    // Clearing the handle keeps later tests from seeing this stack address.
    SetPlugInModuleHandle(nullptr);
}

TEST_F(PlugInEntry, AttachWithoutTheEngineOpensAtOnce) {
    CFakeHostEngine engine;
    // An engine that takes no routines makes attach open at once, and detach close.
    engine.registersOpenAndClose = false;
    EXPECT_TRUE(PlugInProcessAttach(nullptr));
    EXPECT_NE(gProcessGroup, nullptr);
    PlugInProcessDetach();
    EXPECT_EQ(gProcessGroup, nullptr);
    EXPECT_EQ(toolbox.log, opened + closed);

    g_plan = EGroupPlan::kNone;
    // A first open that gets no group makes attach answer false.
    EXPECT_FALSE(PlugInProcessAttach(nullptr));  // the load is refused
    PlugInProcessDetach();
}
