/*
 * Exercises CTestGroup, a CProcessGroup, against fake host engine and toolbox objects. The tests
 * cover finding types by ID and number, answering names, and passing the sample rate to every
 * type. They also check that the SDS object and the resource fork are opened with the first live
 * process and released with the last, and how the lock is named and counted. Each test starts from
 * reset process-wide state: the opened-by-host flag, the cached host services and the static
 * CTestProcess log.
 */
#include <gtest/gtest.h>

#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "HostServices.h"
#include "PlugInEntry.h"

namespace {

class ProcessGroupTest : public ::testing::Test {
protected:
    // These resets matter because the state is global and would carry over between tests; hasSDS
    // is set so that creating a first process finds an SDS service on the fake engine.
    void SetUp() override {
        SetOpenedByHost(false);
        ResetHostServices();
        CTestProcess::log.clear();
        engine.hasSDS = true;
    }
    // Tests that call SetOpenedByHost(true) would otherwise leave later fixtures with
    // resource-file handling turned off.
    void TearDown() override { SetOpenedByHost(false); }

    // A group with types 'a', 'b' and 'c' (kind 0, stereo).
    void MakeGroup() {
        // Resetting first destroys any earlier group, and with it the processes and resource fork
        // that group held.
        group.reset(new CTestGroup);
        group->Initialize();
        for (const char* id : {"aaaa", "bbbb", "cccc"}) {
            // The ID is copied into a zeroed five-byte array so it is terminated like the literal
            // "aaaa" that CTestType's constructor takes by reference.
            char text[5] = {};
            std::memcpy(text, id, 4);
            // The cast only changes the static type to const char(&)[5]; the bytes are the array
            // just filled.
            types.push_back(new CTestType(reinterpret_cast<const char(&)[5]>(text)));
            group->AddProcessType(types.back());
        }
        // Numbering follows the order of addition starting at one, so GetProcessTypeByNumber(3)
        // returns the third type, types[2].
        group->NumberProcessTypes();
    }

    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    std::unique_ptr<CTestGroup> group;
    std::vector<CTestType*> types;
};

TEST_F(ProcessGroupTest, FindsTypesByTheirIds) {
    MakeGroup();
    EXPECT_EQ(group->GetProcessType(FourCharCode("bbbb")), types[1]);
    // FindProcessType answers nullptr for an unknown ID, while GetProcessType throws; the try
    // block below checks the thrown code.
    EXPECT_EQ(group->FindProcessType(FourCharCode("dddd")), nullptr);
    try {
        group->GetProcessType(FourCharCode("dddd"));
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), kDAEErrNoProcessType);
    }
    int32_t answer = 5;
    // IsSelectorSupported reports the missing type as its status instead of throwing.
    EXPECT_EQ(group->IsSelectorSupported(FourCharCode("dddd"), 7, &answer), kDAEErrNoProcessType);
    EXPECT_EQ(group->GetProcessTypeByNumber(3), types[2]);
}

TEST_F(ProcessGroupTest, AddProcessTypeNeedsATypeAndAnInitialisedGroup) {
    CTestGroup uninitialised;
    CTestType type("aaaa");
    // An uninitialised group refuses a type by throwing; an initialised group throws the same way
    // for a null type.
    EXPECT_THROW(uninitialised.AddProcessType(&type), CProcessGroup::AddProcessTypeEx);
    MakeGroup();
    EXPECT_THROW(group->AddProcessType(nullptr), CProcessGroup::AddProcessTypeEx);
}

TEST_F(ProcessGroupTest, AnyTypeKeyAnswersTheGroupNameCut) {
    MakeGroup();
    char text[64] = {};
    EXPECT_EQ(group->GetTypeName(FourCharCode("????"), 10, text), 0);
    EXPECT_EQ(PStringText(text), "Test Group");
    // A real type ID answers that type's name instead, which is "Unnamed" for CTestType.
    EXPECT_EQ(group->GetTypeName(FourCharCode("aaaa"), 63, text), 0);
    EXPECT_EQ(PStringText(text), "Unnamed");
}

TEST_F(ProcessGroupTest, SampleRateReachesEveryTypeAndTheFirstFailureIsAnswered) {
    MakeGroup();
    types[1]->sampleRateStatus = -1;
    // The second type fails with -1, yet every type still gets exactly one call and the rate is
    // kept; the first failure becomes the result.
    EXPECT_EQ(group->SetSampleRate(48000), -1);
    for (CTestType* type : types) EXPECT_EQ(type->sampleRateCalls, 1);
    EXPECT_EQ(group->GetSampleRate(), 48000);
}

TEST_F(ProcessGroupTest, ControlDataObjectsAndResourceForkLiveWithTheProcesses) {
    MakeGroup();
    // File 3 stands for the host's current resource file, which the group must make current again
    // after opening the fork.
    toolbox.currentFile = 3;
    int32_t first = 0;
    int32_t second = 0;
    ASSERT_EQ(group->CreateProcess(FourCharCode("aaaa"), &first), 0);
    EXPECT_EQ(engine.sdsLog, "SF57O");
    // The fork opens and the host's file is current again; the type then preloads its resources.
    EXPECT_EQ(toolbox.log.substr(0, 16), "forkuse(7)use(3)");
    toolbox.log.clear();
    ASSERT_EQ(group->CreateProcess(FourCharCode("bbbb"), &second), 0);
    // A second live process reuses the open fork, so no new "fork" entry appears.
    EXPECT_EQ(toolbox.log.find("fork"), std::string::npos);
    EXPECT_EQ(group->GetLiveProcessCount(), 2);

    EXPECT_EQ(group->DeleteProcess(FourCharCode("aaaa"), first), 0);
    // With one process still live, the SDS object must survive.
    EXPECT_NE(CProcessGroup::GetSDSObject(), nullptr);
    // An instance ID the type never gave out is answered with kDAEErrNoProcess and changes no
    // count.
    EXPECT_EQ(group->DeleteProcess(FourCharCode("aaaa"), 9), kDAEErrNoProcess);
    EXPECT_EQ(group->GetLiveProcessCount(), 1);

    toolbox.log.clear();
    EXPECT_EQ(group->DeleteProcess(FourCharCode("bbbb"), second), 0);
    // Only the last deletion releases the SDS object, then its server, in that order.
    EXPECT_EQ(engine.sdsLog, "SF57Od(object)d(server)");
    EXPECT_EQ(CProcessGroup::GetSDSServer(), nullptr);
    EXPECT_EQ(toolbox.log, "closefork(7)use(3)");
}

// Closing the library while processes live deletes the group with them: the resource fork they
// held open is closed and the host's file made current again, and a group made by the next open
// opens the fork anew instead of using the old reference.
TEST_F(ProcessGroupTest, AGroupDeletedWithLiveProcessesClosesTheirResourceFork) {
    MakeGroup();
    toolbox.currentFile = 3;
    int32_t inst = 0;
    ASSERT_EQ(group->CreateProcess(FourCharCode("aaaa"), &inst), 0);
    toolbox.log.clear();
    // Destroying the group with a live process must close the fork itself; types is cleared next
    // because those pointers no longer refer to live types.
    group.reset();
    types.clear();
    EXPECT_EQ(toolbox.log, "closefork(7)use(3)");

    // A new fork reference proves the next group opens the fork again rather than reusing
    // reference 7.
    toolbox.forkReference = 8;
    MakeGroup();
    toolbox.log.clear();
    ASSERT_EQ(group->CreateProcess(FourCharCode("aaaa"), &inst), 0);
    EXPECT_EQ(toolbox.log.substr(0, 16), "forkuse(8)use(3)");
    ASSERT_EQ(group->DeleteProcess(FourCharCode("aaaa"), inst), 0);
    // The last 18 characters of the log hold the closing entries for reference 8.
    EXPECT_EQ(toolbox.log.substr(toolbox.log.size() - 18), "closefork(8)use(3)");
}

TEST_F(ProcessGroupTest, OpenedByTheHostTheResourceFilesStayAlone) {
    // Opened by the host, the group leaves resource files alone, so the toolbox log stays empty
    // for a full create and delete.
    SetOpenedByHost(true);
    MakeGroup();
    int32_t inst = 0;
    ASSERT_EQ(group->CreateProcess(FourCharCode("aaaa"), &inst), 0);
    ASSERT_EQ(group->DeleteProcess(FourCharCode("aaaa"), inst), 0);
    EXPECT_EQ(toolbox.log, "");
}

TEST_F(ProcessGroupTest, AFailedFirstCreationReleasesEverything) {
    MakeGroup();
    // The failing type makes CreateProcess answer -5; the SDS object and server that were taken
    // for this first process must be given back.
    types[0]->failCreate = true;
    int32_t inst = 0;
    EXPECT_EQ(group->CreateProcess(FourCharCode("aaaa"), &inst), -5);
    EXPECT_EQ(engine.sdsLog, "SF57Od(object)d(server)");
    // No current file was set here, so the fake's file 1 is the one made current again on both
    // opening and closing.
    EXPECT_EQ(toolbox.log.substr(0, 16), "forkuse(7)use(1)");
    EXPECT_EQ(toolbox.log.substr(toolbox.log.size() - 18), "closefork(7)use(1)");
    EXPECT_EQ(group->GetLiveProcessCount(), 0);
}

// The type deletes a process whose uninitialisation throws: the group counts it gone, so the last
// process's teardown still runs, and the failure reaches the caller.
TEST_F(ProcessGroupTest, TheLastProcessGoesAlthoughItsUninitialisationThrows) {
    MakeGroup();
    toolbox.currentFile = 3;
    int32_t inst = 0;
    ASSERT_EQ(group->CreateProcess(FourCharCode("aaaa"), &inst), 0);
    toolbox.log.clear();
    // The helper's status -4320 is the uninitialisation failure passed on, while the type and
    // group still count no processes.
    EXPECT_EQ(DeleteWhileUninitialisationThrows(*group, FourCharCode("aaaa"), inst), -4320);
    EXPECT_EQ(types[0]->GetProcessCount(), 0);
    EXPECT_EQ(group->GetLiveProcessCount(), 0);
    EXPECT_EQ(engine.sdsLog, "SF57Od(object)d(server)");
    EXPECT_EQ(CProcessGroup::GetSDSServer(), nullptr);
    EXPECT_EQ(toolbox.log, "closefork(7)use(3)");
}

TEST_F(ProcessGroupTest, StereoModeCompletesAStereoTypesStringKeyTwo) {
    MakeGroup();
    // The extra constructor arguments 0 and 1 give a type the test treats as mono, beside the
    // stereo types from MakeGroup.
    types.push_back(new CTestType("mono", 0, 1));
    group->AddProcessType(types.back());
    // Opening by the host keeps resource-fork work out of these creations.
    SetOpenedByHost(true);
    int32_t stereo = 0;
    int32_t mono = 0;
    group->CreateProcess(FourCharCode("aaaa"), &stereo);
    group->CreateProcess(FourCharCode("mono"), &mono);
    unsigned char text[32] = {};
    // Key 2 on a stereo type is completed with "stereo mode"; key 3 on the same process and key 2
    // on the mono process both answer -1.
    EXPECT_EQ(group->GetStringForKey(FourCharCode("aaaa"), stereo, 2, text), 0);
    EXPECT_EQ(PStringText(text), "stereo mode");
    EXPECT_EQ(group->GetStringForKey(FourCharCode("aaaa"), stereo, 3, text), -1);
    EXPECT_EQ(group->GetStringForKey(FourCharCode("mono"), mono, 2, text), -1);
}

TEST_F(ProcessGroupTest, RequestsReachTheProcessOfTheInstance) {
    MakeGroup();
    SetOpenedByHost(true);
    int32_t inst = 0;
    group->CreateProcess(FourCharCode("cccc"), &inst);
    int16_t count = 0;
    // The request goes to the process of that instance; CTestProcess reports 11 controls.
    EXPECT_EQ(group->GetNumControls(FourCharCode("cccc"), inst, &count), 0);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(group->GetNumControls(FourCharCode("cccc"), inst + 1, &count), kDAEErrNoProcess);
    // A missing instance answers 0 here, not kDAEErrNoProcess as GetNumControls does.
    EXPECT_EQ(group->GetResourceUnitCount(FourCharCode("cccc"), inst + 1, 0, 0), 0);
    int32_t first = 0;
    int32_t second = 0;
    // The two values come from the instance's CTestProcess, 101 and 201.
    EXPECT_EQ(group->GetProcessHostLongs(&first, &second, FourCharCode("cccc"), inst, 0), 0);
    EXPECT_EQ(first, 101);
    EXPECT_EQ(second, 201);
}

TEST_F(ProcessGroupTest, LockNameFollowsTheServiceVersion) {
    struct Case {
        int32_t version;
        const char* log;
        int32_t status;
    };
    for (const Case& c : {Case{1, "N", 0}, Case{2, "named(CProcessGroup<Test Group Name>)", 0},
                          Case{0, "", kDAEErrBadServiceVersion}}) {
        // Services are reset on each pass so that Initialize queries them again with the version
        // set for this case.
        ResetHostServices();
        engine.pisi.version = c.version;
        engine.pisi.log.clear();
        CTestGroup lockGroup;
        lockGroup.Initialize();
        // Version 2 names the lock after the group, version 1 logs only "N", and version 0 creates
        // no lock and makes RegisterGroup fail.
        EXPECT_EQ(engine.pisi.log, c.log) << c.version;
        EXPECT_EQ(lockGroup.RegisterGroup(), c.status) << c.version;
    }
    ResetHostServices();
}

TEST_F(ProcessGroupTest, LockCountsItsDepth) {
    MakeGroup();
    engine.pisi.log.clear();
    // Each successful Lock or TryLock raises the depth by one and Unlock returns the new depth: 1,
    // then 2, back to 1, and a failed TryLock leaves it at 1 so the final Unlock gives 0.
    EXPECT_EQ(group->Lock(), 1);
    EXPECT_TRUE(group->TryLock());
    EXPECT_EQ(group->Unlock(), 1);
    engine.pisi.tryAcquireSucceeds = false;
    EXPECT_FALSE(group->TryLock());
    EXPECT_EQ(group->Unlock(), 0);
    EXPECT_EQ(engine.pisi.log, "ATRTR");
}

TEST_F(ProcessGroupTest, WithoutAServiceTheLockOnlyCounts) {
    ResetHostServices();
    // Without the service there is no lock to register, but Lock and Unlock still keep the depth,
    // and TryLock always fails.
    engine.hasPISI = false;
    CTestGroup plain;
    plain.Initialize();
    EXPECT_EQ(plain.RegisterGroup(), kDAEErrNoLock);
    EXPECT_EQ(plain.Lock(), 1);
    EXPECT_FALSE(plain.TryLock());
    EXPECT_EQ(plain.Unlock(), 0);
    ResetHostServices();
}

TEST_F(ProcessGroupTest, KindsWaitForTheHost) {
    group.reset(new CTestGroup);
    group->Initialize();
    // The type of kind 1 waits for the host; the type of kind 0 is available at once.
    auto* waiting = new CTestType("wait", 1);
    auto* open = new CTestType("open", 0);
    group->AddProcessType(waiting);
    group->AddProcessType(open);
    // Reordering numbers available types first, so the open type is 1 and the waiting type is 2
    // while only one type is counted.
    group->ReorderProcessTypes();
    int16_t count = 0;
    group->GetNumProcessTypes(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(open->GetNumber(), 1);
    EXPECT_EQ(waiting->GetNumber(), 2);
    // Marking kind 2, which no type has, leaves the numbering unchanged; marking kind 1 makes the
    // waiting type count, giving two.
    group->MarkProcessTypesAvailable(2);
    EXPECT_EQ(open->GetNumber(), 1);
    group->MarkProcessTypesAvailable(1);
    group->GetNumProcessTypes(&count);
    EXPECT_EQ(count, 2);
}

}  // namespace
