// CEffect over the tests' fixture definition, as a host and a plug-in central see it. Built for
// the 2.4 interface, the 2.3 interface and the Pro Tools build.
#include "Effect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "AEffEditor.h"
#include "TDEffect.h"

#ifndef SUITE_PROTOOLS_EFFECT
#include "EffectLibrary.h"
#include "IPlugCentral.h"

// Answers the Purlane pack's constants; it is compiled only outside the Pro Tools build.
const PackConstants& LibraryPack() {
    return GetPackConstants(Pack::Purlane);
}
#endif

namespace {

// Unused in the Pro Tools build, where NewEffect passes no host callback.
[[maybe_unused]] VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*,
                                            float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// Tests never delete the instance; the fixture ends each one with effClose on its record.
CEffect* NewEffect() {
#ifdef SUITE_PROTOOLS_EFFECT
    return new CEffect(nullptr, new CTDEffect());
#else
    return new CEffect(Host);
#endif
}

// Forwards to the record's dispatcher, with zero defaults for the arguments a request does not
// use.
VstIntPtr Dispatch(AEffect* e, VstInt32 op, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, op, index, value, ptr, opt);
}

// The buffer starts zeroed, so a display the effect leaves unwritten reads as an empty string.
std::string TextOf(AEffect* e, VstInt32 index) {
    char text[64] = {};
    Dispatch(e, effGetParamDisplay, index, 0, text);
    return text;
}

// Each test gets a fresh instance and talks to it through its AEffect record, as a host would.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        effect = NewEffect();
        record = effect->getAeffect();
    }
    void TearDown() override {
        if (effect) Dispatch(record, effClose);
    }
    CEffect* effect = nullptr;
    AEffect* record = nullptr;
};

// Right after construction the definition is already started at 1024 frames and 44100 Hz, before
// any host call, and knobs 0 and 1 start at 0.5 under program 0.
TEST_F(EffectTest, NewInstanceReportsItsDefinition) {
    EXPECT_EQ(record->numPrograms, 2);
    EXPECT_EQ(record->numParams, 3);
    EXPECT_EQ(record->numInputs, 2);
    EXPECT_EQ(record->numOutputs, 2);
    EXPECT_EQ(record->flags, effFlagsCanReplacing | effFlagsHasVu);
    EXPECT_EQ(record->uniqueID, ('t' << 24) | ('d' << 16) | ('f' << 8) | 'x');
    EXPECT_EQ(Dispatch(record, effGetProgram), 0);
    EXPECT_EQ(record->getParameter(record, 0), 0.5f);
    EXPECT_EQ(record->getParameter(record, 1), 0.5f);
    CFilterWrap& definition = effect->Definition();
    EXPECT_TRUE(definition.IsStarted());
    EXPECT_EQ(definition.GetBlockSizeValue(), 1024);
    EXPECT_EQ(definition.GetSampleRate(), 44100);
}

// The product string repeats the effect name, and the channel-insert capability is answered 0.
TEST_F(EffectTest, HostStrings) {
    char name[64] = {}, product[64] = {}, vendor[64] = {};
    EXPECT_EQ(Dispatch(record, effGetEffectName, 0, 0, name), 1);
    EXPECT_EQ(Dispatch(record, effGetProductString, 0, 0, product), 1);
    EXPECT_EQ(Dispatch(record, effGetVendorString, 0, 0, vendor), 1);
    EXPECT_STREQ(name, "Tidemar Fixture");
    EXPECT_STREQ(product, name);
    EXPECT_STREQ(vendor, "Tidemar, Inc.");
    EXPECT_EQ(Dispatch(record, effGetVendorVersion), 1000);
    EXPECT_EQ(Dispatch(record, effGetPlugCategory), 1);
    EXPECT_EQ(Dispatch(record, effGetVstVersion), SUITE_VST_VERSION);
    EXPECT_EQ(Dispatch(record, effCanDo, 0, 0, const_cast<char*>("plugAsChannelInsert")), 0);
}

// Program 1 sets knob 0 to 1.0. With two programs, 2, 3, -1 and the largest 32-bit value all fall
// outside the list, and the knob change made before them must survive the refused switches.
TEST_F(EffectTest, ProgramsAndTheirNames) {
    Dispatch(record, effSetProgram, 0, 1);
    EXPECT_EQ(record->getParameter(record, 0), 1.0f);
    record->setParameter(record, 1, 0.25f);
    for (VstIntPtr outside : {VstIntPtr{2}, VstIntPtr{-1}, VstIntPtr{3}, VstIntPtr{2147483647}}) {
        SCOPED_TRACE(outside);
        // outside the list: ignored, number and values stay
        Dispatch(record, effSetProgram, 0, outside);
        EXPECT_EQ(Dispatch(record, effGetProgram), 1);
        EXPECT_EQ(record->getParameter(record, 0), 1.0f);
        EXPECT_EQ(record->getParameter(record, 1), 0.25f);
    }

    // An indexed name outside the list returns 0 and leaves the buffer as it was.
    char text[24] = "untouched";
    EXPECT_EQ(Dispatch(record, effGetProgramNameIndexed, 2, 0, text), 0);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(Dispatch(record, effGetProgramNameIndexed, 0, 0, text), 1);
    EXPECT_STREQ(text, "Unity");

    Dispatch(record, effSetProgram, 0, 0);
    // Renaming keeps 23 characters, while the indexed query still answers "Unity" and does not see
    // the rename.
    char longName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Dispatch(record, effSetProgramName, 0, 0, longName);
    Dispatch(record, effGetProgramName, 0, 0, text);
    EXPECT_EQ(std::string(text), std::string(longName, 23));
    EXPECT_EQ(Dispatch(record, effGetProgramNameIndexed, 0, 0, text), 1);
    EXPECT_STREQ(text, "Unity");
}

// The display is the value times 100, truncated to an integer, so 0.257 shows 25; a name asked for
// past the third parameter comes back empty.
TEST_F(EffectTest, ParametersNamesAndDisplays) {
    record->setParameter(record, 0, 0.257f);
    EXPECT_EQ(record->getParameter(record, 0), 0.257f);
    char text[64];
    Dispatch(record, effGetParamDisplay, 0, 0, text);
    EXPECT_STREQ(text, "25");
    Dispatch(record, effGetParamName, 1, 0, text);
    EXPECT_STREQ(text, "Offset");
    Dispatch(record, effGetParamLabel, 1, 0, text);
    EXPECT_STREQ(text, "dc");
    Dispatch(record, effGetParamName, 3, 0, text);
    EXPECT_STREQ(text, "");
}

// Finite values are clamped to [0, 1], and infinities and NaN are dropped so that 0.3 stays; the
// display follows the held value, so 0.75 shows 75.
TEST_F(EffectTest, ParameterValuesAreHeldToTheKnobRange) {
    struct Case {
        float sent, held;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{1e30f, 1.0f}, Case{1.5f, 1.0f}, Case{inf, 0.3f}, Case{-inf, 0.3f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.3f}, Case{-0.5f, 0.0f},
                          Case{-1e30f, 0.0f}, Case{-0.0f, 0.0f}, Case{0.75f, 0.75f}}) {
        SCOPED_TRACE(c.sent);
        record->setParameter(record, 0, 0.3f);
        record->setParameter(record, 0, c.sent);  // non-finite: nothing changes
        EXPECT_EQ(record->getParameter(record, 0), c.held);
        EXPECT_EQ(TextOf(record, 0), std::to_string(static_cast<int>(c.held * 100.0f)));
    }
}

// CEffect keeps the float rate while the definition receives it truncated to an integer; knob 2 at
// 1.0 displays half the definition's rate, 24000 here.
TEST_F(EffectTest, SampleRateIsTruncatedForTheDefinition) {
    Dispatch(record, effSetSampleRate, 0, 0, nullptr, 48000.9f);
    EXPECT_EQ(effect->getSampleRate(), 48000.9f);
    EXPECT_EQ(effect->Definition().GetSampleRate(), 48000);
    // half the definition's rate (48000.9 would give 24000.45)
    record->setParameter(record, 2, 1.0f);
    EXPECT_NEAR(std::stof(TextOf(record, 2)), 24000.0f, 0.1f);
    Dispatch(record, effSetBlockSize, 0, 256);
    EXPECT_EQ(effect->Definition().GetBlockSizeValue(), 256);
}

// A rate the effect cannot run at leaves the base and the definition at the last rate taken, and
// the texts that scale with the rate as they were; the ends of the range are taken.
TEST_F(EffectTest, SampleRateOutsideTheRangeIsNotTaken) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sent;
        int taken;  // the definition's rate afterwards; 0: the last one (32000) stays
    };
    // Accepted rates run from 1000 to 768000 inclusive, and the floats just outside each end are
    // refused; 96000.5 is taken, with the definition truncating it to 96000 while CEffect keeps
    // the fraction.
    for (const Case& c :
         {Case{nan, 0}, Case{-nan, 0}, Case{inf, 0}, Case{-inf, 0}, Case{0.0f, 0}, Case{-0.0f, 0},
          Case{-44100.0f, 0}, Case{999.99994f, 0}, Case{768000.06f, 0}, Case{3e9f, 0},
          Case{1e30f, 0}, Case{std::numeric_limits<float>::max(), 0}, Case{1000.0f, 1000},
          Case{768000.0f, 768000}, Case{96000.5f, 96000}}) {
        SCOPED_TRACE(c.sent);
        // Each case starts from 32000 with its half-rate display checked, so a refused rate must
        // leave exactly these values.
        Dispatch(record, effSetSampleRate, 0, 0, nullptr, 32000.0f);
        record->setParameter(record, 2, 1.0f);
        ASSERT_NEAR(std::stof(TextOf(record, 2)), 16000.0f, 0.01f);
        Dispatch(record, effSetSampleRate, 0, 0, nullptr, c.sent);
        const int taken = c.taken ? c.taken : 32000;
        EXPECT_EQ(effect->Definition().GetSampleRate(), taken);
        EXPECT_EQ(effect->getSampleRate(), c.taken ? c.sent : 32000.0f);
        EXPECT_NEAR(std::stof(TextOf(record, 2)), taken / 2.0f, taken * 1e-6f);  // float pow
    }
}

// The outputs are prefilled with 10 to tell overwriting from adding: replacing must ignore the 10,
// while the accumulating call adds to it on the 2.3 interface and leaves it untouched on 2.4.
TEST_F(EffectTest, ReplacingOverwritesAccumulatingAddsOnlyOn23) {
    // Preset "Double Up": output = 2 * input + 0.5.
    Dispatch(record, effSetProgram, 0, 1);
    Dispatch(record, effMainsChanged, 0, 1);
    float inL[4] = {0.0f, 0.25f, -0.25f, 1.0f}, inR[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float outL[4], outR[4];
    float* in[2] = {inL, inR};
    float* out[2] = {outL, outR};
    for (int i = 0; i < 4; ++i) outL[i] = outR[i] = 10.0f;
    record->processReplacing(record, in, out, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(outL[i], 2.0f * inL[i] + 0.5f);
        EXPECT_FLOAT_EQ(outR[i], 2.0f * inR[i] + 0.5f);
    }
    for (int i = 0; i < 4; ++i) outL[i] = outR[i] = 10.0f;
    record->process(record, in, out, 4);
    for (int i = 0; i < 4; ++i) {
        const float expectedL = SUITE_VST_VERSION < 2400 ? 10.0f + 2.0f * inL[i] + 0.5f : 10.0f;
        EXPECT_FLOAT_EQ(outL[i], expectedL);
    }
}

#ifndef SUITE_PROTOOLS_EFFECT
// A plug-in central of the tests' own: records what the effect asks of it.
struct CentralLog {
    // Counters of every call the central and its editor receive; CentralTest resets the whole
    // struct before each test, and withEditor and returnNull choose what the factory builds.
    int creates = 0, getEditors = 0, releases = 0, editorDeletes = 0;
    int parameterCalls = 0, programCalls = 0, lastIndex = -1;
    AudioEffectX* effect = nullptr;
    std::string packName;
    bool withEditor = true;
    bool returnNull = false;
} g_log;

// Registers itself with the effect on construction, so it becomes the effect's editor, and counts
// its own deletion and the parameter and program notices it receives.
class LoggingEditor : public AEffEditor {
public:
    explicit LoggingEditor(AudioEffect* effect) : AEffEditor(effect) { effect->setEditor(this); }
    ~LoggingEditor() override { ++g_log.editorDeletes; }
    void setParameter(VstInt32 index, float) override {
        ++g_log.parameterCalls;
        g_log.lastIndex = index;
    }
    void programChanged() override { ++g_log.programCalls; }
};

// The destructor is private, so Release is the only way to destroy it; Release deletes the editor
// it created first, then itself.
class LoggingCentral final : public IPlugCentral {
public:
    explicit LoggingCentral(AudioEffectX* effect)
        : editor(g_log.withEditor ? new LoggingEditor(effect) : nullptr) {}
    AEffEditor* GetEditor() override {
        ++g_log.getEditors;
        return editor;
    }
    void Release() override {
        ++g_log.releases;
        delete editor;
        delete this;
    }
    long ShowOptions(HWND) override { return 0; }
    bool GetKnobsDragVertical() override { return false; }
    long ShowHelp(HWND, int) override { return 0; }

private:
    ~LoggingCentral() = default;
    AEffEditor* editor;
};

// Installed as the library's central factory; it records the effect and pack name it is given, and
// returns no object when returnNull is set.
extern "C" IPlugCentral* LoggingCreatePlugCentral(AudioEffectX* effect, const char* packName) {
    ++g_log.creates;
    g_log.effect = effect;
    g_log.packName = packName;
    return g_log.returnNull ? nullptr : new LoggingCentral(effect);
}

class CentralTest : public ::testing::Test {
protected:
    // Installing the logging factory before any CEffect is built makes the constructor call it;
    // TearDown clears it so that tests after this fixture see no factory.
    void SetUp() override {
        g_log = CentralLog();
        g_effectLibrary.createPlugCentral = LoggingCreatePlugCentral;
    }
    void TearDown() override { g_effectLibrary.createPlugCentral = nullptr; }
};

// Construction creates one central, asks it once for an editor and sets the editor flag; knob
// changes reach the editor with their index, and a program change adds one programChanged.
TEST_F(CentralTest, EditorComesFromTheCentralAndGoesWithIt) {
    CEffect* effect = new CEffect(Host);
    AEffect* record = effect->getAeffect();
    EXPECT_EQ(g_log.creates, 1);
    EXPECT_EQ(g_log.getEditors, 1);
    EXPECT_EQ(g_log.effect, effect);
    EXPECT_EQ(g_log.packName, "Tidemar Purlane");
    EXPECT_NE(record->flags & effFlagsHasEditor, 0);
    EXPECT_NE(effect->getEditor(), nullptr);
    const int programCallsAtBirth = g_log.programCalls;  // the constructor's setProgram (0)

    record->setParameter(record, 1, 0.25f);
    EXPECT_EQ(g_log.parameterCalls, 1);
    EXPECT_EQ(g_log.lastIndex, 1);
    Dispatch(record, effSetProgram, 0, 1);
    EXPECT_EQ(g_log.programCalls, programCallsAtBirth + 1);

    Dispatch(record, effClose);
    EXPECT_EQ(g_log.releases, 1);
    EXPECT_EQ(g_log.editorDeletes, 1);  // by the central only, never twice
}

// A factory returning null and a central without an editor both leave no editor flag and an
// editor-rectangle request that answers 0; Release runs only when a central object exists.
TEST_F(CentralTest, NoCentralObjectOrNoEditorMeansNoEditor) {
    for (const bool returnNull : {true, false}) {
        g_log = CentralLog();
        g_log.returnNull = returnNull;
        g_log.withEditor = false;
        CEffect* effect = new CEffect(Host);
        AEffect* record = effect->getAeffect();
        EXPECT_EQ(record->flags & effFlagsHasEditor, 0);
        EXPECT_EQ(effect->getEditor(), nullptr);
        ERect* rect = nullptr;
        EXPECT_EQ(Dispatch(record, effEditGetRect, 0, 0, &rect), 0);
        Dispatch(record, effClose);
        EXPECT_EQ(g_log.releases, returnNull ? 0 : 1);
    }
}

// The same input, stepping from -0.3 to 0.3 by 0.1, and the same knob setting go through one
// instance with the logging central and one with no factory; the outputs must match bit for bit.
TEST_F(CentralTest, ProcessingIsTheSameWithAndWithoutCentral) {
    float in[2][64], outWith[2][64], outWithout[2][64];
    for (int i = 0; i < 64; ++i) in[0][i] = in[1][i] = static_cast<float>(i % 7) * 0.1f - 0.3f;
    float* inputs[2] = {in[0], in[1]};
    for (int pass = 0; pass < 2; ++pass) {
        g_effectLibrary.createPlugCentral = pass == 0 ? LoggingCreatePlugCentral : nullptr;
        CEffect effect(Host);
        float* outputs[2] = {pass == 0 ? outWith[0] : outWithout[0],
                             pass == 0 ? outWith[1] : outWithout[1]};
        effect.setParameter(0, 0.8f);
        effect.processReplacing(inputs, outputs, 64);
    }
    EXPECT_EQ(std::memcmp(outWith, outWithout, sizeof outWith), 0);
}
#endif

}  // namespace
