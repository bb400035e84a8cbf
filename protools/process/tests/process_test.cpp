// The process: control values with and without the host's control data service, the names,
// listeners and messages it exchanges with the service, the token idle, the view binding, the
// resource tables and the defaults of what a plain process does not support.
#include "Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CControlView.h"
#include "CPlugInView.h"
#include "ControlDataMessage.h"
#include "DAEError.h"
#include "FakeHostControlData.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "PlugInEntry.h"
#include "PluginControlDiscrete.h"
#include "ProcessGroup.h"
#include "ProcessType.h"
#include "support/NamelessGroup.h"

namespace {

// An engine whose objects can run out.
class CTestEngine : public CFakeHostEngine {
public:
    // Without objects the engine hands back nullptr, which Initialize turns into a CDAEError
    // carrying -7053, as FailuresOfTheServiceAreThrown expects.
    void* FicNewObject(void* type) override {
        return makesObjects ? CFakeHostEngine::FicNewObject(type) : nullptr;
    }
    bool makesObjects = true;
};

// Routine134 hands out answer and returns status, which GetMasterBypassForTypeFlags passes
// through; GetCachedResource serves table for 'PgTL' only, so any other type reads as a missing
// table.
class CTestType : public CProcessType {
public:
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t Routine134(int32_t, uint32_t* out) override {
        *out = answer;
        return status;
    }
    const ResourceBytes* GetCachedResource(uint32_t type) override {
        return type == FourCharCode("PgTL") ? &table : nullptr;
    }
    uint32_t answer = 0;
    int32_t status = 0;
    ResourceBytes table;
};

// The search resumes one past each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A process with discrete controls 'ctl1', 'ctl2', ... (steps 0..10, default 5); with a view,
// a top view holding one bound control view per control, framed side by side 10 pixels wide.
class CTestProcess : public CProcess {
public:
    explicit CTestProcess(int controls, uint32_t masterBypass = 0) : m_masterBypass(masterBypass) {
        for (int i = 1; i <= controls; ++i) {
            // Adding i to the code of 'ctl0' steps its last character, giving 'ctl1', 'ctl2', the
            // IDs the view lookups below search for.
            const uint32_t id = FourCharCode("ctl0") + uint32_t(i);
            AddControl(new CPluginControl_Discrete(id, ("Control " + std::to_string(i)).c_str(), 0,
                                                   10, 5, true));
        }
    }
    int32_t GetNumInputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetNumOutputs(int16_t* count) override {
        *count = 2;
        return 0;
    }
    int32_t GetMasterBypassControl(int32_t* index) override {
        *index = int32_t(m_masterBypass);
        return 0;
    }
    // Records the type word at offset 4 of each token the process is handed, so tests can see
    // which tokens were passed on rather than answered by the process itself.
    int32_t HandleToken(const void* token) override {
        handled.push_back(ControlData::ReadU32(token, 4));
        return 0;
    }
    CPlugInView* CreateView() override {
        // The base view needs a dialog resource these tests lack, so this path makes Initialize
        // throw.
        if (plainView) return CProcess::CreateView();
        auto* top = new CPlugInView();
        top->SetFrame(ToolboxRect::Make(0, 0, 100, 100));
        // Control i's view spans 10*i to 10*i+10 along Make's first axis and 0 to 10 along its
        // second, so control 2 covers 20 to 30.
        for (int32_t i = 1; i <= CountControls(); ++i) {
            auto* view = new CProcessControlView();
            view->SetID(GetControl(i)->GetID());
            view->SetFrame(ToolboxRect::Make(10 * i, 0, 10 * i + 10, 10));
            view->SetEnabled(true);
            top->AddSubView(view, false);
        }
        return top;
    }
    std::vector<uint32_t> handled;
    bool plainView = false;

private:
    uint32_t m_masterBypass;
};

// Message layout used here and below: target name ID at offset 0, type at 4, subtype at 8, then
// manufacturer at 12, protocol at 16, name ID at 20, length at 36 and payload from 38.
uint32_t Type(const std::vector<uint8_t>& m) {
    return ControlData::ReadU32(m.data(), 4);
}
uint32_t Subtype(const std::vector<uint8_t>& m) {
    return ControlData::ReadU32(m.data(), 8);
}
uint32_t Target(const std::vector<uint8_t>& m) {
    return ControlData::ReadU32(m.data(), 0);
}

// Name IDs come back through a void pointer and are cut to 32 bits to match the keys the fake
// service stores.
uint32_t BaseNameID(CProcess& process) {
    void* id = nullptr;
    process.GetBaseNameID(&id);
    return uint32_t(uintptr_t(id));
}

uint32_t ControlNameID(CProcess& process, int32_t index) {
    void* id = nullptr;
    process.GetControlNameID(index, &id);
    return uint32_t(uintptr_t(id));
}

class ProcessTest : public ::testing::Test {
protected:
    // A new process reads its sample rate and time code from gProcessGroup, so the global must
    // point at the group before any process is built; views stay off unless a test turns them on.
    void SetUp() override {
        gProcessGroup = &group;
        SetPlugInViewsDisabled(true);
    }
    void TearDown() override {
        // The service is torn down while the group is still reachable through the global.
        group.TearDownSDS();
        gProcessGroup = nullptr;
        SetPlugInViewsDisabled(false);
    }
    void WithService() {
        // The fake engine must offer the service before SetUpSDS; the log is cleared so counts
        // cover only what the test itself does.
        engine.hasSDS = true;
        group.SetUpSDS();
        engine.sdsLog.clear();
    }
    int32_t Value(CProcess& process, int32_t index) {
        int32_t value = 0;
        process.GetControlValue(index, &value);
        return value;
    }

    CTestEngine engine;
    CNamelessGroup group;
    CFakeHostControlData service;
    CFakeHostToolbox toolbox;
};

TEST_F(ProcessTest, StartsWithTheGroupsRateAndTimeCode) {
    group.SetSampleRate(48000);
    SFicTimeCodeInfo info{7, 9};
    group.SetTimeCodeInfo(&info);
    CTestProcess process(0);
    EXPECT_EQ(process.GetSampleRate(), 48000);
    EXPECT_EQ(process.GetTimeCodeValue1(), 7);
    EXPECT_EQ(process.GetTimeCodeValue2(), 9);
    // A process not yet adopted by a type keeps -1 as its type index and instance ID.
    EXPECT_EQ(process.GetTypeIndex(), -1);
    EXPECT_EQ(process.GetInstanceID(), -1);
}

TEST_F(ProcessTest, WithoutTheServiceAValueReachesTheControlAtOnce) {
    CTestProcess process(2);
    ASSERT_EQ(process.Initialize(), 0);
    EXPECT_EQ(process.SetControlValue(2, 1234), 0);
    EXPECT_EQ(Value(process, 2), 1234);
    EXPECT_TRUE(service.messages.empty());
    // Index 3 is past the two controls: the call still returns 0, and GetControlValue leaves the
    // zero the helper started with.
    EXPECT_EQ(process.SetControlValue(3, 99), 0);  // bad index: nothing
    EXPECT_EQ(Value(process, 3), 0);
}

TEST_F(ProcessTest, InitializeReservesNamesAndCreatesThreeListenersPerControl) {
    WithService();
    CTestProcess process(2);
    ASSERT_EQ(process.Initialize(), 0);

    const uint32_t base = BaseNameID(process);
    ASSERT_EQ(service.names.count(base), 1u);
    // The base name is reserved at the root, parent 0, and each control name under it.
    EXPECT_EQ(service.names[base].name, "Plug-Ins/Undefined BaseName/Inst0");
    EXPECT_EQ(service.names[base].parent, 0u);
    for (int32_t i = 1; i <= 2; ++i) {
        const uint32_t id = ControlNameID(process, i);
        EXPECT_EQ(service.names[id].name, "Control " + std::to_string(i));
        EXPECT_EQ(service.names[id].parent, base);
    }
    EXPECT_EQ(ControlNameID(process, 3), 0u);

    // Listeners come three per control in a fixed order, so listener n belongs to control n / 3 +
    // 1 and its kind is row n % 3 of kinds: for n = 4, control 2 and the 'GETV'/'CAVL' pair.
    ASSERT_EQ(service.listeners.size(), 6u);
    const uint32_t kinds[3][2] = {{FourCharCode("CURV"), FourCharCode("CAVL")},
                                  {FourCharCode("GETV"), FourCharCode("CAVL")},
                                  {FourCharCode("SETV"), FourCharCode("CHIL")}};
    for (size_t n = 0; n < 6; ++n) {
        const SFicListenerSpec& spec = service.listeners[n];
        const uint32_t id = ControlNameID(process, int32_t(n / 3 + 1));
        EXPECT_EQ(spec.fName, id);
        EXPECT_EQ(spec.fType, kinds[n % 3][0]);
        EXPECT_EQ(spec.fSubtype, kinds[n % 3][1]);
        EXPECT_EQ(spec.fLatest, 1);
        EXPECT_EQ(spec.fTask, &engine.sdsObject);
        EXPECT_EQ(spec.fProtocol, FourCharCode("Ctrl"));
        EXPECT_EQ(spec.fManufacturer, FourCharCode("DGDN"));
    }
    // Each listener leaves one 'F56O' entry in the engine log; Uninitialize releases all names and
    // logs six 'd(object)' entries, one per listener.
    EXPECT_EQ(Count(engine.sdsLog, "F56O"), 6u);

    process.Uninitialize();
    EXPECT_TRUE(service.names.empty());
    EXPECT_EQ(Count(engine.sdsLog, "d(object)"), 6u);
}

TEST_F(ProcessTest, WithoutControlsOnlyTheBaseNameIsReserved) {
    WithService();
    CTestProcess process(0);
    ASSERT_EQ(process.Initialize(), 0);
    EXPECT_EQ(service.names.size(), 1u);
    EXPECT_TRUE(service.listeners.empty());
}

TEST_F(ProcessTest, FailuresOfTheServiceAreThrown) {
    WithService();
    {
        // A reserve failure reaches the caller as a CDAEError with the service's own status; in
        // the second block the failure comes from the engine making no object instead.
        service.reserveStatus = -5;
        CTestProcess process(1);
        try {
            process.Initialize();
            FAIL();
        } catch (const CDAEError& error) {
            EXPECT_EQ(error.GetCode(), -5);
        }
    }
    service.reserveStatus = 0;
    engine.makesObjects = false;
    CTestProcess process(1);
    try {
        process.Initialize();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7053);
    }
}

// A refused base name ends the set-up: no control name is reserved and no listener made.
TEST_F(ProcessTest, ARefusedBaseNameStopsTheSetUp) {
    struct CRefusingBaseName : CFakeHostControlData {
        int32_t FicSDSReserveName(FicObject server, uint32_t parent, const char* name,
                                  uint32_t* id) override {
            // Only the base name starts with "Plug-Ins/", so this refuses it and nothing else; the
            // empty name map and listener list show the process stops at that first refusal.
            if (std::string(name).rfind("Plug-Ins/", 0) == 0) return -5;
            return CFakeHostControlData::FicSDSReserveName(server, parent, name, id);
        }
    } refusing;
    WithService();
    CTestProcess process(2);
    try {
        process.Initialize();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -5);
    }
    EXPECT_TRUE(refusing.names.empty());
    EXPECT_TRUE(refusing.listeners.empty());
    EXPECT_EQ(Count(engine.sdsLog, "F56O"), 0u);
}

TEST_F(ProcessTest, WithTheServiceAValueWaitsForTheHost) {
    WithService();
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    const int32_t before = Value(process, 1);
    const uint32_t id = ControlNameID(process, 1);

    // With the service the value does not land: SetControlValue only sends messages, and the
    // control changes when the host answers through UpdateControlValue.
    EXPECT_EQ(process.SetControlValue(1, 777), 0);
    EXPECT_EQ(Value(process, 1), before);
    ASSERT_EQ(service.messages.size(), 4u);  // touch, notice, set, release
    const std::vector<uint8_t>& set = service.messages[2];
    // Its length 42 is both the vector size and the word at 36; the value sits in the four bytes
    // from 38.
    ASSERT_EQ(set.size(), 42u);
    EXPECT_EQ(Target(set), id);
    EXPECT_EQ(Type(set), FourCharCode("SETV"));
    EXPECT_EQ(Subtype(set), FourCharCode("CAVL"));
    EXPECT_EQ(ControlData::ReadU32(set.data(), 12), FourCharCode("DGDN"));
    EXPECT_EQ(ControlData::ReadU32(set.data(), 16), FourCharCode("Ctrl"));
    EXPECT_EQ(ControlData::ReadU32(set.data(), 20), id);
    EXPECT_EQ(ControlData::ReadI16(set.data(), 36), 42);
    EXPECT_EQ(ControlData::ReadI32(set.data(), 38), 777);

    // UpdateControlValue stores the value and reports it back as a 'CURV' message carrying it at
    // 38.
    EXPECT_EQ(process.UpdateControlValue(1, 777), 0);
    EXPECT_EQ(Value(process, 1), 777);
    const std::vector<uint8_t>& current = service.messages.back();
    EXPECT_EQ(Type(current), FourCharCode("CURV"));
    EXPECT_EQ(ControlData::ReadI32(current.data(), 38), 777);
}

TEST_F(ProcessTest, NestedTouchesSendOneTouchAndOneRelease) {
    WithService();
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    const uint32_t id = ControlNameID(process, 1);

    // Touches are counted: only the first of a run sends anything, a 'CTCH' to the control with 1
    // at 38 and 40, and a 'GIAC' to the service's root name.
    process.TouchControl(1);
    process.TouchControl(1);
    ASSERT_EQ(service.messages.size(), 2u);
    EXPECT_EQ(Subtype(service.messages[0]), FourCharCode("CTCH"));
    EXPECT_EQ(service.messages[0].size(), 44u);
    EXPECT_EQ(ControlData::ReadI16(service.messages[0].data(), 38), 1);
    EXPECT_EQ(ControlData::ReadI32(service.messages[0].data(), 40), 1);
    EXPECT_EQ(Target(service.messages[0]), id);
    EXPECT_EQ(Subtype(service.messages[1]), FourCharCode("GIAC"));
    EXPECT_EQ(service.messages[1].size(), 38u);
    EXPECT_EQ(Target(service.messages[1]), service.rootNameID);

    // The first release only lowers the count; the second, bringing it to zero, sends a message
    // with 0 at 38.
    process.ReleaseControl(1);
    EXPECT_EQ(service.messages.size(), 2u);
    process.ReleaseControl(1);
    ASSERT_EQ(service.messages.size(), 3u);
    EXPECT_EQ(ControlData::ReadI16(service.messages[2].data(), 38), 0);

    // A release without a touch sends nothing and the next touch is announced again.
    process.ReleaseControl(1);
    // The count does not go below zero, so this touch starts a new run and sends its two messages
    // again, five in all.
    process.TouchControl(1);
    EXPECT_EQ(service.messages.size(), 5u);
}

TEST_F(ProcessTest, AddingSaturatesAndEveryUpdateCounts) {
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    // Both add paths clamp instead of wrapping: INT32_MAX - 16 plus 32 stays at INT32_MAX,
    // INT32_MIN + 16 minus 32 stays at INT32_MIN, and 10 - 30 gives -20 as usual.
    struct Case {
        int32_t start;
        int32_t delta;
        int32_t result;
    } cases[] = {{INT32_MAX - 16, 32, INT32_MAX}, {INT32_MIN + 16, -32, INT32_MIN}, {10, -30, -20}};
    for (const Case& c : cases) {
        process.UpdateControlValue(1, c.start);
        process.AddToControlValue(1, c.delta);
        EXPECT_EQ(Value(process, 1), c.result);
        process.UpdateControlValue(1, c.start);
        process.AddToControlValueDirect(1, c.delta);
        EXPECT_EQ(Value(process, 1), c.result);
    }
    // Counted on a fresh, uninitialised process so only these three updates add to the change
    // count.
    CTestProcess counted(1);
    for (int i = 0; i < 3; ++i) counted.UpdateControlValue(1, i);
    int32_t count = -1;
    counted.GetChangeCount(&count);
    EXPECT_EQ(count, 3);
}

TEST_F(ProcessTest, TokenIdleAnswersReadsAndPassesOtherTokens) {
    WithService();
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    process.UpdateControlValue(1, 4321);
    service.messages.clear();
    // Listener 1 is the 'GETV'/'CAVL' listener of control 1.
    void* taskValue = service.listeners[1].fTaskValue;  // the read listener of control 1

    auto token = [](uint32_t type, uint32_t subtype) {
        ControlData::SMessage m = ControlData::MakeMessage(5, type, subtype, 42);
        return std::vector<uint8_t>(m.bytes, m.bytes + sizeof m.bytes);
    };
    service.QueueToken(token(FourCharCode("GETV"), FourCharCode("CAVL")), taskValue);
    service.QueueToken(token(FourCharCode("XXXX"), FourCharCode("YYYY")), taskValue);
    service.idleStatus = -3;

    // Idle answers the 'GETV' token itself with a 'CURV' message holding the current 4321, hands
    // the unknown 'XXXX' token to HandleToken, releases both, runs the service's idle once and
    // returns that idle's status of -3.
    EXPECT_EQ(process.Idle(nullptr), -3);
    ASSERT_EQ(service.messages.size(), 1u);
    const uint32_t id = ControlNameID(process, 1);
    EXPECT_EQ(Target(service.messages[0]), id);
    EXPECT_EQ(Type(service.messages[0]), FourCharCode("CURV"));
    EXPECT_EQ(ControlData::ReadI32(service.messages[0].data(), 38), 4321);
    EXPECT_EQ(process.handled, std::vector<uint32_t>{FourCharCode("XXXX")});
    EXPECT_EQ(service.released, 2);
    EXPECT_EQ(service.idleCalls, 1);
}

TEST_F(ProcessTest, TokensReachTheViewsAndTheIdleStopsAfterTwoTicks) {
    SetPlugInViewsDisabled(false);
    WithService();
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    auto* view = dynamic_cast<CProcessControlView*>(
        process.GetView()->FindSubViewByID(FourCharCode("ctl1")));
    ASSERT_NE(view, nullptr);

    // A highlight token: on flag, two values and the text, as the host lays them out.
    ControlData::SMessage highlight =
        ControlData::MakeMessage(5, FourCharCode("SETV"), FourCharCode("CHIL"), 56);
    // Highlight token layout: on flag at 38, value at 40, NUL-ended text from 42, colour at 54, 56
    // bytes in all; listener 2 is control 1's 'SETV'/'CHIL' listener.
    ControlData::WriteI16(highlight.bytes, 38, 1);
    ControlData::WriteI16(highlight.bytes, 40, 22);
    std::memcpy(highlight.bytes + 42, "auto", 5);
    ControlData::WriteI16(highlight.bytes, 54, 11);
    service.QueueToken(std::vector<uint8_t>(highlight.bytes, highlight.bytes + 56),
                       service.listeners[2].fTaskValue);
    process.DoTokenIdle();
    int16_t colour = 0, value = 0;
    char text[256] = {0};
    EXPECT_TRUE(view->GetHighlightState());
    view->GetHighlightInfo(colour, value, text);
    EXPECT_EQ(colour, 11);
    EXPECT_EQ(value, 22);
    EXPECT_STREQ(text, "auto");

    // A clock that moves one tick per reading lets the idle take one token only.
    struct CMovingClock : CFakeHostToolbox {
        // Each reading moves the clock one tick, so the idle's time limit is reached after the
        // first token; one of the three is released and two stay queued for a later idle.
        uint32_t TickCount() override { return ticks++; }
    } clock;
    for (int i = 0; i < 3; ++i)
        service.QueueToken(std::vector<uint8_t>(highlight.bytes, highlight.bytes + 56),
                           service.listeners[2].fTaskValue);
    const int releasedBefore = service.released;
    process.DoTokenIdle();
    EXPECT_EQ(service.released - releasedBefore, 1);
    EXPECT_EQ(service.tokens.size(), 2u);
}

// A token is read only as far as its own length (at 36) says: one too short for its header, a
// value token without its value and a highlight token without its text and values reach nothing.
TEST_F(ProcessTest, TokensShorterThanTheirMessageAreReleasedUnread) {
    SetPlugInViewsDisabled(false);
    WithService();
    CTestProcess process(1);
    ASSERT_EQ(process.Initialize(), 0);
    auto* view = dynamic_cast<CProcessControlView*>(
        process.GetView()->FindSubViewByID(FourCharCode("ctl1")));
    ASSERT_NE(view, nullptr);
    const int32_t shown = view->GetValue();

    constexpr uint32_t kCURV = FourCharCode("CURV"), kCAVL = FourCharCode("CAVL"),
                       kSETV = FourCharCode("SETV"), kCHIL = FourCharCode("CHIL"),
                       kXXXX = FourCharCode("XXXX");
    struct Case {
        uint32_t type;
        uint32_t subtype;
        int16_t length;
        size_t listener;  // 0: value listener, 2: highlight listener
    };
    // Each length stops short of what its kind needs: 40 cuts the 'CURV' value at 38, 55 the
    // colour at 54, 42 the text and colour, and 30 the header itself, so even the unknown 'XXXX'
    // token is not passed to HandleToken.
    for (const Case& c : {Case{kCURV, kCAVL, 40, 0}, Case{kSETV, kCHIL, 55, 2},
                          Case{kSETV, kCHIL, 42, 2}, Case{kXXXX, kXXXX, 30, 0}}) {
        ControlData::SMessage m = ControlData::MakeMessage(5, c.type, c.subtype, c.length);
        // The host's token holds exactly its length; the header is always there.
        const size_t size = std::max<size_t>(size_t(c.length), ControlData::kHeaderSize);
        service.QueueToken(std::vector<uint8_t>(m.bytes, m.bytes + size),
                           service.listeners[c.listener].fTaskValue);
    }
    const int releasedBefore = service.released;
    process.DoTokenIdle();
    EXPECT_EQ(service.released - releasedBefore, 4);
    EXPECT_EQ(view->GetValue(), shown);
    EXPECT_FALSE(view->GetHighlightState());
    EXPECT_TRUE(process.handled.empty());
}

// A library that the host opened through WinPlugInOpen makes no views, whatever was set before.
TEST_F(ProcessTest, ALibraryOpenedByTheHostMakesNoViews) {
    SetPlugInViewsDisabled(false);
    // Opening by the host forces views off regardless of the earlier setting, and clearing it
    // brings back the false set just before.
    SetOpenedByHost(true);
    EXPECT_TRUE(PlugInViewsDisabled());
    CTestProcess process(1);
    EXPECT_EQ(process.Initialize(), 0);
    EXPECT_EQ(process.GetView(), nullptr);
    SetOpenedByHost(false);
    EXPECT_FALSE(PlugInViewsDisabled());
}

TEST_F(ProcessTest, ViewsBindToTheControlsAndShowHighlights) {
    SetPlugInViewsDisabled(false);
    CTestProcess process(2);
    ASSERT_EQ(process.Initialize(), 0);
    ASSERT_NE(process.GetView(), nullptr);
    auto* second = dynamic_cast<CProcessControlView*>(
        process.GetView()->FindSubViewByID(FourCharCode("ctl2")));
    ASSERT_NE(second, nullptr);

    int dummyPort = 0;
    // Any non-null port binds each control view to the process's view process; with the binding
    // and no service, a set value reaches the view at once.
    process.SetViewPort(reinterpret_cast<OpaqueGrafPtr*>(&dummyPort));
    EXPECT_EQ(second->GetProcess(), process.GetViewProcess());
    process.SetControlValue(2, 100);
    EXPECT_EQ(second->GetValue(), 100);

    // The arguments after the index are on flag, colour, value and text; SetControlHighlightInfo
    // then changes only the flag and colour, so value 4 and "lit" stay.
    process.HighlightControl(2, 1, 3, 4, "lit");
    int16_t on = 0, colour = 0;
    process.GetControlHighlightInfo(2, &on, &colour);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(colour, 3);
    process.SetControlHighlightInfo(2, 0, 6);
    int16_t value = 0;
    char text[256] = {0};
    second->GetHighlightInfo(colour, value, text);
    EXPECT_EQ(colour, 6);
    EXPECT_EQ(value, 4);
    EXPECT_STREQ(text, "lit");

    int32_t index = 0;
    // The point's 25 falls in control 2's 20 to 30 span and its 5 in the shared 0 to 10 span.
    process.GetControlIndexFromPoint(Point{5, 25}, &index);
    EXPECT_EQ(index, 2);

    uint32_t id = 0;
    // Index 0 names no control: the call returns -7300 and still writes 'NONE'.
    EXPECT_EQ(process.GetControlID(0, &id), -7300);
    EXPECT_EQ(id, FourCharCode("NONE"));

    // Clearing the port unbinds the views, and Uninitialize removes the view itself.
    process.SetViewPort(nullptr);
    EXPECT_EQ(second->GetProcess(), nullptr);
    process.Uninitialize();
    EXPECT_EQ(process.GetView(), nullptr);
}

TEST_F(ProcessTest, AViewThatCannotBeSetUpIsDropped) {
    SetPlugInViewsDisabled(false);
    CTestProcess process(1);
    process.plainView = true;  // a dialog view without its dialog resource
    // The failure is thrown out of Initialize and the half-made view is not kept; with views
    // disabled CreateView makes none at all.
    EXPECT_THROW(process.Initialize(), CDAEError);
    EXPECT_EQ(process.GetView(), nullptr);
    SetPlugInViewsDisabled(true);
    EXPECT_EQ(process.CreateView(), nullptr);
}

TEST_F(ProcessTest, ResourceTablesAreReadByKey) {
    CTestType type;
    // {k 2, m 5, 4 cells 1..4}, {k 1, m 5, 2 cells 7, 8}, end.
    const int16_t words[] = {2, 5, 4, 1, 2, 3, 4, 1, 5, 2, 7, 8, 0};
    // Table format, as int16 words: k, m, a cell count, then the cells, repeated; the trailing 0
    // ends the table.
    type.table.resize(sizeof words);
    std::memcpy(type.table.data(), words, sizeof words);
    CTestProcess process(0);
    process.SetProcessType(&type);
    const uint32_t table = FourCharCode("PgTL");
    const uint32_t missing = FourCharCode("MkTL");

    // A count looks for the entry whose k equals the key, else the k = 1 entry, with e = key / k,
    // and returns m / e rounded up; key -1 takes the first entry's m, and a missing table gives
    // -1.
    struct CountCase {
        int16_t key;
        int32_t count;
    } counts[] = {
        {-1, 5},  // the first entry's m
        {2, 5},   // its own entry: 5 / (2 / 2)
        {3, 2},   // the key-1 entry: 5 / 3 raised to the next whole number
        {6, 1},   // 5 / 6 raised
        {5, 1},   // 5 / 5
    };
    for (const CountCase& c : counts)
        EXPECT_EQ(process.GetResourceUnitCount(table, c.key), c.count) << c.key;
    EXPECT_EQ(process.GetResourceUnitCount(missing, -1), -1);

    // A value is cell[(row * e) * k + column] of the chosen entry, 0 when the column reaches e *
    // k, when m - row * e falls below 1 or when the cell lies past the entry's cells; a missing
    // table gives -1.
    struct ValueCase {
        int16_t key, row, column;
        int32_t value;
    } values[] = {
        {-1, 1, 1, 4},  // cell[1 * 2 + 1]
        {-1, 1, 2, 0},  // column past k
        {-1, 5, 0, 0},  // row past m
        {2, 1, 1, 4},   // e 1: cell[(1 * 1) * 2 + 1]
        {3, 0, 1, 8},   // key-1 entry, e 3: cell[1]
        {3, 0, 3, 0},   // column past e * k
        {3, 1, 0, 0},   // cell[3] lies past the entry's two cells
        {3, 2, 0, 0},   // rest 5 - 6 below 1
    };
    for (const ValueCase& c : values)
        EXPECT_EQ(process.GetResourceUnitValue(table, c.key, c.row, c.column), c.value)
            << c.key << " " << c.row << " " << c.column;
    EXPECT_EQ(process.GetResourceUnitValue(missing, 2, 0, 0), -1);

    // An entry is found only by its exact k, so key 4 is absent though the k = 1 entry answers
    // counts for unmatched keys; key -1 finds the first entry of any present table.
    EXPECT_EQ(process.HasResourceEntry(table, 2), 1);
    EXPECT_EQ(process.HasResourceEntry(table, 4), 0);
    EXPECT_EQ(process.HasResourceEntry(table, -1), 1);
    EXPECT_EQ(process.HasResourceEntry(missing, -1), 0);

    // Without a key-1 entry an unknown key finds nothing; a truncated table ends early.
    const int16_t shortWords[] = {2, 5, 40, 1};
    type.table.resize(sizeof shortWords);
    std::memcpy(type.table.data(), shortWords, sizeof shortWords);
    // The short table has no k = 1 entry, so key 7 counts -1; its entry claims 40 cells but holds
    // one, and cell 1 reads as 0.
    EXPECT_EQ(process.GetResourceUnitCount(table, 7), -1);
    EXPECT_EQ(process.GetResourceUnitValue(table, 2, 0, 1), 0);
}

TEST_F(ProcessTest, MasterBypassForTypeFlagsAsksTheType) {
    CTestType type;
    type.answer = 0x4;
    type.status = -2;
    CTestProcess process(0, 3);
    uint32_t index = 1;
    // Without a type the call succeeds and clears the index.
    EXPECT_EQ(process.GetMasterBypassForTypeFlags(0x4, &index), 0);  // no type
    EXPECT_EQ(index, 0u);
    process.SetProcessType(&type);
    // With a type, Routine134's status is returned as is, and the index is the master bypass
    // control, 3, only when the flag asked for is set in the type's answer.
    EXPECT_EQ(process.GetMasterBypassForTypeFlags(0x4, &index), -2);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(process.GetMasterBypassForTypeFlags(0x8, &index), -2);
    EXPECT_EQ(index, 0u);
}

TEST_F(ProcessTest, ControlQueriesAndTexts) {
    CTestProcess process(1);
    process.UpdateControlValue(1, process.GetControl(1)->GetDefaultValue());
    int32_t steps = 0;
    process.GetControlNumSteps(1, &steps);
    // Steps 0 to 10 count as 11; a missing index gives 0 steps and reports continuous.
    EXPECT_EQ(steps, 11);
    process.GetControlNumSteps(2, &steps);
    EXPECT_EQ(steps, 0);
    int32_t continuous = 0;
    process.IsControlContinuous(2, &continuous);
    EXPECT_EQ(continuous, 1);

    char name[32];
    process.GetControlName(1, name);
    EXPECT_STREQ(name, "Control 1");
    process.GetControlName(5, name);
    EXPECT_STREQ(name, "");
    int16_t out = 9;
    char shortName[8];
    // The name is cut to fit 4 characters, and 0 is written to out.
    process.GetControlNameOfLength(1, shortName, 4, FourCharCode("PcTL"), &out);
    EXPECT_LE(std::strlen(shortName), 4u);
    EXPECT_EQ(out, 0);

    char text[16] = {0};
    // The default 5 reads as "5"; a missing control gives an empty string.
    process.GetControlValueString(1, process.GetControl(1)->GetDefaultValue(), text, 105);
    EXPECT_STREQ(text, "5");
    process.GetControlValueString(7, 0, text, 10);
    EXPECT_STREQ(text, "");
}

TEST_F(ProcessTest, DefaultsOfAPlainProcess) {
    CTestProcess process(0);
    // A plain process refuses to change its port counts and answers the other optional calls with
    // their own error codes; GetChunkIDByIndex still writes four spaces, and the plug-in spec set
    // is read back.
    EXPECT_EQ(process.SetNumInputs(2), -7152);
    EXPECT_EQ(process.SetNumOutputs(2), -7153);
    EXPECT_EQ(process.CopyInputInfoToOutputs(), -7000);
    EXPECT_EQ(process.GetControlValueInfo(0, 0, 0, nullptr), -7304);
    uint32_t id = 0;
    EXPECT_EQ(process.GetChunkIDByIndex(1, &id), -7157);
    EXPECT_EQ(id, FourCharCode("    "));
    EXPECT_EQ(process.GetNumStems(nullptr), -7000);
    char base[256];
    process.GetBaseName(base);
    EXPECT_STREQ(base, "Plug-Ins/Undefined BaseName");
    SFicPlugInSpec spec{};
    spec.fWords[12] = 77;
    process.SetPlugInSpec(&spec);
    SFicPlugInSpec copy{};
    process.GetPlugInSpec(&copy);
    EXPECT_EQ(copy.fWords[12], 77u);
    EXPECT_EQ(process.NumInputs(), 1);
    EXPECT_EQ(process.NumOutputs(), 2);
}

}  // namespace
