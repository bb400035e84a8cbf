/*
 * Tests that _PI_GetRoutineDescriptor hands out a routine for each accepted selector, and that
 * each routine passes its arguments to gProcessGroup through the runner. CRecordingGroup records
 * what arrives and whether its lock was held. Some of its overrides throw, so tests can see
 * exceptions turned into routine results. The fixture makes the group global for each test, then
 * clears it and the interface version.
 */
#include "RoutineTable.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "DAEError.h"
#include "ProcessGroupInterface.h"
#include "RoutineRunner.h"
#include "ToolboxTypes.h"

namespace {

// A group that records what reaches it and whether its lock was held.
class CRecordingGroup : public CProcessGroupInterface {
public:
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return -77; }
    int32_t Lock() override {
        log += "L";
        return ++depth;
    }
    int32_t Unlock() override {
        log += "U";
        return --depth;
    }
    // Logs whether it ran under the lock and adds 64 to the sample count, so 10 becomes 74.
    int32_t RenderAudio(uint32_t key, int32_t inst, int32_t* samples) override {
        log += depth > 0 ? "render(locked)" : "render(free)";
        *samples += 64;
        return 0;
    }
    int32_t RenderAudioAux(uint32_t, int32_t, int32_t*) override {
        log += depth > 0 ? "aux(locked)" : "aux(free)";
        return 0;
    }
    // Throws CDAEError -7125 for any key other than 'a', so an error code becomes the routine's
    // result.
    int32_t GetNumControls(uint32_t key, int32_t, int16_t* count) override {
        if (key != 'a') throw CDAEError(-7125);
        *count = 3;
        return 0;
    }
    // Returns -5 with first set to key plus inst and second set to value; for example, 100 and 5
    // give 105.
    int32_t GetProcessHostLongs(int32_t* first, int32_t* second, uint32_t key, int32_t inst,
                                int32_t value) override {
        *first = int32_t(key) + inst;
        *second = value;
        return -5;
    }
    // Forwards to GetProcessHostLongs, so selectors 36 and 37 give the same outputs whichever
    // method each one reaches.
    int32_t GetProcessHostLongs2(int32_t* first, int32_t* second, uint32_t key, int32_t inst,
                                 int32_t value) override {
        return GetProcessHostLongs(first, second, key, inst, value);
    }
    // Records every argument in decimal so the test can see how the routine narrowed it.
    int32_t GetResourceUnitValue(uint32_t key, int32_t inst, uint32_t type, int16_t a, int16_t b,
                                 int16_t c) override {
        seen = std::to_string(key) + "," + std::to_string(inst) + "," + std::to_string(type) + "," +
               std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
        return 0;
    }
    int32_t GetControlValueString(uint32_t key, int32_t inst, int32_t index, int32_t value,
                                  char* text, int32_t length) override {
        seen = std::to_string(key) + "," + std::to_string(inst) + "," + std::to_string(index) +
               "," + std::to_string(value) + "," + std::to_string(length);
        text[0] = 'x';
        text[1] = 0;
        return 0;
    }
    int32_t MatchPlugInSpec(SFicPlugInSpec*, int32_t a, int32_t b, int32_t c, int32_t d,
                            int32_t e) override {
        seen = std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d) +
               std::to_string(e);
        return 0;
    }
    int32_t SetBypass(uint32_t, int32_t, int32_t, unsigned char on) override {
        seen = std::to_string(int(on));
        return 0;
    }
    int32_t SetViewOrigin(uint32_t, int32_t, Point origin) override {
        seen = std::to_string(origin.v) + "," + std::to_string(origin.h);
        return 0;
    }
    // Throws bad_alloc for a negative value; otherwise it returns the fixed pointer value 0x1234
    // that the test compares.
    SFicTDMAutoElem** Routine73(uint32_t, int32_t, int32_t value) override {
        if (value < 0) throw std::bad_alloc();
        return reinterpret_cast<SFicTDMAutoElem**>(uintptr_t(0x1234));
    }
    // These two throw a standard exception and bad_alloc, so selectors 150 and 7 show each
    // becoming a status.
    int32_t ClearClips(uint32_t, int32_t) override { throw std::runtime_error("clips"); }
    int32_t SetSampleRate(int32_t) override { throw std::bad_alloc(); }

    std::string log;
    std::string seen;
    int32_t depth = 0;
};

// Fetches the routine for a selector, checks that it was granted, and casts it to the signature
// the test calls.
template <typename Signature>
Signature RoutineOf(uint32_t selector) {
    RoutineProc routine = nullptr;
    EXPECT_EQ(_PI_GetRoutineDescriptor(selector, &routine), 0) << selector;
    return reinterpret_cast<Signature>(routine);
}

using KeyInst = int32_t(PT_STDCALL*)(uint32_t, int32_t);
using KeyInstLongPtr = int32_t(PT_STDCALL*)(uint32_t, int32_t, int32_t*);

class RoutineTable : public ::testing::Test {
protected:
    // Each test's group becomes the global one; TearDown clears it so tests outside the fixture
    // find no group.
    void SetUp() override { gProcessGroup = &group; }
    void TearDown() override {
        gProcessGroup = nullptr;
        SetInterfaceVersion(0);
    }
    CRecordingGroup group;
};

}  // namespace

// Rejected selectors answer -9007 and null the out-pointer, which starts non-null to show that it
// gets written. Of the selectors 0 to 173, 165 grant a non-null routine, and a null out-pointer
// answers -9013.
TEST(RoutineDescriptor, AcceptedAndRejectedSelectors) {
    RoutineProc routine = reinterpret_cast<RoutineProc>(uintptr_t(1));
    for (uint32_t selector : {174u, 11u, 13u, 21u, 26u, 34u, 60u, 61u, 106u, 107u, 1000u}) {
        EXPECT_EQ(_PI_GetRoutineDescriptor(selector, &routine), -9007) << selector;
        EXPECT_EQ(routine, nullptr);
    }
    int count = 0;
    for (uint32_t selector = 0; selector <= 173; ++selector) {
        routine = nullptr;
        if (_PI_GetRoutineDescriptor(selector, &routine) == 0) {
            EXPECT_NE(routine, nullptr) << selector;
            ++count;
        }
    }
    EXPECT_EQ(count, 165);
    EXPECT_EQ(_PI_GetRoutineDescriptor(173, nullptr), -9013);
}

// With no global group, the render routine answers -7003.
TEST(RoutineDescriptor, WithoutAGroupRoutinesAnswerNoGroup) {
    ASSERT_EQ(gProcessGroup, nullptr);
    int32_t samples = 0;
    EXPECT_EQ(RoutineOf<KeyInstLongPtr>(105)('a', 1, &samples), -7003);
}

// Selectors 43, 98 and 56 answer 0 without reaching the group, as the empty log shows.
TEST_F(RoutineTable, StubsAnswerZeroWithoutTheGroup) {
    using Four = int32_t(PT_STDCALL*)(uint32_t, uint32_t, uint32_t, uint32_t);
    using Five = int32_t(PT_STDCALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
    using One = int32_t(PT_STDCALL*)(uint32_t);
    EXPECT_EQ(RoutineOf<Four>(43)(1, 2, 3, 4), 0);
    EXPECT_EQ(RoutineOf<Five>(98)(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(RoutineOf<One>(56)(1), 0);
    EXPECT_EQ(group.log, "");
}

// At 99, render (105) runs without the lock but aux (104) takes it; at 100, render is locked too.
// The samples go from 10 to 74.
TEST_F(RoutineTable, RenderingRunsWithoutTheLockAtVersion99) {
    SetInterfaceVersion(99);
    int32_t samples = 10;
    EXPECT_EQ(RoutineOf<KeyInstLongPtr>(105)('a', 1, &samples), 0);
    EXPECT_EQ(samples, 74);
    EXPECT_EQ(RoutineOf<KeyInstLongPtr>(104)('a', 1, &samples), 0);
    EXPECT_EQ(group.log, "render(free)Laux(locked)U");
    group.log.clear();
    SetInterfaceVersion(100);
    RoutineOf<KeyInstLongPtr>(105)('a', 1, &samples);
    EXPECT_EQ(group.log, "Lrender(locked)U");
}

// At 99, each of these calls logs LU, even when the group throws, and the depth ends at 0. The
// results are -7125 from the CDAEError, -7401 from the runtime_error and -9006 from bad_alloc.
TEST_F(RoutineTable, ExceptionsBecomeTheRoutineResult) {
    SetInterfaceVersion(99);
    using Controls = int32_t(PT_STDCALL*)(uint32_t, int32_t, int16_t*);
    int16_t count = 0;
    EXPECT_EQ(RoutineOf<Controls>(40)('a', 1, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(RoutineOf<Controls>(40)('d', 1, &count), -7125);
    EXPECT_EQ(RoutineOf<KeyInst>(150)('a', 1), -7401);
    EXPECT_EQ(RoutineOf<int32_t(PT_STDCALL*)(int32_t)>(7)(48000), -9006);
    EXPECT_EQ(group.log, "LULULULU");
    EXPECT_EQ(group.depth, 0);
}

// Both selectors return -5, with first set to 105 and second set to 9.
TEST_F(RoutineTable, Selector37BehavesAsSelector36) {
    using HostLongs = int32_t(PT_STDCALL*)(int32_t*, int32_t*, uint32_t, int32_t, int32_t);
    for (uint32_t selector : {36u, 37u}) {
        int32_t first = 0, second = 0;
        EXPECT_EQ(RoutineOf<HostLongs>(selector)(&first, &second, 100, 5, 9), -5);
        EXPECT_EQ(first, 105);
        EXPECT_EQ(second, 9);
    }
}

// Selector 121's last three arguments reach the group as 16-bit values, so 0x12345 keeps 0x2345,
// which is 9029. Selector 39 passes its flag as one byte, so 0x101 arrives as 1.
TEST_F(RoutineTable, NarrowArgumentsAreCutTo16Or8Bits) {
    using Unit = int32_t(PT_STDCALL*)(uint32_t, int32_t, uint32_t, int32_t, int32_t, int32_t);
    RoutineOf<Unit>(121)(7, 8, 9, 100, -200, 0x12345);
    EXPECT_EQ(group.seen, "7,8,9,100,-200,9029");  // 0x12345 keeps 0x2345
    using Bypass = int32_t(PT_STDCALL*)(uint32_t, int32_t, int32_t, uint32_t);
    RoutineOf<Bypass>(39)(1, 1, 0, 0x101);
    EXPECT_EQ(group.seen, "1");
}

// Arguments reach the group in order, including a Point passed by value with v -3 and h 7.
TEST_F(RoutineTable, PackedArgumentsArriveInOrder) {
    using ValueString = int32_t(PT_STDCALL*)(uint32_t, int32_t, int32_t, int32_t, char*, int32_t);
    char text[8] = {};
    EXPECT_EQ(RoutineOf<ValueString>(90)(3, 4, 5, -6, text, 31), 0);
    EXPECT_EQ(group.seen, "3,4,5,-6,31");
    EXPECT_STREQ(text, "x");
    using Match =
        int32_t(PT_STDCALL*)(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t, int32_t);
    EXPECT_EQ(RoutineOf<Match>(138)(nullptr, 1, 2, 3, 4, 5), 0);
    EXPECT_EQ(group.seen, "12345");
    using Origin = int32_t(PT_STDCALL*)(uint32_t, int32_t, Point);
    EXPECT_EQ(RoutineOf<Origin>(48)(1, 1, Point{-3, 7}), 0);
    EXPECT_EQ(group.seen, "-3,7");
}

// Selector 73 returns the group's pointer as its 32-bit result, and 0 when the group throws
// bad_alloc. Selector 74 answers 0.
TEST_F(RoutineTable, PointerResultsOfSelectors73And74) {
    using PointerRoutine = int32_t(PT_STDCALL*)(uint32_t, int32_t, int32_t);
    EXPECT_EQ(RoutineOf<PointerRoutine>(73)(1, 1, 0), 0x1234);
    EXPECT_EQ(RoutineOf<PointerRoutine>(73)(1, 1, -1), 0);  // the runner reported -9006
    EXPECT_EQ(RoutineOf<PointerRoutine>(74)(1, 1, 0), 0);
}

// Selector 38 stores the host data in the group, and selectors 14 and 75 answer 0.
TEST_F(RoutineTable, HostDataAndCallbackRoutinesAnswerZero) {
    int data = 0;
    EXPECT_EQ(RoutineOf<int32_t(PT_STDCALL*)(void*)>(38)(&data), 0);
    EXPECT_EQ(group.GetHostData(), &data);
    EXPECT_EQ(RoutineOf<int32_t(PT_STDCALL*)(HostCallbackProc)>(14)(nullptr), 0);
    EXPECT_EQ(RoutineOf<int32_t(PT_STDCALL*)()>(75)(), 0);
}
