#include "EffectType.h"

#include <gtest/gtest.h>

#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"

namespace {

IProcessInstance* MakeTestProcess() {
    return new CTestProcess;
}

// A type configured as the pack's bridge configures every effect type.
CEffectType* MakeBridgeType(const char* name = "Plate") {
    auto* type = new CEffectType(FourCharCode("tdpl"), 0xABCDEF00u, 1, 0);
    type->SetSelectorDefault(6);
    type->AddSelector(61);
    type->AddSelector(8);
    type->AddSelector(55);
    type->DefineStemFormats(1, 1, 0);
    type->SetName(name);
    type->SetProcessFactory(&MakeTestProcess);
    return type;
}

class EffectTypeTest : public ::testing::Test {
protected:
    CFakeHostToolbox toolbox;  // the types' resource caches read its tick count
};

TEST_F(EffectTypeTest, BridgeConfigurationAnswers) {
    std::unique_ptr<CEffectType> type(MakeBridgeType());
    struct Case {
        int32_t selector;
        int32_t answer;
    };
    for (const Case& c : {Case{21, 0}, Case{32, 6}, Case{5, 0}, Case{7, 1}, Case{8, 1}, Case{29, 1},
                          Case{55, 1}, Case{61, 1}, Case{30, 0}, Case{93, 0}}) {
        int32_t answer = -9;
        EXPECT_EQ(type->AnswerSelector(c.selector, &answer), 0);
        EXPECT_EQ(answer, c.answer) << c.selector;
    }
    int16_t count = 0;
    type->GetTypeNumInputs(-1, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type->NumOutputs(), 2);
    int32_t kind = 0;
    type->GetTypeKind(&kind);
    EXPECT_EQ(kind, 1);
    uint32_t plugIn = 0;
    uint32_t groupCode = 0;
    type->GetPlugInIDs(&plugIn, &groupCode);
    EXPECT_EQ(plugIn, 0xABCDEF00u);
    EXPECT_EQ(groupCode, FourCharCode("grID"));
    SFicPlugInStemFormats formats;
    EXPECT_EQ(type->GetTypeStemFormats(&formats), 0);
    EXPECT_EQ(formats.fFormat[0], 1);
    EXPECT_EQ(formats.fFormat[1], 1);
    EXPECT_EQ(formats.fFormat[2], 0);
}

TEST_F(EffectTypeTest, StemFormatsSetTheChannelCounts) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    type.DefineStemFormats(1, 1, 0);
    EXPECT_EQ(type.GetInputChannels(), 2);
    EXPECT_EQ(type.GetOutputChannels(), 2);
    type.DefineStemFormats(-1, 10, 0);
    EXPECT_EQ(type.GetInputChannels(), 2);
    EXPECT_EQ(type.GetOutputChannels(), 8);
    try {
        type.DefineStemFormats(11, 1, 0);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), kDAEErrException);
    }
    EXPECT_EQ(type.GetInputFormat(), 11);
}

TEST_F(EffectTypeTest, SelectorsAndFlags) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    type.AddSelector(41);
    int32_t answer = 0;
    type.AnswerSelector(30, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(type.RemoveSelector(41), 1);
    EXPECT_EQ(type.RemoveSelector(41), 0);
    type.SetSelectorFlag(5, 18);
    EXPECT_EQ(type.GetSelectorFlag(18), 1);
    type.SetSelectorFlag(13, 26);
    EXPECT_EQ(type.GetSelectorFlag(26), 5);
    EXPECT_EQ(type.GetSelectorFlag(40), 1);
    type.DefineStemFormats(1, 1, 0);
    type.AddSelector(5);
    type.AnswerSelector(5, &answer);
    EXPECT_EQ(answer, 3);
}

TEST_F(EffectTypeTest, NameFitsTheMaximum) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    type.SetName("Long Name\nShort");
    struct Case {
        int32_t maximum;
        const char* name;
    };
    for (const Case& c :
         {Case{5, "Short"}, Case{9, "Long Name"}, Case{20, "Long Name"}, Case{4, "Shor"}}) {
        char text[32] = {};
        EXPECT_EQ(type.GetTypeName(c.maximum, text), 0);
        EXPECT_EQ(PStringText(text), c.name) << c.maximum;
    }
}

TEST_F(EffectTypeTest, ResourceNameReplacesTheId) {
    CEffectType type(FourCharCode("tdpl"), 1, 1, 0);
    unsigned char name[256];
    type.GetResourceName(name);
    EXPECT_EQ(PStringText(name), "tdpl");
    type.SetResourceName("Plate Resources");
    type.GetResourceName(name);
    EXPECT_EQ(PStringText(name), "Plate Resources");
}

TEST_F(EffectTypeTest, ChunksCarryThePlugInId) {
    std::unique_ptr<CEffectType> type(MakeBridgeType());
    int32_t inst = 0;
    ASSERT_EQ(type->CreateProcessInstance(&inst), 0);
    SFicPlugInChunk chunk{};
    chunk.fName[0] = 9;
    EXPECT_EQ(type->GetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrNotImplemented);
    EXPECT_EQ(chunk.fPlugInID, 0xABCDEF00u);
    EXPECT_EQ(chunk.fTypeID, FourCharCode("tdpl"));
    EXPECT_EQ(chunk.fChunkID, FourCharCode("elck"));
    EXPECT_EQ(chunk.fName[0], 0);
    EXPECT_EQ(type->SetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrNotImplemented);
    chunk.fPlugInID = 1;
    unsigned char equal = 0;
    EXPECT_EQ(type->SetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrWrongChunk);
    EXPECT_EQ(type->CompareActiveChunk(inst, &chunk, &equal), kDAEErrWrongChunk);
    EXPECT_EQ(type->Routine15(inst + 1, nullptr), kDAEErrNoProcess);
    EXPECT_EQ(type->Routine15(inst, nullptr), kDAEErrNoProcess);  // not an effect process
    type->DeleteAllProcesses();
}

}  // namespace
