/*
 * Tests how the routine runner turns exceptions from a group function into status codes, and when
 * it holds the lock. RunGroupFuncLocked takes the lock at interface version 99 but not at 0, and
 * RunGroupFuncUnlocked never takes it. The selector tables decide which selectors are accepted and
 * which run locked at each version.
 */
#include "RoutineRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "DAEError.h"

namespace {

// Wraps a lambda as an SGenFuncRetLong so that each case can supply its own body.
struct SFunc : SGenFuncRetLong {
    explicit SFunc(std::function<int32_t()> body) : body(std::move(body)) {}
    int32_t Call() override { return body(); }
    std::function<int32_t()> body;
};

// Logs L and U and keeps a depth, so the function can see whether the lock is held. With
// throwOnLock set, it throws after logging L and before the depth changes.
struct CRecordingLock : IRoutineLock {
    int32_t Lock() override {
        log += "L";
        if (throwOnLock) throw std::runtime_error("lock");
        return ++depth;
    }
    int32_t Unlock() override {
        log += "U";
        return --depth;
    }
    std::string log;
    int32_t depth = 0;
    bool throwOnLock = false;
};

class RoutineRunner : public ::testing::Test {
protected:
    // Version 99 makes RunGroupFuncLocked take the lock; TearDown resets the version for other
    // tests.
    void SetUp() override { SetInterfaceVersion(99); }
    void TearDown() override { SetInterfaceVersion(0); }
    CRecordingLock lock;
};

struct SOtherException {};

}  // namespace

// A returned status passes through unchanged. A CDAEError gives its code, bad_alloc gives -9006,
// and any other thrown value gives -7401. The locked runner gives the same results and logs LU
// each time.
TEST_F(RoutineRunner, ExceptionsBecomeStatusCodes) {
    struct Case {
        const char* what;
        std::function<int32_t()> body;
        int32_t status;
    };
    const Case cases[] = {
        {"status passes", [] { return -7000; }, -7000},
        {"library error", []() -> int32_t { throw CDAEError(-7125); }, -7125},
        {"out of memory", []() -> int32_t { throw std::bad_alloc(); }, -9006},
        {"standard exception", []() -> int32_t { throw std::runtime_error("x"); }, -7401},
        {"anything else", []() -> int32_t { throw SOtherException(); }, -7401},
        {"integer", []() -> int32_t { throw 5; }, -7401},
    };
    for (const Case& c : cases) {
        SFunc func(c.body);
        EXPECT_EQ(CallGroupFunc(func), c.status) << c.what;
        lock.log.clear();
        EXPECT_EQ(RunGroupFuncLocked(func, lock), c.status) << c.what;
        EXPECT_EQ(lock.log, "LU") << c.what << ": the lock is released in every case";
    }
}

// At 99, the locked runner holds the lock and the unlocked runner does not. At 0, the locked
// runner also runs without the lock, so the log holds a single LU.
TEST_F(RoutineRunner, LockFollowsTheFlagAndTheInterfaceVersion) {
    std::string seen;
    SFunc func([&] {
        seen += lock.depth == 1 ? "held" : "free";
        return 0;
    });
    EXPECT_EQ(RunGroupFuncLocked(func, lock), 0);
    EXPECT_EQ(RunGroupFuncUnlocked(func, lock), 0);
    SetInterfaceVersion(0);
    EXPECT_EQ(RunGroupFuncLocked(func, lock), 0);
    EXPECT_EQ(seen, "heldfreefree");
    EXPECT_EQ(lock.log, "LU");
}

// A lock that throws yields -7401, and the function is never called.
TEST_F(RoutineRunner, ALockThatThrowsSkipsTheCallAndAnswersAStatus) {
    lock.throwOnLock = true;
    bool called = false;
    SFunc func([&] {
        called = true;
        return 0;
    });
    EXPECT_EQ(RunGroupFuncLocked(func, lock), -7401);
    EXPECT_FALSE(called);
}

// Exactly 165 of the selectors from 0 to 200 are accepted. The rejected probes include gaps below
// 174 and values from 174 up.
TEST(RoutineSelectors, AcceptedSelectors) {
    for (uint32_t rejected : {11u, 13u, 21u, 26u, 34u, 60u, 61u, 106u, 107u, 174u, 0xFFFFFFFFu})
        EXPECT_FALSE(IsRoutineSelectorAccepted(rejected)) << rejected;
    for (uint32_t accepted : {0u, 1u, 43u, 105u, 173u})
        EXPECT_TRUE(IsRoutineSelectorAccepted(accepted)) << accepted;
    int count = 0;
    for (uint32_t s = 0; s <= 200; ++s) count += IsRoutineSelectorAccepted(s);
    EXPECT_EQ(count, 165);
}

// Selector 104 is locked at 98, 99 and 100. Selectors 0 and 47 are locked from 99 on, and 75, 105
// and 144 only at 100.
TEST(RoutineSelectors, LockingByInterfaceVersion) {
    struct Case {
        uint32_t selector;
        bool at98, at99, at100;
    };
    const Case cases[] = {
        {0, false, true, true},    {47, false, true, true},   {75, false, false, true},
        {105, false, false, true}, {144, false, false, true}, {104, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRoutineLocked(c.selector, 98), c.at98) << c.selector;
        EXPECT_EQ(IsRoutineLocked(c.selector, 99), c.at99) << c.selector;
        EXPECT_EQ(IsRoutineLocked(c.selector, 100), c.at100) << c.selector;
    }
}
