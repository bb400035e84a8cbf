// The VST 2 layer as a host sees it: the record at birth, dispatching, editor registration,
// automation and the host queries. Built once per interface variant.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AEffEditor.h"
#include "AudioEffectX.h"

namespace {

// One host callback call as recorded; the pointer argument is not kept.
struct HostCall {
    VstInt32 opcode, index;
    VstIntPtr value;
    float opt;
};
// Shared by every test in this file: each host call from any test appends here, so a test that
// counts calls clears it first.
std::vector<HostCall> g_calls;

// Records each call, then writes fixed strings into ptr for the vendor and product queries,
// answers 2400 to the version query and 1 to everything else. The copies assume a large enough
// buffer; the tests pass 64 chars.
VstIntPtr VSTCALLBACK RecordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                    void* ptr, float opt) {
    g_calls.push_back({opcode, index, value, opt});
    if (opcode == audioMasterGetVendorString) std::strcpy(static_cast<char*>(ptr), "Host Vendor");
    if (opcode == audioMasterGetProductString) std::strcpy(static_cast<char*>(ptr), "Host Product");
    if (opcode == audioMasterVersion) return 2400;
    return 1;
}

// The constructor asks for 3 programs and 2 parameters, the counts AtBirth checks.
class ProbeEffect : public AudioEffectX {
public:
    explicit ProbeEffect(audioMasterCallback host, int* closed = nullptr)
        : AudioEffectX(host, 3, 2), closed(closed) {}
    // index & 1 folds every index onto the two slots, so index 3 reads and writes values[1].
    void setParameter(VstInt32 index, float value) override { values[index & 1] = value; }
    float getParameter(VstInt32 index) override { return values[index & 1]; }
    // Counts only when a counter was passed, so tests that don't check closing can omit it.
    void close() override {
        if (closed) ++*closed;
    }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    float values[2] = {0.0f, 0.0f};
    int* closed;
    int suspends = 0, resumes = 0;
};

// Registers itself in its constructor, so a test only needs to create it. The fourth rectangle
// member is right, 204, as the close test checks.
class ProbeEditor : public AEffEditor {
public:
    ProbeEditor(AudioEffect* effect, int* deleted) : AEffEditor(effect), deleted(deleted) {
        rect = {0, 0, 134, 204};
        effect->setEditor(this);
    }
    // The counter lets a test see a deletion it did not perform.
    ~ProbeEditor() override { ++*deleted; }
    bool getRect(ERect** r) override {
        *r = &rect;
        return true;
    }
    // Calls the base so that isOpen reports true afterwards.
    bool open(void* ptr) override {
        AEffEditor::open(ptr);
        return true;
    }
    void idle() override { ++idles; }
    ERect rect;
    int* deleted;
    int idles = 0;
};

VstIntPtr Dispatch(AEffect* e, VstInt32 op, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, op, index, value, ptr, opt);
}

// Checks the record before any dispatch, including the defaults of 44100 Hz and 1024 samples.
TEST(Vst2Record, AtBirth) {
    ProbeEffect* effect = new ProbeEffect(RecordingHost);
    AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->magic, 0x56737450);
    EXPECT_EQ(e->object, effect);
    EXPECT_EQ(e->numPrograms, 3);
    EXPECT_EQ(e->numParams, 2);
    EXPECT_EQ(e->flags, 0);
    EXPECT_NE(e->processReplacing, nullptr);
    EXPECT_NE(e->process, nullptr);
    // The double-precision entry exists exactly when the build's interface version is 2400 or
    // later.
    EXPECT_EQ(e->processDoubleReplacing != nullptr, kVstVersion >= 2400);
    EXPECT_EQ(effect->getSampleRate(), 44100.0f);
    EXPECT_EQ(effect->getBlockSize(), 1024);
    EXPECT_EQ(Dispatch(e, effGetVstVersion), SUITE_VST_VERSION);
    // The dispatcher takes void*, hence the const_cast of the literal.
    EXPECT_EQ(Dispatch(e, effCanDo, 0, 0, const_cast<char*>("receiveVstEvents")), 0);
    EXPECT_EQ(Dispatch(e, effGetChunk, 0, 0, nullptr), 0);
    EXPECT_EQ(Dispatch(e, 9999), 0);  // unknown opcodes are ignored
    EXPECT_EQ(Dispatch(e, effClose), 1);
}

TEST(Vst2Record, ParametersProgramsAndMains) {
    ProbeEffect* effect = new ProbeEffect(RecordingHost);
    AEffect* e = effect->getAeffect();
    e->setParameter(e, 1, 0.25f);
    EXPECT_EQ(e->getParameter(e, 1), 0.25f);
    // The program number travels in value, not index.
    Dispatch(e, effSetProgram, 0, 2);
    EXPECT_EQ(Dispatch(e, effGetProgram), 2);
    // Mains on then off: one resume, then one suspend.
    Dispatch(e, effMainsChanged, 0, 1);
    Dispatch(e, effMainsChanged, 0, 0);
    EXPECT_EQ(effect->resumes, 1);
    EXPECT_EQ(effect->suspends, 1);
    // The sample rate travels in opt, the block size in value.
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(e, effSetBlockSize, 0, 512);
    EXPECT_EQ(effect->getSampleRate(), 48000.0f);
    EXPECT_EQ(effect->getBlockSize(), 512);
    Dispatch(e, effClose);
}

// The test never deletes the editor it creates; deleted ending at 1 shows effClose did.
TEST(Vst2Record, CloseClosesAndDeletesEditor) {
    int closed = 0, deleted = 0;
    ProbeEffect* effect = new ProbeEffect(RecordingHost, &closed);
    new ProbeEditor(effect, &deleted);
    AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->flags & effFlagsHasEditor, effFlagsHasEditor);
    // effEditGetRect writes an ERect pointer through ptr, so its address is passed.
    ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(e, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 204);
    // Only its address is used, as the parent window pointer.
    int window = 0;
    EXPECT_EQ(Dispatch(e, effEditOpen, 0, 0, &window), 1);
    EXPECT_TRUE(effect->getEditor()->isOpen());
    Dispatch(e, effEditIdle);
    EXPECT_EQ(static_cast<ProbeEditor*>(effect->getEditor())->idles, 1);
    Dispatch(e, effEditClose);
    EXPECT_FALSE(effect->getEditor()->isOpen());
    Dispatch(e, effClose);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(deleted, 1);
}

// Setting a null editor must clear the has-editor flag that the editor's construction set.
TEST(Vst2Record, SetEditorNullClearsFlag) {
    int deleted = 0;
    ProbeEffect effect(RecordingHost);
    ProbeEditor editor(&effect, &deleted);
    effect.setEditor(nullptr);
    EXPECT_EQ(effect.getAeffect()->flags & effFlagsHasEditor, 0);
}

TEST(Vst2Host, AutomationEditsAndQueries) {
    // Cleared first because earlier tests appended their own host calls.
    g_calls.clear();
    ProbeEffect effect(RecordingHost);
    // Both stores the value in the effect and sends one automate call with index and value.
    effect.setParameterAutomated(1, 0.75f);
    EXPECT_EQ(effect.values[1], 0.75f);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].opcode, audioMasterAutomate);
    EXPECT_EQ(g_calls[0].index, 1);
    EXPECT_EQ(g_calls[0].opt, 0.75f);
    EXPECT_TRUE(effect.beginEdit(1));
    EXPECT_TRUE(effect.endEdit(1));
    EXPECT_EQ(g_calls[1].opcode, audioMasterBeginEdit);
    EXPECT_EQ(g_calls[2].opcode, audioMasterEndEdit);
    char text[64] = {};
    EXPECT_TRUE(effect.getHostVendorString(text));
    EXPECT_EQ(std::string(text), "Host Vendor");
    EXPECT_TRUE(effect.getHostProductString(text));
    EXPECT_EQ(std::string(text), "Host Product");
    EXPECT_EQ(effect.getMasterVersion(), 2400);
}

// Without a callback, the value still changes, queries fail and leave the buffer as it was, and
// the version is 0.
TEST(Vst2Host, WithoutHostCallbackNothingIsCalled) {
    ProbeEffect effect(nullptr);
    effect.setParameterAutomated(0, 0.5f);
    EXPECT_EQ(effect.values[0], 0.5f);
    char text[64] = "untouched";
    EXPECT_FALSE(effect.getHostVendorString(text));
    EXPECT_EQ(std::string(text), "untouched");
    EXPECT_FALSE(effect.beginEdit(0));
    EXPECT_EQ(effect.getMasterVersion(), 0);
}

}  // namespace
