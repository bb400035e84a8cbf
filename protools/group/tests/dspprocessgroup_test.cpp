/*
 * Tests for CDSPProcessGroup and CDSPProcessType: the lists and interfaces the group shares with
 * its one type, DSP usage and cycle figures, the type's IProcessType2 operations, and how deleting
 * processes or the group frees the DSP objects left without instances, even when releases or
 * uninitialisations throw. CTestDSPGroup has one type, "dsp1", with one input and one output. It
 * answers selector queries with ten times the selector and logs an "x" for each DSP object it is
 * told was released. CLoggingDSP and CThrowingDSP record or break releases, and the fixture builds
 * and initialises a fresh group for each test.
 */
#include "DSPProcessGroup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "DSIBinding.h"
#include "DSP.h"
#include "DSPProcessType.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "HostServices.h"
#include "PlugInEntry.h"

namespace {

class CLoggingDSP : public CDSP {
public:
    explicit CLoggingDSP(std::string* log, char name) : m_log(log), m_name(name) {}
    // Appends "r" and the object's letter, so a log such as "rarc" shows which objects were
    // released and in what order.
    void Release() override { *m_log += std::string("r") + m_name; }

private:
    std::string* m_log;
    char m_name;
};

// A DSP object whose release throws; counts the objects alive.
class CThrowingDSP : public CDSP {
public:
    static inline int live = 0;
    CThrowingDSP() { ++live; }
    ~CThrowingDSP() override { --live; }
    // Throws on every release; live shows whether the object was still deleted afterwards.
    void Release() override { throw CDAEError(-4321); }
};

class CTestDSPType : public TShapedType<CDSPProcessType> {
public:
    CTestDSPType() : TShapedType("dsp1", 1) {}
    IProcessInstance* NewProcess() override { return new CTestProcess; }
    // Records the value it was asked for and answers figures, which start as 100 and 500; tests
    // change figures[1] to move the second load.
    void GetDSPLoadFigures(int32_t value, int16_t* first, int16_t* second) override {
        figuresAskedFor = value;
        *first = figures[0];
        *second = figures[1];
    }
    int32_t figuresAskedFor = 0;
    int16_t figures[2] = {100, 500};
};

class CTestDSPGroup : public CDSPProcessGroup {
public:
    int32_t GetGroupName(char* text, int32_t maximum) override {
        static const char kName[] = "A DSP group with a long name";
        // Cut to maximum characters, so the test can see how much of the name a caller asks for.
        const size_t length = std::min<size_t>(sizeof kName - 1, size_t(maximum));
        text[0] = char(length);
        std::memcpy(text + 1, kName, length);
        return kDAENoErr;
    }
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    void CreateProcessTypes() override { AddProcessType(new CTestDSPType); }
    int32_t DSPObjectReleased(CDSP*) override {
        log += "x";
        return kDAENoErr;
    }
    int32_t Routine136(int16_t selector, int32_t* answer, int32_t, uint32_t*) override {
        *answer = 10 * selector;
        return kDAENoErr;
    }
    std::string log;
};

class DSPProcessGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(true);
        group = new CTestDSPGroup;
        group->Initialize();
    }
    void TearDown() override {
        delete group;
        SetOpenedByHost(false);
    }
    CTestProcess* Create(int32_t* inst) {
        // Creates a process of the one type and returns it as the CTestProcess that
        // CTestDSPType::NewProcess made.
        EXPECT_EQ(group->CreateProcess(FourCharCode("dsp1"), inst), 0);
        return static_cast<CTestProcess*>(
            group->GetProcessType(FourCharCode("dsp1"))->FindProcess(*inst));
    }

    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CTestDSPGroup* group = nullptr;
};

TEST(DOAUnknownTest, QueryRaisesTheCountAndReleasesDestroy) {
    // The object count is read before and after, so other tests' objects do not affect the result.
    const int32_t before = DOA::CUnknown::GetObjectCount();
    auto* object = new DOA::CUnknown;
    EXPECT_EQ(DOA::CUnknown::GetObjectCount(), before + 1);
    void* out = nullptr;
    EXPECT_EQ(object->NonDelegatingQueryInterface(DOA::IID_IUnknown, &out), DOA::kSOk);
    EXPECT_EQ(out, static_cast<DOA::INondelegatingUnknown*>(object));
    // A successful query raises the count from 1 to 2, so two releases are needed, the second
    // taking it to 0 and destroying the object.
    EXPECT_EQ(object->GetReferenceCount(), 2);
    EXPECT_EQ(object->NonDelegatingQueryInterface(IID_IProcessGroup, &out), DOA::kENoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->NonDelegatingRelease(), 1u);
    EXPECT_EQ(object->NonDelegatingRelease(), 0u);
    EXPECT_EQ(DOA::CUnknown::GetObjectCount(), before);
}

TEST_F(DSPProcessGroupTest, TypesGetTheListsAndTheGroup) {
    auto* type = dynamic_cast<CDSPProcessType*>(group->GetProcessType(FourCharCode("dsp1")));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetDSPGroup(), group);
    EXPECT_EQ(type->GetDSPObjectList(), group->GetDSPObjectList());
    EXPECT_EQ(type->GetDSPList(), group->GetUsedDSPList());
    EXPECT_EQ(type->GetAllocationList(), group->GetAllocatedDSPList());
    void* out = nullptr;
    EXPECT_EQ(group->QueryInterface(IID_IProcessGroup, &out), DOA::kSOk);
    EXPECT_EQ(out, static_cast<IProcessGroup*>(group));
    EXPECT_EQ(type->GetProcessGroupInterface(), static_cast<IProcessGroup*>(group));
    EXPECT_EQ(type->QueryInterface(IID_IProcessType2, &out), DOA::kSOk);
    EXPECT_EQ(out, static_cast<IProcessType2*>(type));
}

TEST_F(DSPProcessGroupTest, DSPCodeInfoKinds) {
    unsigned char text[32] = {0xEE};
    // Kind 2 is refused with -1 and leaves the buffer untouched, as the 0xEE byte shows.
    EXPECT_EQ(group->GetDSPCodeInfo(nullptr, 2, text), -1);
    EXPECT_EQ(text[0], 0xEE);
    EXPECT_EQ(group->GetDSPCodeInfo(nullptr, 1, text), 0);
    // Kind 1 gives the group name cut to its first 16 characters.
    EXPECT_EQ(PStringText(text), "A DSP group with");
    int32_t id = 0;
    EXPECT_EQ(group->Routine35(&id, nullptr), 0);
}

TEST_F(DSPProcessGroupTest, UsageSumsTheLoadsOnADSPObject) {
    struct Case {
        double first;
        double second;
        int16_t usage;
    };
    // Loads on DSP object 5 are summed: 60.2 + 50.0 = 110.2 is expected as 100, and 12.4 + 0.2 =
    // 12.6 as 13. The process on object 6 counts only toward 6 being in use.
    for (const Case& c : {Case{60.2, 50.0, 100}, Case{12.4, 0.2, 13}}) {
        int32_t a = 0;
        int32_t b = 0;
        int32_t other = 0;
        CTestProcess* first = Create(&a);
        CTestProcess* second = Create(&b);
        CTestProcess* elsewhere = Create(&other);
        first->dspObject = second->dspObject = 5;
        first->dspLoad = c.first;
        second->dspLoad = c.second;
        elsewhere->dspObject = 6;
        elsewhere->dspLoad = 30.0;
        EXPECT_EQ(group->GetDSPUsage(5), c.usage);
        EXPECT_TRUE(group->IsDSPObjectInUse(6));
        EXPECT_FALSE(group->IsDSPObjectInUse(7));
        // Each pass deletes its three processes, so the second pass starts from an empty type.
        for (int32_t inst : {a, b, other}) group->DeleteProcess(FourCharCode("dsp1"), inst);
    }
}

TEST_F(DSPProcessGroupTest, CyclesPerSampleFromTheDSPClock) {
    // With the accessors off, the clock is written straight into the record's info bytes at offset
    // 68.
    SetUseDSIAccessorsForTesting(false);
    DsiDSPRecord dsp{};
    const int32_t clock = 80000000;
    std::memcpy(dsp.info + 68, &clock, sizeof clock);
    // 907 matches 80,000,000 divided by twice 44,100, truncated.
    EXPECT_EQ(group->GetDSPCyclesPerSample(&dsp), 907);
    // A sample rate of 0 gives 0 cycles rather than a division by zero.
    group->SetSampleRate(0);
    EXPECT_EQ(group->GetDSPCyclesPerSample(&dsp), 0);
}

TEST_F(DSPProcessGroupTest, LoadTotalsAskEveryTypeForTheValue) {
    int16_t first = 0, second = 0;
    // The 7 reaches the type's GetDSPLoadFigures, and the type's figures come back as the totals.
    group->GetDSPLoadTotals(&first, &second, 7);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 500);
    EXPECT_EQ(
        static_cast<CTestDSPType*>(group->GetProcessType(FourCharCode("dsp1")))->figuresAskedFor,
        7);
}

// The DSP type's interface, operation by operation, on a DSP whose clock gives 907 cycles per
// sample at 44100 Hz.
TEST_F(DSPProcessGroupTest, TheTypesDSPInterfaceAnswersAsItsTableSays) {
    SetUseDSIAccessorsForTesting(false);
    auto* type = dynamic_cast<CDSPProcessType*>(group->GetProcessType(FourCharCode("dsp1")));
    ASSERT_NE(type, nullptr);
    IProcessType2& link = *type;
    DsiDSPRecord dsp{}, silent{};
    const int32_t clock = 80000000;
    std::memcpy(dsp.info + 68, &clock, sizeof clock);

    // The neutral and forwarding operations.
    int16_t a = 5, b = 5;
    // The neutral operations zero their outputs whatever the inputs held.
    link.GetDSPFigures(&a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(link.Routine23(12), 0);
    EXPECT_EQ(link.Routine24(), 210);  // the group's answer for 21: no DSP321 present
    int32_t out = 5;
    EXPECT_EQ(link.GroupRoutine35(&out, nullptr), 0);
    EXPECT_EQ(out, 0);
    int32_t answer = 0;
    uint32_t extra = 0;
    EXPECT_EQ(link.GroupRoutine136(29, &answer, 0, &extra), 0);
    EXPECT_EQ(answer, 290);
    // No room is reported on this DSP, and the type makes no host claim.
    EXPECT_FALSE(link.HasRoomOnDSP(&dsp));
    EXPECT_EQ(link.GetHostClaim(), 0);
    EXPECT_EQ(link.GetDSPList(), group->GetUsedDSPList());
    EXPECT_EQ(link.GetDSPObjectList(), group->GetDSPObjectList());
    EXPECT_EQ(link.GetAllocationList(), group->GetAllocatedDSPList());

    // Loads: the DSP's totals (the one type's 100 and 500) plus the type's own figures against the
    // 907 cycles: 200 fits, 1000 does not; a DSP without a clock has no cycles.
    const int32_t value = DSPValueOf(&dsp);
    // 100 + 100 = 200 is within 907 cycles, 500 + 500 = 1000 is not, and the record with no clock
    // fits nothing.
    EXPECT_TRUE(link.FitsFirstLoad(&dsp));
    EXPECT_FALSE(link.FitsSecondLoad(&dsp));
    EXPECT_FALSE(link.FitsFirstLoad(&silent));

    // Output room: the group offers 1; one output fits only while nothing else is placed there.
    EXPECT_TRUE(link.HasOutputRoom(&dsp));
    int32_t inst = 0;
    CTestProcess* placed = Create(&inst);
    // Placing a process on the DSP's value uses the one output the group offers.
    placed->dspObject = value;
    placed->dspLoad = 0.5;
    EXPECT_FALSE(link.HasOutputRoom(&dsp));

    // Allocations: one in use stays; without a DSP manager nothing new can be had.
    group->GetAllocatedDSPList()->assign({&dsp});
    // The allocation stays while a process is placed on its DSP and is dropped once that process
    // moves off (dspObject 0).
    EXPECT_EQ(link.ReleaseUnusedAllocation(&dsp), 0);
    EXPECT_EQ(group->GetAllocatedDSPList()->size(), 1u);
    placed->dspObject = 0;
    EXPECT_EQ(link.ReleaseUnusedAllocation(&dsp), 0);
    EXPECT_TRUE(group->GetAllocatedDSPList()->empty());
    DsiDSPRecord* allocation = &silent;
    // Without a DSP manager no allocation can be had: the exception status comes back and the
    // output is nulled.
    EXPECT_EQ(link.GetAllocation(&allocation), kDAEErrException);
    EXPECT_EQ(allocation, nullptr);
    // A listed allocation is taken again when its output room and second load agree: 600 fits.
    static_cast<CTestDSPType*>(type)->figures[1] = 300;
    group->GetAllocatedDSPList()->assign({&dsp});
    EXPECT_EQ(link.GetAllocation(&allocation), 0);
    EXPECT_EQ(allocation, &dsp);
    group->GetAllocatedDSPList()->clear();

    // DSP-side objects: a busy one stays; a free one is released, deleted and its DSP freed.
    std::string log;
    auto* object = new CLoggingDSP(&log, 'a');
    object->SetDSPRecord(&dsp);
    object->AddInstance();
    // Attaching the same object twice leaves one list entry, as the size check shows.
    link.AttachDSPObject(object);
    link.AttachDSPObject(object);
    group->GetUsedDSPList()->assign({&dsp});
    EXPECT_EQ(group->GetDSPObjectList()->size(), 1u);
    EXPECT_FALSE(link.IsDSPObjectFree(object));
    // A busy object is left alone: the call answers 0 and nothing is released.
    EXPECT_EQ(link.ReleaseDSPObjectOf(object), 0);
    EXPECT_EQ(log, "");
    object->RemoveInstance();
    EXPECT_TRUE(link.IsDSPObjectFree(object));
    EXPECT_EQ(link.ReleaseDSPObjectOf(object), 0);
    // Once free, the object is released ("ra"), reported to the group ("x"), and removed with its
    // DSP from both lists.
    EXPECT_EQ(log, "ra");
    EXPECT_EQ(group->log, "x");
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
    EXPECT_TRUE(group->GetUsedDSPList()->empty());

    // Without a host callback the host gives no DSP: -7077.
    CDSP* found = nullptr;
    EXPECT_EQ(link.GetDSPObject(&found), -7077);
    EXPECT_EQ(found, nullptr);
    // The process created above is deleted so the fixture starts clean.
    group->DeleteProcess(FourCharCode("dsp1"), inst);
}

TEST_F(DSPProcessGroupTest, DeletionReleasesDSPObjectsWithoutInstances) {
    std::string log;
    auto* first = new CLoggingDSP(&log, 'a');
    auto* busy = new CLoggingDSP(&log, 'b');
    auto* last = new CLoggingDSP(&log, 'c');
    busy->AddInstance();
    group->GetDSPObjectList()->assign({first, busy, last});
    int32_t inst = 0;
    Create(&inst);
    // Deleting the process releases the instance-free objects in list order, a then c, and reports
    // each one to the group; the busy object stays.
    EXPECT_EQ(group->DeleteProcess(FourCharCode("dsp1"), inst), 0);
    EXPECT_EQ(log, "rarc");
    EXPECT_EQ(group->log, "xx");
    ASSERT_EQ(group->GetDSPObjectList()->size(), 1u);
    EXPECT_EQ(group->GetDSPObjectList()->front(), busy);
    busy->RemoveInstance();
    busy->RemoveInstance();  // a count that wrapped below 0
    Create(&inst);
    // The wrapped count makes the next deletion answer kDAEErrReleaseFailed, and the object stays
    // listed.
    EXPECT_EQ(group->DeleteProcess(FourCharCode("dsp1"), inst), kDAEErrReleaseFailed);
    EXPECT_EQ(group->GetDSPObjectList()->size(), 1u);
    group->GetDSPObjectList()->clear();  // the log goes with this test
    // Taken out of the group's list and deleted here, because its log is a local of this test.
    delete busy;
}

// A release that throws while a process goes neither keeps that object nor skips the others: all
// are released, reported and deleted, and the release's failure reaches the caller.
TEST_F(DSPProcessGroupTest, AReleaseThatThrowsStillFreesEveryUnusedObject) {
    std::string log;
    const int liveBefore = CThrowingDSP::live;
    auto* failing = new CThrowingDSP;
    auto* last = new CLoggingDSP(&log, 'c');
    group->GetDSPObjectList()->assign({failing, last});
    int32_t inst = 0;
    Create(&inst);
    try {
        group->DeleteProcess(FourCharCode("dsp1"), inst);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -4321);
    }
    // The count returns to its earlier value, so the throwing object was deleted despite its
    // exception.
    EXPECT_EQ(CThrowingDSP::live, liveBefore);
    // "rc" shows the object after the failing one was still released, and "xx" shows both were
    // reported to the group.
    EXPECT_EQ(log, "rc");
    EXPECT_EQ(group->log, "xx");
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
}

// A process whose uninitialisation throws still goes, and with it the DSP objects it left unused;
// the failure reaches the caller.
TEST_F(DSPProcessGroupTest, AProcessWhoseUninitialisationThrowsStillReleasesUnusedObjects) {
    static std::string log;  // outlives the test, as an object the group kept would
    log.clear();
    auto* unused = new CLoggingDSP(&log, 'a');
    group->GetDSPObjectList()->assign({unused});
    int32_t inst = 0;
    Create(&inst);
    // -4320 is the error CTestProcess::Uninitialize throws when throwOnUninitialize is set.
    EXPECT_EQ(DeleteWhileUninitialisationThrows(*group, FourCharCode("dsp1"), inst), -4320);
    // The process is gone and its unused DSP object was released and reported, despite the throw.
    EXPECT_EQ(group->GetLiveProcessCount(), 0);
    EXPECT_EQ(log, "ra");
    EXPECT_EQ(group->log, "x");
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
}

// Destroying the group lets nothing out into the host although processes and DSP objects throw
// as they go: every process, type and object is freed.
TEST_F(DSPProcessGroupTest, DestroyingTheGroupFreesEverythingAlthoughReleasesThrow) {
    const int dspsBefore = CThrowingDSP::live;
    const int processesBefore = CTestProcess::live;
    group->GetDSPObjectList()->assign({new CThrowingDSP, new CThrowingDSP});
    int32_t inst = 0;
    Create(&inst);
    Create(&inst);
    CTestProcess::throwOnUninitialize = true;
    // Deleting the group directly must throw nothing into the test. Setting group to null
    // afterwards makes the delete in TearDown do nothing.
    delete group;
    group = nullptr;
    // The flag is static, so it is reset before other tests create processes.
    CTestProcess::throwOnUninitialize = false;
    EXPECT_EQ(CThrowingDSP::live, dspsBefore);
    EXPECT_EQ(CTestProcess::live, processesBefore);
}

}  // namespace

namespace {

TEST(DSPProcessGroupStartTest, DriverFailureAbortsTheInitialisation) {
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    ResetHostServices();
    ResetFakeDsi();
    // The scripted driver status -30 makes Initialize throw that same code.
    FakeDsi().results["InitSADriver"] = -30;
    CTestDSPGroup group;
    try {
        group.Initialize();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -30);
    }
    // After the failed start, none of the three DSP lists exists.
    EXPECT_EQ(group.GetDSPObjectList(), nullptr);
    EXPECT_EQ(group.GetUsedDSPList(), nullptr);
    EXPECT_EQ(group.GetAllocatedDSPList(), nullptr);
    // Clears the scripted result so it does not reach later tests.
    ResetFakeDsi();
}

}  // namespace
