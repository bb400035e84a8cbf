/*
 * Exercises CDSPProcessType through CNumberingType, a type that makes CTestProcess objects. The
 * tests cover how instance IDs are handed out, what a new process receives before it is used, how
 * failed set-ups and throwing uninitialisations are undone, the default answers of type
 * operations, and how processes are numbered and read resources. The fixture runs as if opened by
 * the host so that no resource file is touched unless a test turns that off, and TearDown deletes
 * every process so that CTestProcess::live balances between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DSPProcessType.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "PlugInEntry.h"

namespace {

// A DSP type that makes CTestProcess objects and numbers them itself.
class CNumberingType : public CDSPProcessType {
public:
    // The four characters of this ID are also the type's resource name.
    int32_t GetTypeID(uint32_t* id) override {
        *id = FourCharCode("tdpl");
        return kDAENoErr;
    }
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = 2;
        return kDAENoErr;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = 2;
        return kDAENoErr;
    }
    // Returning nullptr lets a test check that CreateProcess answers kDAEErrNilPointer instead of
    // throwing.
    IProcessInstance* NewProcess() override { return makes ? new CTestProcess : nullptr; }
    bool makes = true;
};

class ProcessTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The throw switches are static, so they are cleared before each test.
        SetOpenedByHost(true);
        CTestProcess::log.clear();
        CTestProcess::throwOnInitialize = false;
        CTestProcess::throwOnUninitialize = false;
    }
    void TearDown() override {
        // This is cleared before deleting so that DeleteAllProcesses cannot throw out of TearDown.
        CTestProcess::throwOnUninitialize = false;
        type.DeleteAllProcesses();
        SetOpenedByHost(false);
    }
    // The creation must succeed; the returned value is the new instance ID.
    int32_t Create() {
        int32_t inst = 0;
        EXPECT_EQ(type.CreateProcess(&inst), 0);
        return inst;
    }

    CFakeHostToolbox toolbox;
    CNumberingType type;
};

TEST_F(ProcessTypeTest, InstanceIdsTakeTheLowestFreeNumber) {
    // IDs start at one and each creation takes the lowest unused number: after deleting 2 the next
    // is 2, and after deleting 1 and 3 the next two are 1 then 3.
    EXPECT_EQ(Create(), 1);
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(Create(), 3);
    EXPECT_EQ(type.DeleteProcess(2), 0);
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(type.DeleteProcess(1), 0);
    EXPECT_EQ(type.DeleteProcess(3), 0);
    EXPECT_EQ(Create(), 1);
    EXPECT_EQ(Create(), 3);
    EXPECT_EQ(type.GetProcessCount(), 3);
    // live counts CTestProcess objects in existence, so three processes left means no object
    // leaked.
    EXPECT_EQ(CTestProcess::live, 3);
}

TEST_F(ProcessTypeTest, NewProcessIsSetUpInOrder) {
    // Number, sample rate and host flag are set on the type before creation, so the new process
    // must receive each of them.
    type.SetTypeNumber(4);
    type.SetSampleRate(96000);
    type.SetHostFlag(7);
    const int32_t inst = Create();
    auto* process = static_cast<CTestProcess*>(type.FindProcess(inst));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->type, &type);
    // The static_cast gives the address of the IProcessType2 base, which may differ from &type.
    EXPECT_EQ(process->link, static_cast<IProcessType2*>(&type));
    EXPECT_EQ(process->typeIndex, 4);
    EXPECT_EQ(process->sampleRate, 96000);
    EXPECT_EQ(process->hostFlag, 7);
}

TEST_F(ProcessTypeTest, NoIdBelowOneIsFound) {
    Create();
    int16_t count = 0;
    // IDs 0 and -1 are never given out and 2 is unused here; each lookup fails, the status
    // requests answer kDAEErrNoProcess, and HasResourceEntry answers 0.
    for (int32_t inst : {0, -1, 2}) {
        EXPECT_EQ(type.FindProcess(inst), nullptr);
        EXPECT_EQ(type.GetNumControls(inst, &count), kDAEErrNoProcess);
        EXPECT_EQ(type.HasResourceEntry(inst, 0, 0), 0);
        EXPECT_EQ(type.DeleteProcess(inst), kDAEErrNoProcess);
    }
    EXPECT_EQ(type.GetNumControls(1, &count), 0);
    EXPECT_EQ(count, 11);
}

TEST_F(ProcessTypeTest, FailedSetUpRemovesTheProcess) {
    Create();
    CTestProcess::throwOnInitialize = true;
    int32_t inst = 0;
    EXPECT_THROW(type.CreateProcess(&inst), CDAEError);
    // Log entries appear only for ID 2, the process that failed; process 1 stays and the failed
    // object is freed.
    EXPECT_EQ(CTestProcess::log, "K2U2");
    EXPECT_EQ(type.GetProcessCount(), 1);
    EXPECT_EQ(CTestProcess::live, 1);
    type.makes = false;
    // A type that makes no process gets kDAEErrNilPointer as a status.
    EXPECT_EQ(type.CreateProcess(&inst), kDAEErrNilPointer);
}

// A process whose uninitialisation throws is deleted all the same; deleting every process goes on
// past it, and the exception is passed on once all are gone.
TEST_F(ProcessTypeTest, AProcessWhoseUninitialiseThrowsIsStillDeleted) {
    const int liveBefore = CTestProcess::live;
    Create();
    Create();
    Create();
    CTestProcess::throwOnUninitialize = true;
    // The throw still removes process 2: two processes remain and only two objects are live.
    EXPECT_THROW(type.DeleteProcess(2), CDAEError);
    EXPECT_EQ(type.GetProcessCount(), 2);
    EXPECT_EQ(CTestProcess::live, liveBefore + 2);
    CTestProcess::log.clear();
    EXPECT_THROW(type.DeleteAllProcesses(), CDAEError);
    // Deleting all processes goes on in ID order past each throwing one, uninitialising 1 and 3
    // before the exception reaches the caller.
    EXPECT_EQ(CTestProcess::log, "U1U3");
    EXPECT_EQ(CTestProcess::live, liveBefore);
    EXPECT_EQ(type.GetProcessCount(), 0);
}

// A set-up that fails is undone although the process's uninitialisation throws too: the process
// goes, and the set-up's failure reaches the caller.
TEST_F(ProcessTypeTest, AFailedSetUpWhoseUninitialiseThrowsLeavesNoProcess) {
    const int liveBefore = CTestProcess::live;
    CTestProcess::throwOnInitialize = true;
    CTestProcess::throwOnUninitialize = true;
    int32_t inst = 0;
    try {
        type.CreateProcess(&inst);
        FAIL();
    } catch (const CDAEError& error) {
        // The code caught is the initialisation's failure, -1234, not the uninitialisation's.
        EXPECT_EQ(error.GetCode(), -1234);
    }
    EXPECT_EQ(CTestProcess::live, liveBefore);
    EXPECT_EQ(type.GetProcessCount(), 0);
}

TEST_F(ProcessTypeTest, DefaultsOfTheTypeOperations) {
    SFicPlugInStemFormats formats;
    EXPECT_EQ(type.GetTypeStemFormats(&formats), 0);
    // Unset stem formats are filled with -100, checked at indexes 0 and 2.
    EXPECT_EQ(formats.fFormat[0], -100);
    EXPECT_EQ(formats.fFormat[2], -100);
    char text[4];
    int32_t out = 5;
    // A null first argument is refused; otherwise the output is set to 0.
    EXPECT_EQ(type.Routine166(nullptr, &out), kDAEErrNullArgument);
    EXPECT_EQ(type.Routine166(text, &out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(type.Routine167(nullptr), kDAEErrNullArgument);
    EXPECT_EQ(type.Routine133(1, 0, 0, &out), 0);
    EXPECT_EQ(out, 1);
    int16_t number = 0;
    type.SetTypeNumber(3);
    // GetTypeNumber answers the number both as its result and through the pointer.
    EXPECT_EQ(type.GetTypeNumber(&number), 3);
    EXPECT_EQ(number, 3);
}

TEST_F(ProcessTypeTest, ProcessNumbersRestartWithEachSecondHostLong) {
    // Counting restarts whenever a process's second host long differs from the one before it in ID
    // order, so 7,7,9,9,9,7 gives 1,2,1,2,3,1; the last 7 starts over at 1 rather than going on to
    // 3.
    const int32_t hostLongs[] = {7, 7, 9, 9, 9, 7};
    const int16_t numbers[] = {1, 2, 1, 2, 3, 1};
    for (int32_t hostLong : hostLongs)
        dynamic_cast<CTestProcess*>(type.FindProcess(Create()))->hostLong2 = hostLong;
    type.NumberProcesses();
    for (int32_t inst = 1; inst <= 6; ++inst)
        EXPECT_EQ(dynamic_cast<CTestProcess*>(type.FindProcess(inst))->processNumber,
                  numbers[inst - 1]);
    int32_t requirements[4];
    // Only indexes 0, 1 and 3 of the requirements are checked.
    type.GetDSPRequirements(requirements);
    EXPECT_EQ(requirements[0], 1);
    EXPECT_EQ(requirements[1], 1);
    EXPECT_EQ(requirements[3], 0);
}

TEST_F(ProcessTypeTest, AllocationsNeedTheDSPGroup) {
    try {
        // A type that belongs to no DSP group throws CDAEError -7027 when asked to allocate from
        // one.
        type.AllocateFromGroup();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7027);
    }
}

TEST_F(ProcessTypeTest, ResourceNameIsTheTypeIdsFourCharacters) {
    unsigned char name[256];
    type.GetResourceName(name);
    EXPECT_EQ(PStringText(name), "tdpl");
}

TEST_F(ProcessTypeTest, ResourcesAreReadUnderTheTypesName) {
    // Resources are read only when the host did not open the library, so this test turns that off.
    SetOpenedByHost(false);
    toolbox.AddResource(FourCharCode("PgTL"), "tdpl", {1, 2, 3});
    Create();
    const ResourceBytes* bytes = type.GetCachedResource(FourCharCode("PgTL"));
    ASSERT_NE(bytes, nullptr);
    // The three stored bytes come back followed by two zero bytes, five in all; a resource type
    // that was never added gives nullptr.
    EXPECT_EQ(*bytes, (ResourceBytes{1, 2, 3, 0, 0}));
    EXPECT_EQ(type.GetCachedResource(FourCharCode("MkTL")), nullptr);
}

}  // namespace
