// The bridge's AudioSuite process around real effect definitions: its controls, the value mapping
// between controls and parameters, the render in stereo and mono, and the custom UI it drives.
#include <gtest/gtest.h>

// Before any header that brings in the system headers, whose macros rename members of the views'
// host.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CNoResourceView.h"
#include "CNoUIView.h"
#include "ControlValueMapping.h"
#include "Effect.h"
#include "EffectGroup.h"
#include "EffectType.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ICustomUI.h"
#include "NoUIProcess.h"
#include "PluginControl.h"
#include "ProToolsEffects.h"
#include "ProcessGroupInterface.h"
#include "ViewSymbols.h"

namespace {

class CTestEffectGroup : public CEffectGroup {
public:
    CTestEffectGroup() {
        SetManufacturer("Tidemar, Inc.", FourCharCode("TdFx"));
        SetProduct("Tidemar Audio Mirelle", 1);
    }
    void BuildEffectTypes() override {}
};

// Kind 1, stereo in and out, as the bridge's effect types are.
class CTestEffectType : public CEffectType {
public:
    CTestEffectType() : CEffectType(FourCharCode("tdte"), 0xABCDEF00u, 1, 0) {
        SetChannelCounts(2, 2);
    }
};

struct UIRecord {
    std::vector<std::pair<int32_t, int32_t>> values;
    std::vector<BridgeWindow> opens;
    std::vector<Rect> draws;
    int closes = 0;
    int idles = 0;
    bool deleted = false;
};

// A custom UI 272 x 134 that records what the process asks of it.
class RecordingUI : public ICustomUI {
public:
    RecordingUI(INoUIProcess* process, UIRecord& record) : ICustomUI(process), record_(record) {}
    ~RecordingUI() override { record_.deleted = true; }
    bool Open(BridgeWindow parent, int16_t, int16_t) override {
        record_.opens.push_back(parent);
        return parent != nullptr;
    }
    bool Close() override {
        ++record_.closes;
        return true;
    }
    int32_t SetControlValue(int32_t index, int32_t value) override {
        record_.values.emplace_back(index, value);
        return 0;
    }
    void Idle() override { ++record_.idles; }
    void Draw(int16_t left, int16_t top, int16_t right, int16_t bottom) override {
        record_.draws.push_back({top, left, bottom, right});
    }
    void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override {
        *left = 0;
        *top = 0;
        *right = 272;
        *bottom = 134;
    }
    void SetRect(int16_t, int16_t, int16_t, int16_t) override {}
    void GetControlIndexFromPoint(int16_t, int16_t, int32_t* index) override { *index = 2; }

private:
    UIRecord& record_;
};

UIRecord gUI;
ICustomUI* MakeRecordingUI(INoUIProcess* process, AudioEffect*) {
    return new RecordingUI(process, gUI);
}
BridgeWindow gPortWindow = reinterpret_cast<BridgeWindow>(0x4242);
BridgeWindow PortWindow(OpaqueGrafPtr*) {
    return gPortWindow;
}

class BridgeProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        gProcessGroup = &group_;
        SetPlugInViewsDisabled(true);
        gUI = UIRecord{};
        SetCustomUIFactory(&MakeRecordingUI);
        SetPortWindowFunction(&PortWindow);
    }
    void TearDown() override {
        gProcessGroup = nullptr;
        SetPlugInViewsDisabled(false);
        SetCustomUIFactory(nullptr);
        SetPortWindowFunction(nullptr);
    }
    std::unique_ptr<CNoUIProcessAS> Start(CFilterWrap* definition) {
        std::unique_ptr<CNoUIProcessAS> process(new CNoUIProcessAS(definition));
        process->SetProcessType(&type_);
        EXPECT_EQ(process->Initialize(), 0);
        return process;
    }
    static int32_t Value(CProcess& process, int32_t index) {
        int32_t value = 0;
        process.GetControlValue(index, &value);
        return value;
    }

    CFakeHostEngine engine_;
    CFakeHostToolbox toolbox_;
    CTestEffectGroup group_;
    CTestEffectType type_;
};

// A connection record over a buffer of its own.
struct Connection {
    explicit Connection(int32_t frames, float rate = 44100.0f, float fill = 0.0f)
        : samples(size_t(frames > 0 ? frames : 0), fill) {
        std::memset(&record, 0, sizeof record);
        record.fSamples = samples.data();
        record.fFrames = frames;
        record.fSampleRate = rate;
    }
    std::vector<float> samples;
    SFicASConnection record;
};

// Four controls come from a three-parameter definition: control 1 is the master bypass, and
// controls 2 to 4 stand for parameters 0 to 2, each named with its own control index. The
// identifiers differ only in their first character, which counts up from '0'; index 10 gives ':',
// the character after '9'.
TEST_F(BridgeProcessTest, MasterBypassThenOneControlPerParameter) {
    auto process = Start(new CDelay);  // three parameters
    ASSERT_EQ(process->CountControls(), 4);
    const struct {
        uint32_t id;
        const char* name;
    } expected[] = {{FourCharCode("bypa"), "Master Bypass"},  // the first of its names
                    {FourCharCode("0djp"), "TD0002"},
                    {FourCharCode("1djp"), "TD0003"},
                    {FourCharCode("2djp"), "TD0004"}};
    // Control indices are 1-based, so expected[i - 1] holds the entry for control i.
    for (int32_t i = 1; i <= 4; ++i) {
        uint32_t id = 0;
        process->GetControlID(i, &id);
        EXPECT_EQ(id, expected[i - 1].id) << i;
        char name[32] = {};
        process->GetControlName(i, name);
        EXPECT_STREQ(name, expected[i - 1].name) << i;
    }
    int32_t master = 0;
    process->GetMasterBypassControl(&master);
    EXPECT_EQ(master, 1);
    EXPECT_EQ(ParameterControlID(10), FourCharCode(":djp"));
}

// Control 3 drives parameter 1 and control 2 drives parameter 0, so the offset is two. INT32_MAX
// maps to 1.0 and INT32_MIN maps to 0.0, and reading control 3 back gives the host value it was
// set to.
TEST_F(BridgeProcessTest, HostValuesBecomeParameters) {
    auto process = Start(new CDelay);
    ASSERT_EQ(process->GetEffect()->GetNumParams(), 3);
    EXPECT_EQ(process->SetControlValue(3, INT32_MAX), 0);
    EXPECT_EQ(process->GetEffectObject()->getParameter(1), 1.0f);
    EXPECT_EQ(Value(*process, 3), INT32_MAX);
    process->SetControlValue(2, INT32_MIN);
    EXPECT_EQ(process->GetEffectObject()->getParameter(0), 0.0f);
}

// A parameter set straight on the effect object leaves control 2's default and value at 0. The
// default call also overwrites the seed 12345, which shows it wrote an answer.
TEST_F(BridgeProcessTest, DefaultIsTheEffectsCurrentValue) {
    auto process = Start(new CDelay);
    process->GetEffectObject()->setParameter(0, 0.5f);
    int32_t value = 12345;
    EXPECT_EQ(process->GetControlDefaultValue(2, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Value(*process, 2), 0);
}

// A value arriving through the INoUIProcess side changes only what the control reports. Here
// 1073741823 is about half the positive range, and parameter 1 keeps the value it had before.
TEST_F(BridgeProcessTest, EditorValuesOnlyReachTheControl) {
    auto process = Start(new CDelay);
    const float before = process->GetEffectObject()->getParameter(1);
    INoUIProcess& link = *process;
    link.SetControlValueFromUI(3, 1073741823);
    EXPECT_EQ(Value(*process, 3), 1073741823);
    EXPECT_EQ(process->GetEffectObject()->getParameter(1), before);
}

// Turning on bypass through control 1 leaves all three parameters where they were. The bypassed
// render then copies each input to its output, sets each output record to 64 frames and sets each
// input record to 0.
TEST_F(BridgeProcessTest, BypassLeavesParametersAndCopies) {
    auto process = Start(new CDelay);
    std::vector<float> before;
    for (int i = 0; i < 3; ++i) before.push_back(process->GetEffectObject()->getParameter(i));
    process->SetControlValue(1, INT32_MAX);
    EXPECT_TRUE(process->IsBypassOn());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(process->GetEffectObject()->getParameter(i), before[size_t(i)]);

    Connection in0(64, 44100.0f, 0.25f), in1(64, 44100.0f, -0.5f), out0(64), out1(64);
    EXPECT_EQ(
        process->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, true), 64);
    EXPECT_EQ(out0.samples, in0.samples);
    EXPECT_EQ(out1.samples, in1.samples);
    EXPECT_EQ(out0.record.fFrames, 64);
    EXPECT_EQ(out1.record.fFrames, 64);
    EXPECT_EQ(in0.record.fFrames, 0);
    EXPECT_EQ(in1.record.fFrames, 0);
}

// Each call below is refused with 0 frames: inputs of different lengths (1024 and 1023), an input
// with no samples, an output with no inputs, and an output with no buffer. In each case the
// outputs keep their 7.0 fill and the records keep their frame counts.
TEST_F(BridgeProcessTest, UnrenderableConnectionsAreLeftAlone) {
    auto process = Start(new CDelay);
    Connection in0(1024, 44100.0f, 1.0f), in1(1023, 44100.0f, 1.0f), out0(1024, 44100.0f, 7.0f),
        out1(1024, 44100.0f, 7.0f);
    EXPECT_EQ(
        process->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, false), 0);
    EXPECT_EQ(out0.samples[0], 7.0f);
    EXPECT_EQ(in0.record.fFrames, 1024);
    EXPECT_EQ(out0.record.fFrames, 1024);
    in1.record.fFrames = 1024;
    in1.record.fSamples = nullptr;
    EXPECT_EQ(
        process->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, false), 0);
    EXPECT_EQ(process->RenderConnections(nullptr, nullptr, &out0.record, nullptr, false), 0);
    out0.record.fSamples = nullptr;
    EXPECT_EQ(process->RenderConnections(&in0.record, nullptr, &out0.record, nullptr, false), 0);
    EXPECT_EQ(process->GetEffectObject()->getSampleRate(), 44100.0f);  // never passed on
}

// Energy of the output of a block of silence after an impulse: the delay's tail, or nothing when
// the definition was reset between the two blocks. The silence comes at the given rate.
double TailEnergy(CNoUIProcessAS& process, bool newPass, float silenceRate = 44100.0f) {
    const int32_t n = 44100;
    // The first block always runs under pass value 1. A second pass value then marks a new pass
    // for the silent block.
    process.SetPassValue(1);
    Connection in0(n), in1(n), out0(n), out1(n);
    in0.samples[0] = 1.0f;
    in1.samples[0] = 1.0f;
    EXPECT_EQ(
        process.RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, false), n);
    if (newPass) process.SetPassValue(2);
    Connection silent0(n, silenceRate), silent1(n, silenceRate), tail0(n), tail1(n);
    process.RenderConnections(&silent0.record, &silent1.record, &tail0.record, &tail1.record,
                              false);
    double energy = 0;
    for (int i = 0; i < n; ++i)
        energy += double(tail0.samples[size_t(i)]) * tail0.samples[size_t(i)];
    return energy;
}

// Each case uses its own fresh process, so the only difference between them is whether pass value
// 2 arrives between the two blocks.
TEST_F(BridgeProcessTest, ANewPassResetsTheDefinition) {
    auto same = Start(new CDelay);
    EXPECT_GT(TailEnergy(*same, false), 0.0);
    auto renewed = Start(new CDelay);
    EXPECT_EQ(TailEnergy(*renewed, true), 0.0);
}

// A render at a new sample rate starts afresh, as a VST host's resume after setSampleRate does;
// a render at the same rate goes on with the stream.
TEST_F(BridgeProcessTest, ANewSampleRateResetsTheDefinition) {
    auto same = Start(new CDelay);
    EXPECT_GT(TailEnergy(*same, false, 44100.0f), 0.0);
    auto changed = Start(new CDelay);
    EXPECT_EQ(TailEnergy(*changed, false, 48000.0f), 0.0);
    // The rejected rate is not the reason for the silent tail: the effect did take on the new rate
    // of 48000.
    EXPECT_EQ(changed->GetEffectObject()->getSampleRate(), 48000.0f);
}

// The inputs carry 48000 and the effect ends up at that rate. The left output starts filled with
// 9.0, so every sample must be overwritten with a finite value.
TEST_F(BridgeProcessTest, StereoRenderPassesTheSampleRate) {
    auto process = Start(new CDelay);
    Connection in0(256, 48000.0f, 0.1f), in1(256, 48000.0f, 0.1f), out0(256, 48000.0f, 9.0f),
        out1(256);
    EXPECT_EQ(
        process->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, false),
        256);
    EXPECT_EQ(process->GetEffectObject()->getSampleRate(), 48000.0f);
    for (float s : out0.samples) EXPECT_TRUE(std::isfinite(s) && s != 9.0f);
    EXPECT_EQ(in0.record.fFrames, 0);
    EXPECT_EQ(out1.record.fFrames, 256);
}

// The output records' frame counts are the library's answers, not the room of the buffers: the
// host hands outputs at least as long as the input and leaves the records as the last render left
// them, so a block of 512 frames after one of 256 renders in full, in stereo and in mono, processed
// and bypassed.
TEST_F(BridgeProcessTest, ALongerBlockRendersIntoOutputRecordsLeftByTheLastOne) {
    // All four combinations of stereo or mono, processed or bypassed, get a fresh process each.
    // Each one renders 256 frames and then 512.
    for (bool stereo : {true, false}) {
        for (bool bypass : {false, true}) {
            SCOPED_TRACE(std::string(stereo ? "stereo" : "mono") + (bypass ? ", bypassed" : ""));
            auto process = Start(new CDelay);
            // The output records start with 0 frames and are then pointed at fixed 512-frame
            // buffers. Their frame counts are never reset between renders, so the 512 block starts
            // from the 256 the first render wrote.
            Connection out0(0), out1(0);
            std::vector<float> buffers[2] = {std::vector<float>(512, 9.0f),
                                             std::vector<float>(512, 9.0f)};
            out0.record.fSamples = buffers[0].data();
            out1.record.fSamples = buffers[1].data();
            for (int32_t frames : {256, 512}) {
                Connection in0(frames, 44100.0f, 0.25f), in1(frames, 44100.0f, -0.5f);
                EXPECT_EQ(process->RenderConnections(&in0.record, stereo ? &in1.record : nullptr,
                                                     &out0.record, stereo ? &out1.record : nullptr,
                                                     bypass),
                          frames);
                EXPECT_EQ(out0.record.fFrames, frames);
                EXPECT_EQ(in0.record.fFrames, 0);
                for (int c = 0; c < (stereo ? 2 : 1); ++c) {
                    for (int32_t i = 0; i < frames; ++i) {
                        const float s = buffers[c][size_t(i)];
                        ASSERT_TRUE(std::isfinite(s) && s != 9.0f) << "channel " << c << ", " << i;
                    }
                }
                // Bypass must copy the input bit for bit into the rendered part of the left
                // buffer.
                if (bypass) {
                    EXPECT_EQ(std::vector<float>(buffers[0].begin(), buffers[0].begin() + frames),
                              in0.samples);
                }
            }
            // In mono the second output record is never handed over, so it keeps its starting 0.
            EXPECT_EQ(out1.record.fFrames, stereo ? 512 : 0);
        }
    }
}

// The host may hand the same buffer as input and output: the render then equals the one into
// separate buffers.
TEST_F(BridgeProcessTest, RenderingInPlaceEqualsRenderingApart) {
    const int32_t n = 300;
    // Each channel is the same sine with a phase offset of one radian per channel, so the two
    // channels differ.
    auto signal = [](int i, int channel) { return float(std::sin(0.05 * i + channel)) * 0.5f; };
    for (bool stereo : {true, false}) {
        auto apart = Start(new CDelay);
        auto inPlace = Start(new CDelay);
        // The sameOut records are redirected onto same0 and same1 below. Their own vectors stay
        // unused, and each in-place render writes over its input.
        Connection in0(n), in1(n), out0(n), out1(n), same0(n), same1(n);
        for (int i = 0; i < n; ++i) {
            in0.samples[size_t(i)] = same0.samples[size_t(i)] = signal(i, 0);
            in1.samples[size_t(i)] = same1.samples[size_t(i)] = signal(i, 1);
        }
        Connection sameOut0(n), sameOut1(n);
        sameOut0.record.fSamples = same0.samples.data();
        sameOut1.record.fSamples = same1.samples.data();
        if (stereo) {
            ASSERT_EQ(apart->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record,
                                               false),
                      n);
            ASSERT_EQ(inPlace->RenderConnections(&same0.record, &same1.record, &sameOut0.record,
                                                 &sameOut1.record, false),
                      n);
        } else {
            ASSERT_EQ(apart->RenderConnections(&in0.record, nullptr, &out0.record, nullptr, false),
                      n);
            ASSERT_EQ(inPlace->RenderConnections(&same0.record, nullptr, &sameOut0.record, nullptr,
                                                 false),
                      n);
        }
        double energy = 0;
        for (float s : out0.samples) energy += double(s) * s;
        // A silent output would make the equality below hold trivially, so the render must be
        // shown to produce something.
        EXPECT_GT(energy, 0.0);
        EXPECT_EQ(same0.samples, out0.samples) << (stereo ? "stereo" : "mono");
        if (stereo) {
            EXPECT_EQ(same1.samples, out1.samples);
        }
    }
}

// A rate that is not a number, infinite or out of range never reaches the effect; it keeps the
// last rate and the block is still rendered.
TEST_F(BridgeProcessTest, UnusableSampleRatesKeepTheLastRate) {
    // The first render sets the effect to 48000. Each bad rate must then leave 48000 in place for
    // both stereo and mono, while the 16 frames are still rendered.
    auto process = Start(new CDelay);
    Connection first0(16, 48000.0f), first1(16, 48000.0f), firstOut0(16), firstOut1(16);
    ASSERT_EQ(process->RenderConnections(&first0.record, &first1.record, &firstOut0.record,
                                         &firstOut1.record, false),
              16);
    for (float rate :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), 0.0f, -44100.0f, 999.0f, 768001.0f, 3.0e9f}) {
        Connection in0(16, rate, 0.1f), in1(16, rate, 0.1f), out0(16), out1(16);
        EXPECT_EQ(
            process->RenderConnections(&in0.record, &in1.record, &out0.record, &out1.record, false),
            16)
            << rate;
        EXPECT_EQ(process->GetEffectObject()->getSampleRate(), 48000.0f) << rate;
        Connection mono(16, rate, 0.1f), monoOut(16);
        EXPECT_EQ(
            process->RenderConnections(&mono.record, nullptr, &monoOut.record, nullptr, false), 16);
        EXPECT_EQ(process->GetEffectObject()->getSampleRate(), 48000.0f) << rate;
    }
    // The two edge rates are accepted: each one reaches the effect as it stands.
    for (float rate : {1000.0f, 768000.0f}) {
        Connection in0(16, rate), out0(16);
        process->RenderConnections(&in0.record, nullptr, &out0.record, nullptr, false);
        EXPECT_EQ(process->GetEffectObject()->getSampleRate(), rate);
    }
}

TEST_F(BridgeProcessTest, MonoRender) {
    // Both definitions go through the same mono path. Each one gets a single impulse in a
    // 512-frame input and an output prefilled with 9.0.
    for (CFilterWrap* definition :
         {static_cast<CFilterWrap*>(new CDelay), static_cast<CFilterWrap*>(new CPhaser)}) {
        auto process = Start(definition);
        Connection in0(512, 44100.0f, 0.0f), out0(512, 44100.0f, 9.0f);
        in0.samples[0] = 1.0f;
        EXPECT_EQ(process->RenderConnections(&in0.record, nullptr, &out0.record, nullptr, false),
                  512);
        double energy = 0;
        for (float s : out0.samples) {
            ASSERT_TRUE(std::isfinite(s));
            energy += double(s) * s;
        }
        EXPECT_GT(energy, 0.0);
        // 81 is 9 squared, so 512 * 81 is the energy of an output left at its 9.0 fill.
        EXPECT_LT(energy, 512.0 * 81.0);  // the output was cleared before the effect added to it
        EXPECT_EQ(out0.record.fFrames, 512);
        EXPECT_EQ(in0.record.fFrames, 0);
    }
}

// The custom UI does not exist until something needs it: before that, a point query answers 0 and
// leaves the 7 replaced. GetViewRect brings it into being, after which queries go to RecordingUI
// and always answer 2.
TEST_F(BridgeProcessTest, TheCustomUIFollowsViewRequestsAndPort) {
    auto process = Start(new CPhaser);
    int32_t index = 7;
    process->GetControlIndexFromPoint(Point{1, 1}, &index);
    EXPECT_EQ(index, 0);  // no custom UI yet

    Rect rect{1, 1, 1, 1};
    process->GetViewRect(&rect);
    // Rect lists top, left, bottom and right, so RecordingUI's 272 by 134 becomes {0, 0, 134,
    // 272}.
    EXPECT_EQ(rect, (Rect{0, 0, 134, 272}));
    ASSERT_NE(process->GetCustomUI(), nullptr);
    process->GetControlIndexFromPoint(Point{-300, 900}, &index);
    EXPECT_EQ(index, 2);

    // A host control value is forwarded to the custom UI with the same index and value.
    process->SetControlValue(3, INT32_MAX);
    ASSERT_FALSE(gUI.values.empty());
    EXPECT_EQ(gUI.values.back(), (std::pair<int32_t, int32_t>{3, INT32_MAX}));

    auto* port = reinterpret_cast<OpaqueGrafPtr*>(0x1000);
    // A port opens the UI on the window PortWindow answers for that port and draws its full rect
    // once. Taking the port away closes the UI once.
    process->SetViewPort(port);
    ASSERT_EQ(gUI.opens.size(), 1u);
    EXPECT_EQ(gUI.opens[0], gPortWindow);
    ASSERT_EQ(gUI.draws.size(), 1u);
    EXPECT_EQ(gUI.draws[0], (Rect{0, 0, 134, 272}));
    process->SetViewPort(nullptr);
    EXPECT_EQ(gUI.closes, 1);

    process->DoTokenIdle();
    EXPECT_EQ(gUI.idles, 1);
    // Destroying the process deletes the custom UI it made.
    process.reset();
    EXPECT_TRUE(gUI.deleted);
}

// The fake view host is installed through ScopedViewHost for the test's body. The keywords and the
// bridge's view kind must be registered before CreateView builds the tree.
TEST_F(BridgeProcessTest, TheViewTreeHoldsTheBridgeView) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    RegisterViewKeywords();
    RegisterViewKind(kNoUIViewKind, &CreateNoUIView);
    auto process = Start(new CPhaser);
    std::unique_ptr<CPlugInView> view(process->CreateView());
    auto* top = dynamic_cast<CNoResourceView*>(view.get());
    ASSERT_NE(top, nullptr);
    // The top view's frame is the custom UI's rect, with the same Rect order as above.
    EXPECT_EQ(top->GetFrame(), (Rect{0, 0, 134, 272}));
    CNoUIView* bridge = process->GetBridgeView();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->GetSuperView(), top);
    EXPECT_EQ(bridge->GetCustomUI(), process->GetCustomUI());

    process->SetViewPort(nullptr);
    // Taking the port away disables the bridge view as well as closing the UI.
    EXPECT_FALSE(bridge->IsEnabled());
}

// Uninitialising deletes the view tree: the process lets go of the bridge view in it, and a port
// the host sets or takes away afterwards reaches only the custom UI.
TEST_F(BridgeProcessTest, APortAfterUninitialisingLeavesTheDeletedViewAlone) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    RegisterViewKeywords();
    RegisterViewKind(kNoUIViewKind, &CreateNoUIView);
    // SetUp disables plug-in views, so they are enabled again here. With views enabled, Initialize
    // builds the view tree itself, which is why GetView is non-null straight after Start.
    SetPlugInViewsDisabled(false);
    auto process = Start(new CPhaser);
    ASSERT_NE(process->GetView(), nullptr);
    ASSERT_NE(process->GetBridgeView(), nullptr);
    ASSERT_EQ(process->Uninitialize(), 0);
    EXPECT_EQ(process->GetView(), nullptr);
    EXPECT_EQ(process->GetBridgeView(), nullptr);

    // After Uninitialize, a port still returns 0 and opens and draws the custom UI once each.
    // Taking the port away closes the UI once.
    EXPECT_EQ(process->SetViewPort(reinterpret_cast<OpaqueGrafPtr*>(0x1000)), 0);
    EXPECT_EQ(gUI.opens.size(), 1u);
    EXPECT_EQ(gUI.draws.size(), 1u);
    EXPECT_EQ(process->SetViewPort(nullptr), 0);
    EXPECT_EQ(gUI.closes, 1);
}

// This view factory always fails, so building the view description gives no bridge view.
CCustomView* MakeNoView() {
    return nullptr;
}

// A failed CreateView deletes the custom UI and clears both the custom UI and bridge view
// pointers. With the working factory registered again, the next CreateView makes a new UI. That
// new UI records into the same gUI, which is why deleted is reset first.
TEST_F(BridgeProcessTest, AFailedViewTreeTakesTheCustomUIWithIt) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    RegisterViewKeywords();
    RegisterViewKind(kNoUIViewKind, &MakeNoView);  // the description then raises an error
    auto process = Start(new CPhaser);
    EXPECT_EQ(process->CreateView(), nullptr);
    EXPECT_TRUE(gUI.deleted);
    EXPECT_EQ(process->GetCustomUI(), nullptr);
    EXPECT_EQ(process->GetBridgeView(), nullptr);
    RegisterViewKind(kNoUIViewKind, &CreateNoUIView);
    gUI.deleted = false;
    std::unique_ptr<CPlugInView> view(process->CreateView());  // made again on the next need
    EXPECT_NE(view, nullptr);
    EXPECT_NE(process->GetCustomUI(), nullptr);
}

// Without a factory there is no custom UI. CreateView answers null and the view rect comes back
// all zeros, overwriting the 1s. Setting a port makes no check here: the call only has to return.
TEST_F(BridgeProcessTest, NoViewWithoutACustomUI) {
    SetCustomUIFactory(nullptr);
    auto process = Start(new CPhaser);
    EXPECT_EQ(process->CreateView(), nullptr);
    Rect rect{1, 1, 1, 1};
    process->GetViewRect(&rect);
    EXPECT_EQ(rect, (Rect{0, 0, 0, 0}));
    process->SetViewPort(reinterpret_cast<OpaqueGrafPtr*>(0x1000));
}

}  // namespace
