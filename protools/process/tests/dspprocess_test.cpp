// The DSP process: its DSP object's instance count, the connections it passes to the object and
// the release of the object with the last instance.
#include "DSPProcess.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "DAEError.h"
#include "DSPProcessType.h"
#include "FakeHostControlData.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "PlugInEntry.h"
#include "ProcessDSP.h"
#include "ProcessGroup.h"
#include "ProcessGroupInterface.h"
#include "support/NamelessGroup.h"

namespace {

// A DSP object that records the connection messages and its release.
class CRecordingDSP : public CProcessDSP {
public:
    // Message1 and Message2 receive input and output connections as the type index, the process
    // number, the port and the connection value. The Default variants receive disconnections,
    // which carry no connection value.
    int16_t Message1(int16_t a, int16_t b, int16_t c, int16_t d) override {
        log += "in(" + Args({a, b, c, d}) + ")";
        return 0;
    }
    int16_t Message2(int16_t a, int16_t b, int16_t c, int16_t d) override {
        log += "out(" + Args({a, b, c, d}) + ")";
        return 0;
    }
    int16_t Message1Default(int16_t a, int16_t b, int16_t c) override {
        log += "-in(" + Args({a, b, c}) + ")";
        return 0;
    }
    int16_t Message2Default(int16_t a, int16_t b, int16_t c) override {
        log += "-out(" + Args({a, b, c}) + ")";
        return 0;
    }
    void Release() override { log += "release"; }
    // Joins the values with commas and no leading separator, so {3, 4, 5} gives "3,4,5".
    static std::string Args(std::initializer_list<int16_t> values) {
        std::string text;
        for (int16_t v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
    std::string log;
};

// Fixes one input and one output. These counts reach the connection calls below and the conversant
// info.
class CTestDSPProcess : public CDSPProcess {
public:
    int32_t GetNumInputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetNumOutputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
};

TEST(DSPProcessTest, CountsOnItsDSPObjectAndPassesConnections) {
    CRecordingDSP first, second;
    CTestDSPProcess process;
    EXPECT_FALSE(process.IsInstantiated());
    EXPECT_EQ(process.GetProcessNumber(), -1);
    EXPECT_EQ(process.GetDSPLoadPercent(), 100);
    EXPECT_EQ(process.GetDSPLoad(), 100.0);
    // Without a DSP object the call is a no-op that still answers 0.
    EXPECT_EQ(process.ConnectInput(1, 2), 0);  // no DSP object: nothing

    // SetDSPObject answers the value it was given and adds an instance to the object it attaches.
    EXPECT_EQ(process.SetDSPObject(7, &first), 7);
    EXPECT_EQ(process.SetDSPObject(8, &second), 8);
    EXPECT_EQ(first.GetInstanceCount(), 1);
    EXPECT_EQ(second.GetInstanceCount(), 1);
    EXPECT_EQ(process.GetDSPValue(), 8);
    // Setting a null object takes the instance back from the attached object only. The object
    // attached first keeps the count it gained.
    process.SetDSPObject(0, nullptr);
    EXPECT_EQ(second.GetInstanceCount(), 0);
    EXPECT_EQ(first.GetInstanceCount(), 1);

    process.SetDSPObject(1, &second);
    process.SetTypeIndex(3);
    process.SetProcessNumber(4);
    // The connection value is passed on as a 16-bit short, so 0x10006 arrives as 6 in the log
    // below.
    process.ConnectInput(5, 0x10006);
    process.ConnectOutput(6, 7);
    process.DisconnectInput(5);
    process.DisconnectOutput(6);
    EXPECT_EQ(second.log, "in(3,4,5,6)out(3,4,6,7)-in(3,4,5)-out(3,4,6)");

    // Uninitialize drops the last instance and releases the object, so "release" (7 characters)
    // ends the log and the process holds no object afterwards.
    process.Uninitialize();
    EXPECT_EQ(second.GetInstanceCount(), 0);
    EXPECT_EQ(second.log.substr(second.log.size() - 7), "release");
    EXPECT_EQ(process.GetDSPObject(), nullptr);
}

// A DSP object whose release throws.
class CThrowingDSP : public CProcessDSP {
public:
    void Release() override { throw CDAEError(-4322); }
};

// The release of the DSP object that throws as the process is taken down does not keep the
// process's own part up: the object is let go, the service names are freed, and the failure
// reaches the caller.
TEST(DSPProcessTest, UninitialiseTakesTheProcessDownAlthoughTheReleaseThrows) {
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CFakeHostControlData service;
    CNamelessGroup group;
    // Initialize works through the global group. The test sets it first and clears it at the end
    // so that later tests see no stale group.
    gProcessGroup = &group;
    SetOpenedByHost(true);  // no views
    engine.hasSDS = true;
    group.SetUpSDS();
    {
        CThrowingDSP dsp;
        CTestDSPProcess process;
        ASSERT_EQ(process.Initialize(), 0);
        void* baseName = nullptr;
        // After Initialize the process holds a base-name ID; a null ID afterwards shows that
        // Uninitialize freed it despite the throw.
        process.GetBaseNameID(&baseName);
        ASSERT_NE(baseName, nullptr);
        process.SetDSPObject(1, &dsp);
        try {
            process.Uninitialize();
            FAIL();
        } catch (const CDAEError& error) {
            EXPECT_EQ(error.GetCode(), -4322);
        }
        EXPECT_EQ(process.GetDSPObject(), nullptr);
        EXPECT_EQ(dsp.GetInstanceCount(), 0);
        process.GetBaseNameID(&baseName);
        EXPECT_EQ(baseName, nullptr);
    }
    group.TearDownSDS();
    SetOpenedByHost(false);
    gProcessGroup = nullptr;
}

TEST(DSPProcessTest, BothProcessInterfacesAreOneCountedInterface) {
    // The global object count rises by one for each live process, whichever interface refers to
    // it.
    const int32_t before = DOA::CUnknown::GetObjectCount();
    auto* process = new CTestDSPProcess;
    EXPECT_EQ(DOA::CUnknown::GetObjectCount(), before + 1);
    void* first = nullptr;
    void* second = nullptr;
    EXPECT_EQ(process->QueryInterface(IID_IProcess, &first), 0);
    EXPECT_EQ(process->QueryInterface(IID_IProcess2, &second), 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, static_cast<IProcess2*>(process));
    // 3 = one reference from construction plus one from each successful QueryInterface.
    EXPECT_EQ(process->GetReferenceCount(), 3);
    // Preset to a non-null value to show that a refused query writes null.
    void* other = &first;
    EXPECT_NE(process->QueryInterface(IID_IProcessType2, &other), 0);
    EXPECT_EQ(other, nullptr);

    auto* interface = static_cast<IProcess2*>(first);
    interface->SetDSPHostValue(12);
    EXPECT_EQ(interface->GetDSPHostValue(), 12);
    interface->ClearDSPHostValue();
    EXPECT_EQ(interface->GetDSPHostValue(), 0);
    EXPECT_FALSE(interface->IsInstantiated());
    EXPECT_EQ(interface->CallPrecisionHook(), 0);  // no engine
    // Three Release calls match the three references. The object stays counted until the last call
    // answers 0, and then the count drops to where it started.
    interface->Release();
    interface->Release();
    EXPECT_EQ(DOA::CUnknown::GetObjectCount(), before + 1);
    EXPECT_EQ(interface->Release(), 0u);
    EXPECT_EQ(DOA::CUnknown::GetObjectCount(), before);
}

// An engine that manages connections and logs every connection call.
class CConnectionEngine : public CFakeHostEngine {
public:
    // The "cmvc" selector answers the engine itself as the connection manager, or null. Null makes
    // Instantiate skip every connection call.
    int32_t FicGestalt(uint32_t selector, void** answer) override {
        if (selector == FourCharCode("cmvc")) {
            *answer = managesConnections ? this : nullptr;
            return 0;
        }
        return CFakeHostEngine::FicGestalt(selector, answer);
    }
    int32_t FicPrepareForConnections(int16_t open) override {
        log += "P" + std::to_string(open);
        preparing = open != 0;
        return 0;
    }
    uint8_t FicPrepareForConnectionsStatus() override { return preparing ? 1 : 0; }
    int32_t FicReactivateTalker(int32_t, int16_t channel) override {
        log += "T" + std::to_string(channel);
        // failTalkers makes every talker reactivation fail with -20, so the test can check the
        // rollback.
        return failTalkers ? -20 : 0;
    }
    int32_t FicDeactivateTalker(int32_t, int16_t channel) override {
        log += "t" + std::to_string(channel);
        return 0;
    }
    int32_t FicReactivateListener(int32_t, int16_t channel) override {
        log += "L" + std::to_string(channel);
        return 0;
    }
    int32_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t plugIn, uint32_t type,
                                void* spec) override {
        // markSeen captures word 12 as the caller passed it, before the engine fills words 0 to 2.
        // The caller presets 0x87654321 there and later replaces it with the instance ID.
        auto* record = static_cast<SFicPlugInSpec*>(spec);
        markSeen = record->fWords[12];
        record->fWords[0] = manufacturer;
        record->fWords[1] = plugIn;
        record->fWords[2] = type;
        return 0;
    }
    uint32_t markSeen = 0;
    int32_t FicDeactivateListener(int32_t, int16_t channel) override {
        log += "l" + std::to_string(channel);
        return 0;
    }
    bool managesConnections = true;
    bool failTalkers = false;
    bool preparing = false;
    std::string log;
};

TEST(DSPProcessTest, InstantiateOpensTheConnectionsAndDeinstantiateClosesThem) {
    CConnectionEngine engine;
    CRecordingDSP dsp;
    dsp.SetUserValue(33);
    CTestDSPProcess process;
    IProcess2& side = process;

    EXPECT_EQ(side.Instantiate(&dsp), 0);
    EXPECT_TRUE(side.IsInstantiated());
    // The order is: open preparation, reactivate listener 1, reactivate talker 1, close
    // preparation.
    EXPECT_EQ(engine.log, "P1L1T1P0");
    EXPECT_EQ(dsp.GetInstanceCount(), 1);
    int32_t hostLong1 = 0;
    // Host long 1 takes the DSP object's user value of 33, and Deinstantiate resets it to 0.
    process.GetHostLong1(&hostLong1);
    EXPECT_EQ(hostLong1, 33);
    EXPECT_EQ(side.GetDSPObject(), &dsp);

    engine.log.clear();
    EXPECT_EQ(side.Deinstantiate(), 0);
    EXPECT_FALSE(side.IsInstantiated());
    // Teardown reverses the setup order: talker 1 is deactivated before listener 1, inside the
    // same prepare bracket.
    EXPECT_EQ(engine.log, "P1t1l1P0");
    EXPECT_EQ(dsp.GetInstanceCount(), 0);
    EXPECT_EQ(side.GetDSPObject(), nullptr);
    process.GetHostLong1(&hostLong1);
    EXPECT_EQ(hostLong1, 0);
}

TEST(DSPProcessTest, AFailedConnectionLeavesTheProcessDetached) {
    CConnectionEngine engine;
    engine.failTalkers = true;
    CRecordingDSP dsp;
    CTestDSPProcess process;
    IProcess2& side = process;
    EXPECT_EQ(side.Instantiate(&dsp), -20);
    // After talker 1 fails, the listener that was already reactivated is deactivated ("l1") before
    // preparation closes. The instance is taken back and the error -20 is returned.
    EXPECT_EQ(engine.log, "P1L1T1l1P0");
    EXPECT_FALSE(side.IsInstantiated());
    EXPECT_EQ(side.GetDSPObject(), nullptr);
    EXPECT_EQ(dsp.GetInstanceCount(), 0);
    // A null DSP object is refused with -7053, the same code the stem list gives for a null entry.
    EXPECT_EQ(side.Instantiate(nullptr), -7053);

    // Without connection management only the placement happens.
    engine.managesConnections = false;
    engine.log.clear();
    EXPECT_EQ(side.Instantiate(&dsp), 0);
    EXPECT_EQ(engine.log, "");
    EXPECT_TRUE(side.IsInstantiated());
}

// A group whose types are all the mixer of one maker, and claim selector 5 with 2.
class CIdentityGroup : public CProcessGroupInterface {
public:
    int32_t GetTypeIdentity(int32_t number, uint32_t* manufacturer, uint32_t* plugIn,
                            uint32_t* type) override {
        // Records which type number the process asked about, so the test can check that the type
        // index is used.
        asked = number;
        *manufacturer = FourCharCode("Digi");
        *plugIn = FourCharCode("Mixr");
        *type = FourCharCode("tdmx");
        return 0;
    }
    int32_t asked = -1;
};

TEST(DSPProcessTest, PlugInSpecAndConversantInformation) {
    CConnectionEngine engine;
    CIdentityGroup group;
    gProcessGroup = &group;
    CTestDSPProcess process;
    process.SetTypeIndex(2);
    process.SetInstanceID(5);
    // The helper asks the global group for the identity of the process's type index. It builds the
    // plug-in spec through the engine, with word 12 ending as the instance ID 5, and fills the
    // port counts from the process.
    const SConversantInfo info = SConversantInfoFromCDSPProcess(process);
    gProcessGroup = nullptr;

    EXPECT_EQ(group.asked, 2);
    EXPECT_EQ(engine.markSeen, 0x87654321u);
    EXPECT_EQ(info.spec.fWords[0], FourCharCode("Digi"));
    EXPECT_EQ(info.spec.fWords[2], FourCharCode("tdmx"));
    EXPECT_EQ(info.spec.fWords[12], 5u);
    EXPECT_EQ(info.numInputs, 1);
    EXPECT_EQ(info.firstInput, 1);
    EXPECT_EQ(info.numOutputs, 1);
    EXPECT_EQ(info.firstOutput, 1);
    EXPECT_FALSE(info.hasExtraInputs);  // the process has no type
    EXPECT_EQ(info.connections, &engine);
    EXPECT_EQ(info.process, &process);
}

}  // namespace

namespace {

// A type link whose two operations show what reached them; a failing one throws.
class CAnsweringType : public CDSPProcessType {
public:
    // Gives the type link one input and one output. Routine23 answers its argument plus 1, and
    // Routine24 answers 24. When fails is set, Routine23 throws a CDAEError and Routine24 throws a
    // plain int.
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t Routine23(int32_t value) override {
        if (fails) throw CDAEError(-7000);
        return value + 1;
    }
    int32_t Routine24() override {
        if (fails) throw 1;
        return 24;
    }
    bool fails = false;
};

}  // namespace

// IProcess2 operations 10 and 11 pass to the type link's operations 23 and 24; without a link,
// or when the link fails, they answer 0.
TEST(DSPProcessTest, TheTypeLinksOperationsAnswerThroughTheProcess) {
    CFakeHostToolbox toolbox;
    CTestDSPProcess process;
    IProcess2& interface = process;
    // With no type link attached, both operations answer 0.
    EXPECT_EQ(interface.Routine10(6), 0);
    EXPECT_EQ(interface.Routine11(), 0);
    CAnsweringType type;
    process.SetTypeLink(&type);
    EXPECT_EQ(interface.Routine10(6), 7);
    EXPECT_EQ(interface.Routine11(), 24);
    type.fails = true;
    // Both kinds of exception, the CDAEError and the plain int, are absorbed and answered as 0.
    EXPECT_EQ(interface.Routine10(6), 0);
    EXPECT_EQ(interface.Routine11(), 0);
}
