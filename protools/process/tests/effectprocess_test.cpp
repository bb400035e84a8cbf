// The effect processes: what they read from their effect type, the master bypass, the controls
// state chunk 'elck' and the chunk registry, the AudioSuite ports, formats and rendering, keyed
// strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AudioSuiteRecords.h"
#include "CPlugInView.h"
#include "ChunkDataParser.h"
#include "EffectGroup.h"
#include "EffectProcessAS.h"
#include "EffectType.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "PString.h"
#include "PluginControlContinuous.h"
#include "PluginControlDiscrete.h"

namespace {

// Gives the group a maker and a product, which show up in the base name "Plug-Ins/Maker/Pack/7".
// BuildEffectTypes adds nothing, so each test attaches its one type with SetProcessType.
class CTestEffectGroup : public CEffectGroup {
public:
    CTestEffectGroup() {
        SetManufacturer("Maker", FourCharCode("Mkr "));
        SetProduct("Pack", 7);
    }
    void BuildEffectTypes() override {}
};

// Kind 1, two inputs and three outputs; claiming selector 5 makes the port after the inputs the
// extra (side-chain) port.
class CTestEffectType : public CEffectType {
public:
    // Initialize reads these 2 inputs and 3 outputs. Selector 5 makes port 3, the first port after
    // the inputs, the selector-5 port.
    CTestEffectType() : CEffectType(FourCharCode("tdte"), 0xABCDEF00u, 1, 0) {
        SetChannelCounts(2, 3);
        AddSelector(5);
    }
};

constexpr uint32_t kBypass = FourCharCode("bypa");
constexpr uint32_t kGain = FourCharCode("gain");
constexpr uint32_t kMode = FourCharCode("mode");

// Control 1 the master bypass, 2 a continuous gain (0 to 10 in steps of 0.001, default 5),
// 3 a discrete mode (0 to 4, default 2); or only the bypass.
class CTestProcess : public CEffectProcessAS {
public:
    explicit CTestProcess(bool bypassOnly = false) : m_bypassOnly(bypassOnly) {
        // Key 3 answers "three". Key 4 answers an empty string with success, and key 5 is refused
        // with -7000.
        AddKeyString(3, "three");
    }
    // Controls are numbered from 1 in the order they are added: 1 is the bypass, 2 is the gain and
    // 3 is the mode. Each control is then set to its default, so the saved state starts from known
    // values.
    void CreateControls() override {
        AddControl(new CPluginControl_OnOff(kBypass, "Bypass", 0, true, nullptr, nullptr));
        if (!m_bypassOnly) {
            AddControl(new CPluginControl_Linear(kGain, "Gain", 0.0, 10.0, 0.001, 5.0, true,
                                                 nullptr, nullptr));
            AddControl(new CPluginControl_Discrete(kMode, "Mode", 0, 4, 2, true));
        }
        masterDefined = DefineMasterBypassControl(1);
        for (int32_t i = 1; i <= CountControls(); ++i)
            UpdateControlValue(i, GetControl(i)->GetDefaultValue());
    }
    // RenderAudio adds the 64 returned here to the caller's sample count, so 10 becomes 74.
    int32_t DoRenderAudio(bool bypass) override {
        renderedBypassed = bypass;
        return 64;
    }
    void InitializeHook() override { hooked = true; }
    using CEffectProcess::RegisterChunk;

    bool masterDefined = false;
    bool renderedBypassed = false;
    bool hooked = false;

private:
    bool m_bypassOnly;
};

class EffectProcessTest : public ::testing::Test {
protected:
    // Views are disabled so that Initialize creates none, and the global group is set for its
    // lookups. TearDown restores both.
    void SetUp() override {
        gProcessGroup = &group;
        SetPlugInViewsDisabled(true);
    }
    void TearDown() override {
        gProcessGroup = nullptr;
        SetPlugInViewsDisabled(false);
    }
    // The type must be attached before Initialize, which reads the port counts, kind and selector
    // from it.
    void Start(CTestProcess& process) {
        process.SetProcessType(&type);
        ASSERT_EQ(process.Initialize(), 0);
    }
    static int32_t Value(CProcess& process, int32_t index) {
        int32_t value = 0;
        process.GetControlValue(index, &value);
        return value;
    }
    // Follows the host's order of calls: ask for the size, allocate that many bytes, write the
    // chunk ID into the record, then let the process fill it.
    static std::vector<uint8_t> Chunk(CProcess& process) {
        int32_t size = 0;
        EXPECT_EQ(process.GetChunkSize(FourCharCode("elck"), &size), 0);
        std::vector<uint8_t> bytes(size_t(size), 0);
        auto* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
        chunk->fChunkID = FourCharCode("elck");
        EXPECT_EQ(process.GetChunk(FourCharCode("elck"), chunk), 0);
        return bytes;
    }
    static SFicPlugInChunk* AsChunk(std::vector<uint8_t>& bytes) {
        return reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    }

    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CTestEffectGroup group;
    CTestEffectType type;
};

TEST_F(EffectProcessTest, InitializeReadsTheEffectType) {
    CTestProcess process;
    Start(process);
    int16_t inputs = 0, outputs = 0;
    process.GetNumInputs(&inputs);
    process.GetNumOutputs(&outputs);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(outputs, 3);
    EXPECT_EQ(process.GetTypeKind(), 1);
    // Port 3 follows the two inputs, ports 1 and 2.
    EXPECT_EQ(process.GetSelector5Port(), 3);
    EXPECT_EQ(process.GetStemFormats().fFormat[0], -1);
    EXPECT_TRUE(process.masterDefined);
    EXPECT_TRUE(process.hooked);
    // The saved controls are the gain and the mode; the bypass is not saved.
    EXPECT_EQ(process.GetSavedControlCount(), 2);
    int32_t master = 0;
    process.GetMasterBypassControl(&master);
    EXPECT_EQ(master, 1);
    char base[256];
    process.GetBaseName(base);
    EXPECT_STREQ(base, "Plug-Ins/Maker/Pack/7");
}

// Two meters whose readings the test sets, as the derived process's render would.
class CMeteredProcess : public CTestProcess {
public:
    void CreateControls() override {
        CTestProcess::CreateControls();
        // Set after the base controls so the meter count is in place once CreateControls returns.
        SetMeterCount(2);
    }
    // Writes the meter readings and clip flags directly; only the second meter's clip flag is set.
    void Read(int32_t first, int32_t second, uint8_t clip) {
        MeterValues() = {first, second};
        MeterClips() = {0, clip};
    }
};

// The host's meter selectors read through the meter cache (reader 'e'), at most once per tick:
// within a tick they get what the last reading left.
TEST_F(EffectProcessTest, MetersReachTheHostThroughTheCache) {
    CMeteredProcess process;
    Start(process);
    process.Read(800, 300, 0);
    toolbox.ticks = 10;
    int32_t value = -1;
    // The first read at tick 10 fills the cache. Values written later in the same tick stay unseen
    // until the ticks advance.
    EXPECT_EQ(process.GetMeterValue(2, &value), 0);
    EXPECT_EQ(value, 300);
    process.Read(100, 200, 1);
    EXPECT_EQ(process.GetMeterValue(1, &value), 0);
    EXPECT_EQ(value, 800);  // same tick: the stored reading

    toolbox.ticks = 12;
    unsigned char clipped = 0;
    // At tick 12 the cache is refreshed. The clip state is 1 because the second meter's flag is
    // set, and meter 1 now reads 100.
    EXPECT_EQ(process.GetClipState(&clipped), 0);
    EXPECT_EQ(clipped, 1);
    EXPECT_EQ(process.GetMeterValue(1, &value), 0);
    EXPECT_EQ(value, 100);
    // Meter 3 lies past the two meters and answers 0 with success.
    EXPECT_EQ(process.GetMeterValue(3, &value), 0);
    EXPECT_EQ(value, 0);

    // After the clips are cleared and zero readings are taken at a new tick, the clip state reads
    // 0.
    EXPECT_EQ(process.ClearClips(), 0);
    process.Read(0, 0, 0);
    toolbox.ticks = 14;
    EXPECT_EQ(process.GetClipState(&clipped), 0);
    EXPECT_EQ(clipped, 0);
}

TEST_F(EffectProcessTest, BypassFollowsTheMasterControl) {
    CTestProcess process;
    Start(process);
    unsigned char bypassed = 1;
    process.IsBypassed(0, &bypassed);
    EXPECT_EQ(bypassed, 0);

    // Bypass on writes INT32_MAX to the master control. The next render receives the bypass and
    // adds 64 to the sample count.
    process.SetBypass(0, 1);
    process.IsBypassed(0, &bypassed);
    EXPECT_EQ(bypassed, 1);
    EXPECT_TRUE(process.IsBypassOn());
    int32_t samples = 10;
    process.RenderAudio(&samples);
    EXPECT_EQ(samples, 74);
    EXPECT_TRUE(process.renderedBypassed);

    // A value of exactly 0 counts as bypassed but clears the rendering's bypass.
    process.UpdateControlValue(1, 0);
    process.IsBypassed(0, &bypassed);
    EXPECT_EQ(bypassed, 1);
    EXPECT_FALSE(process.IsBypassOn());

    process.SetBypass(0, 0);
    // Bypass off writes INT32_MIN. Any other value, 0 included, reads as bypassed.
    EXPECT_EQ(Value(process, 1), INT32_MIN);
    process.IsBypassed(0, &bypassed);
    EXPECT_EQ(bypassed, 0);
}

TEST_F(EffectProcessTest, ControlsStateChunkHoldsTheSavedControls) {
    CTestProcess process;
    Start(process);
    int32_t count = 0;
    process.GetNumChunks(&count);
    EXPECT_EQ(count, 1);
    uint32_t id = 0;
    EXPECT_EQ(process.GetChunkIDByIndex(1, &id), 0);
    EXPECT_EQ(id, FourCharCode("elck"));
    unsigned char name[256] = {0};
    process.GetChunkName(FourCharCode("elck"), name);
    // The name comes back as a Pascal string whose first byte holds the length.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name) + 1, name[0]), "Complete Controls State");

    // Body: marker 4; "d_gain\0" padded to 8 and 8 value bytes; "l_mode\0" padded to 8 and 4.
    int32_t size = 0;
    process.GetChunkSize(FourCharCode("elck"), &size);
    // 88 bytes in all: a 56-byte chunk header plus the 32-byte body. The custom chunk below shows
    // the same 56 added to its declared 100.
    EXPECT_EQ(size, 56 + 4 + 16 + 12);

    std::vector<uint8_t> saved = Chunk(process);
    ChunkDataParser parser;
    ASSERT_EQ(parser.ParseChunk(AsChunk(saved)), 0);
    double gain = 0.0;
    int32_t mode = 0;
    EXPECT_TRUE(parser.GetDouble("gain", &gain));
    EXPECT_NEAR(gain, 5.0, 1e-8);  // one step of the 32-bit control value
    EXPECT_TRUE(parser.GetLong("mode", &mode));
    EXPECT_EQ(mode, 2);
    // The bypass is not written into the chunk.
    EXPECT_FALSE(parser.GetLong("bypa", &mode));

    const int32_t gainValue = Value(process, 2);
    const int32_t modeValue = Value(process, 3);
    // All three controls are moved away from the saved values, so the comparison must report a
    // difference.
    process.SetBypass(0, 1);
    process.UpdateControlValue(2, 0);
    process.UpdateControlValue(3, INT32_MAX);
    unsigned char equal = 1;
    process.CompareActiveChunk(AsChunk(saved), &equal);
    EXPECT_EQ(equal, 0);

    // The gain and the mode return to their exact 32-bit values. The bypass keeps the INT32_MAX
    // set by SetBypass, yet the chunk now compares equal.
    EXPECT_EQ(process.SetChunk(FourCharCode("elck"), AsChunk(saved)), 0);
    EXPECT_EQ(Value(process, 2), gainValue);
    EXPECT_EQ(Value(process, 3), modeValue);
    EXPECT_EQ(Value(process, 1), INT32_MAX);  // the bypass is not restored
    process.CompareActiveChunk(AsChunk(saved), &equal);
    EXPECT_EQ(equal, 1);
}

// The host makes the record as large as the size it was answered; a controls state that grew
// afterwards is refused (-333) and nothing is written past the record.
TEST_F(EffectProcessTest, AStateLargerThanTheAnsweredSizeIsNotWritten) {
    // Adds a control after Initialize, so the controls state can outgrow a size already answered
    // to the host.
    struct CGrowingProcess : CTestProcess {
        void AddLateControl() {
            AddControl(new CPluginControl_Discrete(FourCharCode("late"), "Late", 0, 4, 1, true));
        }
    } process;
    Start(process);
    int32_t size = 0;
    ASSERT_EQ(process.GetChunkSize(FourCharCode("elck"), &size), 0);
    process.AddLateControl();
    std::vector<uint8_t> record(size_t(size), 0xEE);
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(record.data());
    EXPECT_EQ(process.GetChunk(FourCharCode("elck"), chunk), -333);
    // GetChunkSize still answers the size the record was built with.
    EXPECT_EQ(process.GetChunkSize(FourCharCode("elck"), &size), 0);
    EXPECT_EQ(size_t(size), record.size());
}

TEST_F(EffectProcessTest, ChunksChangeOnlyTheControlsTheyHold) {
    CTestProcess process;
    Start(process);
    ChunkDataParser parser;
    // The chunk holds only the gain, so SetChunk changes the gain and leaves the mode as it was.
    parser.AddDouble("gain", 2.5);
    std::vector<uint8_t> bytes(size_t(parser.GetChunkSize()), 0);
    AsChunk(bytes)->fChunkID = FourCharCode("elck");
    ASSERT_EQ(parser.WriteChunk(AsChunk(bytes)), 0);

    const int32_t modeValue = Value(process, 3);
    process.SetChunk(FourCharCode("elck"), AsChunk(bytes));
    auto* gain = dynamic_cast<CPluginControl_Continuous*>(process.GetControl(2));
    EXPECT_NEAR(gain->GetContinuous(), 2.5, 1e-8);
    EXPECT_EQ(Value(process, 3), modeValue);

    // Values whose texts agree compare equal; other chunk ids always do.
    ChunkDataParser nearby;
    nearby.AddDouble("gain", 2.5 + 1e-9);
    nearby.WriteChunk(AsChunk(bytes));
    unsigned char equal = 0;
    process.CompareActiveChunk(AsChunk(bytes), &equal);
    EXPECT_EQ(equal, 1);
    AsChunk(bytes)->fChunkID = FourCharCode("othr");
    equal = 0;
    process.CompareActiveChunk(AsChunk(bytes), &equal);
    EXPECT_EQ(equal, 1);
    // Getting an unregistered ID is refused with -7157, while setting one answers 0 and changes
    // nothing.
    EXPECT_EQ(process.GetChunk(FourCharCode("othr"), AsChunk(bytes)), -7157);
    EXPECT_EQ(process.SetChunk(FourCharCode("othr"), AsChunk(bytes)), 0);
}

TEST_F(EffectProcessTest, AProcessWithoutSavedControlsSkipsTheControlsState) {
    // With only the bypass there are no saved controls, so the "elck" chunk is left out and the
    // registry is empty.
    CTestProcess process(true);
    Start(process);
    int32_t count = -1;
    process.GetNumChunks(&count);
    EXPECT_EQ(count, 0);
    uint32_t id = 0;
    EXPECT_EQ(process.GetChunkIDByIndex(1, &id), -7157);
    EXPECT_EQ(id, FourCharCode("    "));

    CTestProcess custom(true);
    // Registered before Initialize, the custom chunk becomes index 1 when "elck" is absent. Its
    // size is the declared 100 plus the 56-byte header, 156.
    custom.RegisterChunk(FourCharCode("cust"), "Custom", 100);
    Start(custom);
    EXPECT_EQ(custom.GetChunkIDByIndex(1, &id), 0);
    EXPECT_EQ(id, FourCharCode("cust"));
    int32_t size = 0;
    EXPECT_EQ(custom.GetChunkSize(FourCharCode("cust"), &size), 0);
    EXPECT_EQ(size, 156);
}

// Indices below 1 and past the last chunk answer four blanks and -7157, the extremes included,
// whether or not the controls state chunk is skipped.
TEST_F(EffectProcessTest, ChunkIndicesOutsideTheRegistryAreRefused) {
    CTestProcess withState;
    // With the controls state present, "elck" is index 1 and "cust" is index 2. Without it, "cust"
    // is index 1.
    withState.RegisterChunk(FourCharCode("cust"), "Custom", 100);
    Start(withState);
    CTestProcess withoutState(true);
    withoutState.RegisterChunk(FourCharCode("cust"), "Custom", 100);
    Start(withoutState);
    struct SCase {
        CTestProcess* process;
        int32_t index;
    };
    const SCase cases[] = {
        {&withState, INT32_MIN}, {&withState, -1},        {&withState, 0},
        {&withState, 3},         {&withState, INT32_MAX}, {&withoutState, INT32_MIN},
        {&withoutState, 0},      {&withoutState, 2},      {&withoutState, INT32_MAX},
    };
    for (const SCase& c : cases) {
        uint32_t id = 0;
        EXPECT_EQ(c.process->GetChunkIDByIndex(c.index, &id), -7157) << c.index;
        EXPECT_EQ(id, FourCharCode("    ")) << c.index;
    }
    uint32_t id = 0;
    EXPECT_EQ(withState.GetChunkIDByIndex(2, &id), 0);
    EXPECT_EQ(id, FourCharCode("cust"));
    EXPECT_EQ(withoutState.GetChunkIDByIndex(1, &id), 0);
    EXPECT_EQ(id, FourCharCode("cust"));
}

TEST_F(EffectProcessTest, PortsFollowTheConnectionRules) {
    CTestProcess process;
    Start(process);
    // A port that already holds a connection refuses another: -7100 for an input and -7101 for an
    // output. Ports are numbered from 1, while GetInputConnection takes a zero-based index, so
    // port 1 is index 0.
    EXPECT_EQ(process.ConnectInput(1, 0x1000), 0);
    EXPECT_EQ(process.ConnectInput(1, 0x2000), -7100);
    EXPECT_EQ(process.GetInputConnection(0), reinterpret_cast<void*>(0x1000));
    EXPECT_EQ(process.ConnectOutput(2, 0x3000), 0);
    EXPECT_EQ(process.ConnectOutput(2, 0x3000), -7101);
    // Ports 0 and 49 are out of range. Connecting or querying an input there answers -7106, but
    // IsOutputAvailable answers success with false.
    for (int32_t port : {0, 49}) {
        unsigned char out = 1;
        EXPECT_EQ(process.ConnectInput(port, 0x10), -7106);
        EXPECT_EQ(process.IsInputConnected(port, &out), -7106);
        EXPECT_EQ(process.IsOutputAvailable(port, &out), 0);
        EXPECT_EQ(out, 0);
    }
    // Port 3 is a valid output but was never connected, so disconnecting it answers -7107.
    EXPECT_EQ(process.DisconnectOutput(3), -7107);
    EXPECT_EQ(process.DisconnectOutput(2), 0);
    EXPECT_EQ(process.ConnectInput(1, 0), 0);  // a null record clears
    EXPECT_EQ(process.GetInputConnection(0), nullptr);
    EXPECT_EQ(process.GetInputConnection(48), nullptr);

    // The type's selector-5 port raises the port flag.
    EXPECT_EQ(process.ConnectInput(3, 0x40), 0);
    EXPECT_EQ(process.GetPortFlag(), 1);
    EXPECT_EQ(process.DisconnectInput(3), 0);
    EXPECT_EQ(process.GetPortFlag(), 0);
}

TEST_F(EffectProcessTest, InputInfoAndFormats) {
    CTestProcess process;
    Start(process);
    SFicASConnection input{}, output{};
    input.fInfo[0] = 0x11223344;
    input.fInfo[1] = 0x55667788;
    // The connections are the addresses of the records. CopyInputInfoToOutputs copies both fInfo
    // words from input 1 to output 1, and with nothing connected it still answers 0.
    process.ConnectInput(1, intptr_t(&input));
    process.ConnectOutput(1, intptr_t(&output));
    EXPECT_EQ(process.CopyInputInfoToOutputs(), 0);
    EXPECT_EQ(output.fInfo[0], 0x11223344);
    EXPECT_EQ(output.fInfo[1], 0x55667788);
    process.DisconnectInput(1);
    process.DisconnectOutput(1);
    EXPECT_EQ(process.CopyInputInfoToOutputs(), 0);

    SFicASFormat format{};
    // The default format is 1, 2, 1 at 44100 Hz. CheckFormat accepts it unchanged and rejects
    // fValue2 = 1 with -7104.
    EXPECT_EQ(process.GetDefaultFormat(0, 0, reinterpret_cast<char*>(&format)), 0);
    EXPECT_EQ(format.fValue1, 1);
    EXPECT_EQ(format.fValue2, 2);
    EXPECT_EQ(format.fValue3, 1);
    EXPECT_EQ(format.fSampleRate, 44100.0f);
    EXPECT_EQ(process.CheckFormat(0, 0, reinterpret_cast<char*>(&format)), 0);
    format.fValue2 = 1;
    EXPECT_EQ(process.CheckFormat(0, 0, reinterpret_cast<char*>(&format)), -7104);
}

TEST_F(EffectProcessTest, StringsForKeys) {
    CTestProcess process;
    Start(process);
    unsigned char text[256] = {0};
    EXPECT_EQ(process.GetStringForKey(3, text), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text) + 1, text[0]), "three");
    text[0] = 0;
    EXPECT_EQ(process.GetStringForKey(4, text), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(process.GetStringForKey(5, text), -7000);
    int32_t stems = -1;
    // With no stem formats the process reports 0 stems, and the aux short reads 0.
    EXPECT_EQ(process.GetNumStems(&stems), 0);
    EXPECT_EQ(stems, 0);
    int16_t aux = 5;
    process.GetAuxShort(&aux);
    EXPECT_EQ(aux, 0);
}

}  // namespace
