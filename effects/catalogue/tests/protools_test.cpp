// Each Pro Tools definition class builds what the VST definition CTDEffect builds for its effect;
// six of them also set the mono-to-stereo flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Catalogue.h"
#include "ProToolsEffects.h"
#include "TDEffect.h"

namespace {

// CTDEffect builds this effect through LinkedEffectTable, so each test has to assign it before it
// constructs a CTDEffect.
const EffectTable* g_linked = &kEffectChorus;

}  // namespace

// This program links every effect: CTDEffect builds whichever the test selects.
const EffectTable& LinkedEffectTable() {
    // The pointer is never checked; it starts at kEffectChorus and the tests only ever assign
    // table addresses to it.
    return *g_linked;
}

namespace {

// Gives every class a factory with the same signature, so kClasses can hold one plain function
// pointer per class; the caller owns the returned object and deletes it.
template <class T>
CFilterWrap* Make() {
    return new T();
}

// One case: the table the class must match, the class name (checked against the table's
// proToolsClass and used as the test name), and its factory.
struct ProToolsClass {
    const EffectTable* table;
    const char* name;
    CFilterWrap* (*make)();
};

const ProToolsClass kClasses[] = {
    {&kEffectChorus, "CTDChorus", Make<CTDChorus>},
    {&kEffectDelay, "CDelay", Make<CDelay>},
    {&kEffectDistortion, "CTDDistort", Make<CTDDistort>},
    {&kEffectEcho, "CTDEcho", Make<CTDEcho>},
    {&kEffectFlange, "CFlange", Make<CFlange>},
    {&kEffectPhaser, "CPhaser", Make<CPhaser>},
    {&kEffectReverb, "CTDReverb", Make<CTDReverb>},
    {&kEffectSlapBack, "CSlap", Make<CSlap>},
    {&kEffectAdjustHighs, "CHighShelf", Make<CHighShelf>},
    {&kEffectAdjustLows, "CLowShelf", Make<CLowShelf>},
    {&kEffectFilterSweep, "CFilterSweep", Make<CFilterSweep>},
    {&kEffectGraphicEQ, "CGraphicEQ", Make<CGraphicEQ>},
    {&kEffectRemoveHighs, "CLowPass", Make<CLowPass>},
    {&kEffectRemoveLows, "CHighPass", Make<CHighPass>},
    {&kEffectSwirl, "CSwirl", Make<CSwirl>},
    {&kEffectToneEliminator, "CToneEliminator", Make<CToneEliminator>},
    {&kEffectAudioPolish, "CPolish", Make<CPolish>},
    {&kEffectAutoMute, "CGate", Make<CGate>},
    {&kEffectCleaner, "CCleaner", Make<CCleaner>},
    {&kEffectHumRemover, "CHumRemover", Make<CHumRemover>},
    {&kEffectNoiseFader, "CDynamicNoise", Make<CDynamicNoise>},
    {&kEffectNoiseReducer, "CFFTNoise", Make<CFFTNoise>},
    {&kEffectBassBoost, "CBassBoost", Make<CBassBoost>},
    {&kEffectCompactor, "CCompacter", Make<CCompacter>},
    {&kEffectCrisper, "CCrisp", Make<CCrisp>},
    {&kEffectDualCompressor, "CDualCompressor", Make<CDualCompressor>},
    {&kEffectDualExpander, "CDualExpand", Make<CDualExpand>},
    {&kEffectExpander, "CExpand", Make<CExpand>},
    {&kEffectMonofier, "CMonofier", Make<CMonofier>},
    {&kEffectSharpener, "CSharpener", Make<CSharpener>},
    {&kEffectStereoizer, "CStereo", Make<CStereo>},
    {&kEffectToneCompressor, "CToneCompressor", Make<CToneCompressor>},
    {&kEffectToneExpander, "CToneExpander", Make<CToneExpander>},
};

// The class names are C++ identifiers, so they are valid test names as they stand.
std::string ClassName(const testing::TestParamInfo<ProToolsClass>& info) {
    return info.param.name;
}

// Calls any getter shaped (index, buffer) through a member pointer; the buffer is zeroed first, so
// a getter that writes nothing yields an empty string.
std::string Text(CFilterWrap& chain, void (CFilterWrap::*get)(int, char*), int index) {
    char text[256] = {0};
    (chain.*get)(index, text);
    return text;
}

// Everything a definition stores, compared field by field (floats bit for bit).
void ExpectSameDefinition(CFilterWrap& a, CFilterWrap& b) {
    char nameA[64] = {0}, nameB[64] = {0};
    a.GetName(nameA);
    b.GetName(nameB);
    EXPECT_STREQ(nameA, nameB);
    EXPECT_EQ(a.GetID(), b.GetID());

    // An ASSERT here returns only from this helper, not from the test, but it stops the loops from
    // indexing past the shorter chain.
    ASSERT_EQ(a.GetFilterCount(), b.GetFilterCount());
    for (int i = 0; i < a.GetFilterCount(); ++i) {
        const FilterSlot& sa = *a.GetFilterSlot(i);
        const FilterSlot& sb = *b.GetFilterSlot(i);
        EXPECT_EQ(sa.branch, sb.branch);
        ASSERT_EQ(sa.paramCount, sb.paramCount);
        EXPECT_STREQ(sa.filter->GetTypeName(), sb.filter->GetTypeName());
        for (int p = 0; p < sa.paramCount; ++p) {
            // Comparing the bytes makes -0 against +0, or two different NaNs, a difference, which
            // EXPECT_EQ on floats would treat otherwise.
            const float va = sa.filter->GetParameter(p), vb = sb.filter->GetParameter(p);
            EXPECT_EQ(std::memcmp(&va, &vb, sizeof va), 0) << "filter " << i << " param " << p;
        }
    }
    // Links and knobs are compared as whole structs, byte for byte.
    ASSERT_EQ(a.GetLinkCount(), b.GetLinkCount());
    for (int i = 0; i < a.GetLinkCount(); ++i)
        EXPECT_EQ(std::memcmp(a.GetLink(i), b.GetLink(i), sizeof(ParamLink)), 0) << "link " << i;
    ASSERT_EQ(a.GetNumParams(), b.GetNumParams());
    for (int k = 0; k < a.GetNumParams(); ++k) {
        EXPECT_EQ(std::memcmp(a.GetKnob(k), b.GetKnob(k), sizeof(Knob)), 0) << "knob " << k;
        EXPECT_EQ(Text(a, &CFilterWrap::GetParameterDisplay, k),
                  Text(b, &CFilterWrap::GetParameterDisplay, k));
    }
    // Each program's name and its stored value for every knob.
    ASSERT_EQ(a.GetNumPrograms(), b.GetNumPrograms());
    for (int p = 0; p < a.GetNumPrograms(); ++p) {
        char pa[32] = {0}, pb[32] = {0};
        a.GetProgramName(p, pa);
        b.GetProgramName(p, pb);
        EXPECT_STREQ(pa, pb);
        for (int k = 0; k < a.GetNumParams(); ++k)
            EXPECT_EQ(a.GetProgramValue(p, k), b.GetProgramValue(p, k));
    }
}

class ProToolsDefinition : public testing::TestWithParam<ProToolsClass> {};

// Compared twice: once as constructed, and again after SetProgram(0), which rewrites filter
// parameters through the links, so differences in presets or links show even where the constructed
// state matches.
TEST_P(ProToolsDefinition, BuildsWhatTheVstDefinitionBuilds) {
    const ProToolsClass& c = GetParam();
    EXPECT_STREQ(c.table->proToolsClass, c.name);
    // Must come before vst is constructed, because CTDEffect reads the table while it is being
    // built.
    g_linked = c.table;
    CTDEffect vst;
    CFilterWrap* proTools = c.make();
    ExpectSameDefinition(vst, *proTools);
    vst.SetProgram(0);
    proTools->SetProgram(0);
    ExpectSameDefinition(vst, *proTools);
    // CTDEffect never sets the mono-to-stereo flag; for the other class the table's
    // proToolsMonoToStereo decides it.
    EXPECT_FALSE(vst.GetMonoToStereo());
    EXPECT_EQ(proTools->GetMonoToStereo(), c.table->proToolsMonoToStereo);
    // Still runs when a check in ExpectSameDefinition fails, since those ASSERTs leave only the
    // helper.
    delete proTools;
}

INSTANTIATE_TEST_SUITE_P(All, ProToolsDefinition, testing::ValuesIn(kClasses), ClassName);

// Checks a table that has no entry in kClasses, so only CTDEffect can build it.
TEST(VstDefinition, BuildsTheLinkedEffect) {
    g_linked = &kEffectParametricEQ;  // the one effect without a Pro Tools class
    CTDEffect effect;
    char name[64] = {0};
    effect.GetName(name);
    EXPECT_STREQ(name, "Tidemar Parametric EQ");
    EXPECT_EQ(effect.GetID(), FourCC("tdpq"));
    EXPECT_EQ(effect.GetNumParams(), 3);
    EXPECT_EQ(effect.GetNumPrograms(), 4);
}

}  // namespace
