/*
 * Tests the senders that pack a few 32-bit fields into a fresh host block, hand it to a host
 * callback with a selector and a null component, and then dispose of it. The callbacks below copy
 * what they receive into file-level globals. Through gHost they size the block with the fixture's
 * FakeDSPHost, whose log records each handle operation. The last test has no such host, so its
 * block comes from the installed CFakeHostToolbox instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DAEError.h"
#include "DsiWorld.h"
#include "FakeDSPHost.h"
#include "FakeHostToolbox.h"
#include "HostCallbackSenders.h"

namespace {

struct Received {
    int16_t selector = 0;
    // Starts as a non-null sentinel, so a sender that passes a null component shows up as a
    // change.
    ComponentRecord* component = reinterpret_cast<ComponentRecord*>(1);
    std::vector<int32_t> fields;
};
Received gReceived;
int16_t gStatus = 0;
int32_t gAnswer = 0;
FakeDSPHost* gHost = nullptr;

int16_t RecordingCallback(int16_t selector, ComponentRecord* component, HostHandle block) {
    gReceived.selector = selector;
    gReceived.component = component;
    const int32_t size = gHost->GetHandleSize(block);
    // Sizes the copy from the block itself, so padding words left at zero are seen too: selector
    // 19 gives 16 bytes for its three values.
    gReceived.fields.assign(size_t(size) / 4, 0);
    std::memcpy(gReceived.fields.data(), *block, gReceived.fields.size() * 4);
    return gStatus;
}

// Selector 15: writes the answer through the address in the block.
int16_t AnsweringCallback(int16_t selector, ComponentRecord* component, HostHandle block) {
    RecordingCallback(selector, component, block);
    int32_t* result = nullptr;
    // The pointer to the answer sits in the block at byte 4, just after the first field, and it is
    // written only when the callback reports success.
    std::memcpy(&result, *block + 4, sizeof result);
    if (gStatus == 0) *result = gAnswer;
    return gStatus;
}

class HostCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        gHost = &host;
        gStatus = 0;
        gReceived = Received();
    }
    FakeDSPHost host;
};

TEST_F(HostCallbacks, SendersFillTheirBlocks) {
    const struct {
        int16_t (*send)();
        int16_t selector;
        std::vector<int32_t> fields;
    } cases[] = {
        {[] { return SendHostCallback13(RecordingCallback, 1, -2, 3); }, 13, {1, -2, 3}},
        {[] { return SendHostCallback19(RecordingCallback, 4, 5, 6); }, 19, {4, 5, 6, 0}},
        {[] { return SendHostCallback20(RecordingCallback, 7, 8); }, 20, {7, 8, 0, 0}},
    };
    for (const auto& c : cases) {
        host.log.clear();
        // A non-zero status checks that each sender returns the callback's status unchanged.
        gStatus = -33;
        EXPECT_EQ(c.send(), -33);
        EXPECT_EQ(gReceived.selector, c.selector);
        EXPECT_EQ(gReceived.component, nullptr);
        EXPECT_EQ(gReceived.fields, c.fields);
        EXPECT_EQ(host.log,
                  (std::vector<std::string>{"NewHandle " + std::to_string(c.fields.size() * 4),
                                            "HLock", "HUnlock", "DisposeHandle"}));
    }
    EXPECT_EQ(host.liveHandles, 0);
}

TEST_F(HostCallbacks, NoCallbackAllocatesNothing) {
    int32_t answer = 0;
    EXPECT_EQ(SendHostCallback13(nullptr, 1, 2, 3), kDAEErrNoHostCallback);
    EXPECT_EQ(SendHostCallback15(nullptr, 1, &answer), kDAEErrNoHostCallback);
    EXPECT_EQ(SendHostCallback19(nullptr, 1, 2, 3), kDAEErrNoHostCallback);
    EXPECT_EQ(SendHostCallback20(nullptr, 1, 2), kDAEErrNoHostCallback);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(HostCallbacks, RefusedBlockGivesMinus7176) {
    host.refuseHandles = true;
    // The block is refused before any callback runs, so the selector keeps its reset value of 0.
    EXPECT_EQ(SendHostCallback19(RecordingCallback, 1, 2, 3), kDAEErrNoCallbackBlock);
    EXPECT_EQ(gReceived.selector, 0);
}

TEST_F(HostCallbacks, Selector15BlockIsNotPurgeable) {
    int32_t answer = 0;
    gAnswer = 1234;
    EXPECT_EQ(SendHostCallback15(AnsweringCallback, 9, &answer), 0);
    EXPECT_EQ(answer, 1234);
    EXPECT_EQ(gReceived.selector, 15);
    EXPECT_EQ(gReceived.fields[0], 9);
    // Selector 15's block gets HNoPurge as its second handle operation, which the other senders'
    // logs lack.
    EXPECT_EQ(host.log[1], "HNoPurge");
    EXPECT_EQ(host.liveHandles, 0);
}

TEST_F(HostCallbacks, QueryHostCallback15SendsTheDriverType) {
    DsiWorld world;
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
    gAnswer = 555;
    EXPECT_EQ(QueryHostCallback15(AnsweringCallback, dsp), 555);
    // The first field carries the driver type the query derives from the DSP; for this card the
    // expected value is 0xEE90.
    EXPECT_EQ(gReceived.fields[0], 0xEE90);

    gStatus = -7777;
    try {
        QueryHostCallback15(AnsweringCallback, dsp);
        FAIL() << "no exception";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7777);
    }
}

}  // namespace

namespace {

// Touches nothing but the selector. gHost still points at a fixture's host that has been
// destroyed, so a callback that sized the block through it would read freed memory.
int16_t SelectorOnlyCallback(int16_t selector, ComponentRecord*, HostHandle) {
    gReceived.selector = selector;
    return 0;
}

// Without a host of the tests' own, the blocks come from the library's installed toolbox.
TEST(HostCallbacksThroughToolbox, BlocksComeFromTheInstalledToolbox) {
    CFakeHostToolbox toolbox;
    EXPECT_EQ(SendHostCallback20(SelectorOnlyCallback, 7, 8), 0);
    EXPECT_EQ(gReceived.selector, 20);
    std::vector<unsigned char> expected(16, 0);
    expected[0] = 7;
    expected[4] = 8;
    EXPECT_EQ(toolbox.lastBlock, expected);
    EXPECT_EQ(toolbox.log, "new(16)lockunlockdispose");
}

}  // namespace
