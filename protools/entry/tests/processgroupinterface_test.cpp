/*
 * Tests CProcessGroupInterface's start values, defaults and messages to the host, using fake host
 * toolbox and engine objects that log the calls made to them. Each test builds a group subclass
 * that adds only GetTypeIdentity, so every other behavior checked is the base class's own. The
 * fixture resets the host services and the interface version before and after each test, because a
 * group's construction writes the version and SetHostCallback writes a global callback. Message
 * tests install RecordingCallback, which records each selector and answers g_messageStatus, and
 * then inspect the last block the toolbox kept.
 */
#include "ProcessGroupInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DAEError.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "HostServices.h"
#include "RoutineRunner.h"

namespace {

// The smallest concrete group: its one override lets the class be built, and its -77 is not read
// in these tests.
class CTestGroup : public CProcessGroupInterface {
public:
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return -77; }
};

// A group whose lock counts its depth, as the working group's does.
class CCountingGroup : public CTestGroup {
public:
    // Lock and Unlock return the new depth, and YieldLock's result is checked against that depth.
    int32_t Lock() override { return ++depth; }
    int32_t Unlock() override { return --depth; }
    int32_t depth = 0;
};

// The selectors of the messages the host received; the toolbox keeps the last block's content.
std::vector<int16_t> g_messages;
// The status RecordingCallback returns to the group. SetUp resets it to 0 so that a failure status
// set by one test cannot reach the next.
int16_t g_messageStatus = 0;

// Stands in for the host: it checks that the group passes a handle, records the selector and
// answers the preset status.
int16_t RecordingCallback(int16_t selector, ComponentRecord*, char** handle) {
    EXPECT_NE(handle, nullptr);
    g_messages.push_back(selector);
    return g_messageStatus;
}

// Reads a host-order 32-bit word; memcpy avoids an unaligned or aliasing read. For example, offset
// 8 reads bytes 8 to 11.
uint32_t Read32(const std::vector<unsigned char>& block, size_t offset) {
    uint32_t value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

uint16_t Read16(const std::vector<unsigned char>& block, size_t offset) {
    uint16_t value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

class ProcessGroupInterface : public ::testing::Test {
protected:
    // Clearing both globals here and in TearDown means whatever a group or SetHostCallback stored
    // never outlives one test.
    void SetUp() override {
        ResetHostServices();
        SetInterfaceVersion(0);
        g_messages.clear();
        g_messageStatus = 0;
    }
    void TearDown() override {
        ResetHostServices();
        SetInterfaceVersion(0);
    }
    // Members are built before each test body, so the fakes exist before any group is created.
    CFakeHostToolbox toolbox;
    CFakeHostEngine engine;
};

}  // namespace

// Constructing a group also sets the global interface version to 99.
TEST_F(ProcessGroupInterface, ConstructionSetsTheStartValues) {
    CTestGroup group;
    EXPECT_EQ(GetInterfaceVersion(), 99);
    EXPECT_EQ(group.GetSampleRate(), 44100);
    EXPECT_EQ(group.GetTimeCodeValue1(), 5);
    EXPECT_EQ(group.GetTimeCodeValue2(), 0);
    EXPECT_EQ(group.GetHostData(), nullptr);
    EXPECT_EQ(group.GetHostValue(), 0);
    EXPECT_EQ(group.GetProductID(), 1);
    EXPECT_EQ(group.GetGroupKind(), 0);
}

// The accepted span is -6 to 173 inclusive. Each loop probes both edges and a value one past each
// edge.
TEST_F(ProcessGroupInterface, SupportsSelectorsFromMinus6To173) {
    CTestGroup group;
    for (int16_t selector : {-7, 174, 300})
        EXPECT_FALSE(group.SupportsSelector(selector)) << selector;
    for (int16_t selector : {-6, -1, 0, 105, 173})
        EXPECT_TRUE(group.SupportsSelector(selector)) << selector;
}

// Each setter is read back through its getter. SetHostCallback's callback is found through
// GetHostCallbackProc, and the group's SetInterfaceVersion changes the global version.
TEST_F(ProcessGroupInterface, StoresTheGroupWideValues) {
    CTestGroup group;
    group.SetSampleRate(96000);
    SFicTimeCodeInfo info{12, -3};
    group.SetTimeCodeInfo(&info);
    group.SetHostValue(1, 42);
    int data = 0;
    EXPECT_EQ(group.SetHostData(&data), 0);
    EXPECT_EQ(group.GetSampleRate(), 96000);
    EXPECT_EQ(group.GetTimeCodeValue1(), 12);
    EXPECT_EQ(group.GetTimeCodeValue2(), -3);
    EXPECT_EQ(group.GetHostValue(), 42);
    EXPECT_EQ(group.GetHostData(), &data);
    EXPECT_EQ(group.SetHostCallback(&RecordingCallback), 0);
    EXPECT_EQ(GetHostCallbackProc(), &RecordingCallback);
    group.SetInterfaceVersion(100);
    EXPECT_EQ(GetInterfaceVersion(), 100);
}

// The name is length-prefixed, with the count in text[0]. A limit of 3 keeps "Oth" and a limit of
// 31 keeps all five letters.
TEST_F(ProcessGroupInterface, ManufacturerNameIsOtherCutToLength) {
    CTestGroup group;
    char text[32];
    group.GetManufacturerName(31, text);
    EXPECT_EQ(std::string(text + 1, size_t(text[0])), "Other");
    group.GetManufacturerName(3, text);
    EXPECT_EQ(std::string(text + 1, size_t(text[0])), "Oth");
}

TEST_F(ProcessGroupInterface, Defaults) {
    CTestGroup group;
    // The outputs start at 7 so that a routine that leaves an output alone can be told apart from
    // one that writes 0.
    int32_t l = 7, l2 = 7;
    int16_t s = 7;
    unsigned char b = 7;
    uint32_t u = 7;
    char text[8] = "xyz";
    EXPECT_EQ(group.IsOutputAvailable(1, 1, 1, &b), 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(group.IsInputConnected(1, 1, 1, &b), 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(group.IsControlContinuous(1, 1, 1, &l), 0);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(group.GetControlValue(1, 1, 1, &l), 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(group.GetNumProcessTypes(&s), 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(group.GetControlName(1, 1, 1, text), 0);
    EXPECT_STREQ(text, "");
    SFicPlugInStemFormats formats{{1, 2, 3}};
    // GetTypeStemFormats fails with -7110 but still fills the formats with -100. The test checks
    // the first and third entries.
    EXPECT_EQ(group.GetTypeStemFormats(1, 0, &formats), -7110);
    EXPECT_EQ(formats.fFormat[0], -100);
    EXPECT_EQ(formats.fFormat[2], -100);
    EXPECT_EQ(group.CompareActiveChunk(1, 1, nullptr, &b), -9007);
    EXPECT_EQ(group.GroupHook37(0, 0, 0, 0, 0, 0), -7102);
    EXPECT_EQ(group.ResolvePlugInSpec(nullptr, 2, 2), -7055);
    EXPECT_EQ(group.MatchPlugInSpec(nullptr, 0, 0, 0, 0, 0), -7055);
    EXPECT_EQ(group.GetControlValueInfo(1, 1, 0, 0, 0, &l), -7304);
    // Each listed routine is called once while the list is built, and each must answer -7000.
    for (int32_t status : {group.RenderAudio(1, 1, &l), group.MarkProcessTypesAvailable(1),
                           group.GetStringForKey(1, 1, 2, &b), group.GetNumStems(1, 1, &l),
                           group.Routine166(1, 0, text, &l), group.Routine173(1, 1),
                           group.GetDSPCodeInfo(nullptr, 1, nullptr)})
        EXPECT_EQ(status, -7000);
    // With a nonzero third argument, Routine136 sets l to 1 and u to 27. With 0 it sets l to 0 and
    // leaves u at its prior 7.
    EXPECT_EQ(group.Routine136(21, &l, 5, &u), 0);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(u, 27u);
    u = 7;
    EXPECT_EQ(group.Routine136(21, &l, 0, &u), 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(u, 7u);
    // A single sum checks both outputs after the call.
    EXPECT_EQ(group.GetProcessHostLongs(&l, &l2, 1, 1, 0), 0);
    EXPECT_EQ(l + l2, 0);
    EXPECT_EQ(group.Routine73(1, 1, 0), nullptr);
}

// Without a callback, each message answers -7175 before any block is made, so the toolbox log
// stays empty; HostCallback17 still zeroes its first output. With a callback but no handles
// available, the answer is -7176 and the host receives nothing.
TEST_F(ProcessGroupInterface, HostMessagesNeedACallback) {
    CTestGroup group;
    int32_t first = 5, second = 5;
    EXPECT_EQ(group.HostCallback11(1, 2), -7175);
    EXPECT_EQ(group.HostCallback17(&first, &second, 1, 2, 3, 4), -7175);
    EXPECT_EQ(group.HostCallback15(1, nullptr), -7175);
    EXPECT_EQ(toolbox.log, "");
    EXPECT_EQ(first, 0);
    group.SetHostCallback(&RecordingCallback);
    toolbox.handlesAvailable = false;
    EXPECT_EQ(group.HostCallback14(1, 2), -7176);
    EXPECT_TRUE(g_messages.empty());
}

// Each message travels in a block that is made, locked, unlocked and disposed of. The callback's
// status becomes the message's result, as -33 shows.
TEST_F(ProcessGroupInterface, HostMessageBlocks) {
    CTestGroup group;
    group.SetHostCallback(&RecordingCallback);
    int data = 0;
    group.SetHostData(&data);
    // The low 32 bits of the host data pointer, which is the last word of HostCallback11's block.
    const uint32_t dataWord = uint32_t(uintptr_t(&data));

    g_messageStatus = -33;
    EXPECT_EQ(group.HostCallback11(7, -8), -33);
    EXPECT_EQ(toolbox.log, "new(12)lockunlockdispose");
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], 11);
    ASSERT_EQ(toolbox.lastBlock.size(), 12u);
    EXPECT_EQ(Read32(toolbox.lastBlock, 0), 7u);
    EXPECT_EQ(Read32(toolbox.lastBlock, 4), uint32_t(-8));
    EXPECT_EQ(Read32(toolbox.lastBlock, 8), dataWord);
    g_messageStatus = 0;

    // Each case gives the sender, the selector the host must see, the block size and the leading
    // 32-bit words. A null pointer argument shows up as a 0 word, and unused trailing words are 0.
    struct Case {
        int32_t (*send)(CTestGroup&);
        int16_t selector;
        int32_t size;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {[](CTestGroup& g) { return g.HostCallback12(1, 2, 3, nullptr); }, 12, 16, {1, 2, 3, 0}},
        {[](CTestGroup& g) { return g.HostCallback14(4, 5); }, 14, 16, {4, 5, 0, 0}},
        {[](CTestGroup& g) { return g.HostCallback15(6, nullptr); }, 15, 8, {6, 0}},
        {[](CTestGroup& g) { return g.HostCallback19(7, 8, 9); }, 19, 16, {7, 8, 9, 0}},
        {[](CTestGroup& g) { return g.HostCallback20(10, 11); }, 20, 16, {10, 11, 0, 0}},
    };
    for (const Case& c : cases) {
        g_messages.clear();
        toolbox.log.clear();
        EXPECT_EQ(c.send(group), 0);
        EXPECT_EQ(toolbox.log, "new(" + std::to_string(c.size) + ")lockunlockdispose");
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], c.selector);
        ASSERT_EQ(toolbox.lastBlock.size(), size_t(c.size));
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(Read32(toolbox.lastBlock, 4 * i), c.words[i]) << c.selector << " word " << i;
    }
}

// Selector 17 is sent when the engine reports fast hardware and 10 otherwise; the 20-byte block is
// marked not purgeable. Words 0 and 4 hold the two output pointers. The 16-bit fields at 12 to 18
// carry the last four arguments reversed (4, 3, 2, 1) in the fast case and are 0 otherwise. Both
// outputs are zeroed.
TEST_F(ProcessGroupInterface, HostCallback17ChoosesItsSelectorByTheEngine) {
    CTestGroup group;
    group.SetHostCallback(&RecordingCallback);
    int32_t first = 9, second = 9;
    for (bool fast : {false, true}) {
        engine.hasFastHardware = fast;
        g_messages.clear();
        toolbox.log.clear();
        EXPECT_EQ(group.HostCallback17(&first, &second, 1, 2, 3, 4), 0);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(toolbox.log, "new(20)nopurgelockunlockdispose");
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], fast ? 17 : 10);
        const std::vector<unsigned char>& block = toolbox.lastBlock;
        EXPECT_EQ(Read32(block, 0), uint32_t(uintptr_t(&first)));
        EXPECT_EQ(Read32(block, 4), uint32_t(uintptr_t(&second)));
        EXPECT_EQ(Read16(block, 12), fast ? 4 : 0);
        EXPECT_EQ(Read16(block, 14), fast ? 3 : 0);
        EXPECT_EQ(Read16(block, 16), fast ? 2 : 0);
        EXPECT_EQ(Read16(block, 18), fast ? 1 : 0);
    }
}

// YieldLock unlocks down to depth 0 around the toolbox wait, then relocks to the former depth and
// returns it. A group at depth 0 returns 0.
TEST_F(ProcessGroupInterface, YieldLockReleasesCompletelyAndRestoresTheDepth) {
    CCountingGroup group;
    group.depth = 3;
    int32_t depthWhileWaiting = -1;
    // The wait hook captures the depth the group has while it waits.
    toolbox.onWait = [&] { depthWhileWaiting = group.depth; };
    EXPECT_EQ(group.YieldLock(), 3);
    EXPECT_EQ(depthWhileWaiting, 0);
    EXPECT_EQ(group.depth, 3);
    EXPECT_EQ(toolbox.log, "wait");

    CCountingGroup idle;
    EXPECT_EQ(idle.YieldLock(), 0);
    EXPECT_EQ(idle.depth, 0);
}

// The free GroupGetDSPCodeInfo answers -7026 while gProcessGroup is null, and otherwise gets the
// group's default of -7000. The global is cleared afterwards.
TEST_F(ProcessGroupInterface, DSPCodeInfoNeedsTheGroup) {
    ASSERT_EQ(gProcessGroup, nullptr);
    EXPECT_EQ(GroupGetDSPCodeInfo(nullptr, 1, nullptr), -7026);
    CTestGroup group;
    gProcessGroup = &group;
    EXPECT_EQ(GroupGetDSPCodeInfo(nullptr, 1, nullptr), -7000);
    gProcessGroup = nullptr;
}
