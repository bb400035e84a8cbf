/*
 * Tests how a CDSPProcessGroup creates DSP objects and obtains DSPs. CObjectGroup's NewDSPObject
 * returns a CScriptedDSP that appends each call, and its own destruction, to gLog, so the tests
 * can check the order of setup, load, release and delete. The fixture resets host services and the
 * fake DSI and marks the library opened by the host before initialising the group. A fake DSP
 * manager placed in FakeDsi shows whether allocation goes through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "DSP.h"
#include "DSPManagerOperations.h"
#include "DSPProcessGroup.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "HostServices.h"
#include "PlugInEntry.h"

namespace {

std::string gLog;

class CScriptedDSP : public CDSP {
public:
    void SetUp(DsiDSPRecord*) override { gLog += "setup "; }
    void Release() override { gLog += "release "; }
    void LoadDSPCode(const DSPCodeSource*, int16_t codeID) override {
        gLog += "load" + std::to_string(codeID) + " ";
    }
    ~CScriptedDSP() override { gLog += "delete "; }
};

class CObjectGroup : public CDSPProcessGroup {
public:
    int32_t GetGroupName(char* text, int32_t) override {
        text[0] = 0;
        return kDAENoErr;
    }
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    CDSP* NewDSPObject(int32_t, int32_t, DsiDSPRecord*) override { return new CScriptedDSP; }
};

// A DSP manager that hands out one DSP and takes it back.
class CFakeManager : public IDSPManagerAllocation {
public:
    // Hands itself out for any guid and keeps counts fixed at 1, because the test owns it on the
    // stack.
    int32_t DSI_API QueryInterface(const DsiGuid&, void** object) override {
        *object = this;
        return 0;
    }
    uint32_t DSI_API AddRef() override { return 1; }
    uint32_t DSI_API Release() override { return 1; }
    int32_t DSI_API Operation3() override { return 0; }
    int32_t DSI_API Operation4() override { return 0; }
    int32_t DSI_API Operation5() override { return 0; }
    int32_t DSI_API Operation6() override { return 0; }
    int32_t DSI_API Operation7() override { return 0; }
    int32_t DSI_API AllocateDSP(IProcessGroup* group, DsiDSPRecord** dsp) override {
        askedBy = group;
        *dsp = &record;
        return 0;
    }
    int32_t DSI_API ReleaseDSP(DsiDSPRecord* dsp) override {
        released = dsp;
        // A distinct non-zero status, so the test can see ReleaseDSP pass the manager's result
        // back.
        return -4;
    }
    IProcessGroup* askedBy = nullptr;
    DsiDSPRecord* released = nullptr;
    DsiDSPRecord record{};
};

class DSPObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(true);
        gLog.clear();
        group.Initialize();
    }
    void TearDown() override {
        ResetHostServices();
        SetOpenedByHost(false);
    }

    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CObjectGroup group;
    DsiDSPRecord dsp{};
};

TEST_F(DSPObjectsTest, ADSPObjectIsListedSetUpAndLoaded) {
    SetHostCallbackProc(&CFakeHostEngine::ComponentCallback);
    CDSP* object = nullptr;
    // With the host callback set, creation runs setup and then loads code 0, keeps the last
    // argument 2 as the user value, and lists the object.
    EXPECT_EQ(group.CreateDSPObject(&dsp, &object, 1, 2), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(gLog, "setup load0 ");
    EXPECT_EQ(object->GetUserValue(), 2);
    ASSERT_EQ(group.GetDSPObjectList()->size(), 1u);
    EXPECT_EQ(group.GetDSPObjectList()->front(), object);
}

TEST_F(DSPObjectsTest, AHostRefusalUndoesTheObject) {
    // Preset to a non-null value so that the test shows the failure path clearing it.
    CDSP* object = reinterpret_cast<CDSP*>(&dsp);
    try {
        group.CreateDSPObject(&dsp, &object, 1, 2);  // no host callback: -7175
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), kDAEErrNoHostCallback);
    }
    EXPECT_EQ(object, nullptr);
    // The refused object is released and deleted before the error leaves, and it is not left in
    // the list.
    EXPECT_EQ(gLog, "setup release delete ");
    EXPECT_TRUE(group.GetDSPObjectList()->empty());
}

TEST_F(DSPObjectsTest, DSPsComeFromTheManagerWhenThereIsOne) {
    DsiDSPRecord* allocated = &dsp;
    // With no manager, allocation answers 0 but gives a null DSP, and releasing any record answers
    // 0.
    EXPECT_EQ(group.AllocateDSP(&allocated), 0);
    EXPECT_EQ(allocated, nullptr);
    EXPECT_EQ(group.ReleaseDSP(&dsp), 0);

    CFakeManager manager;
    FakeDsi().manager = &manager;
    EXPECT_EQ(group.AllocateDSP(&allocated), 0);
    // Once the manager is present, the group hands itself to the manager and passes on the record
    // it gets back.
    EXPECT_EQ(allocated, &manager.record);
    EXPECT_EQ(manager.askedBy, static_cast<IProcessGroup*>(&group));
    EXPECT_EQ(group.ReleaseDSP(allocated), -4);
    EXPECT_EQ(manager.released, &manager.record);
}

}  // namespace
