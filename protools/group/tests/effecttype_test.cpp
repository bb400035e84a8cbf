/*
 * Tests CEffectType on its own, with no group: MakeBridgeType configures a type as the pack does,
 * and each test reads back selector answers, types of input and output counts, selector flags,
 * names cut to a maximum, the resource name and the chunk checks around a created process. The
 * selector 32 test builds a DsiWorld of fake cards and DSPs for each case and turns off the DSI
 * accessors so the type reads those lists. Each test holds a CFakeHostToolbox through the fixture.
 */
#include "EffectType.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DSIBinding.h"
#include "DsiWorld.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"

namespace {

// Processes created by the bridge type are CTestProcess objects, which keep no chunk and are no
// effect processes.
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
    // Selectors 8, 55 and 61 answer 1 because they were added; 7 and 29 answer 1 without being
    // added; 32 answers the default of 6; 21, 5, 30 and 93 answer 0.
    for (const Case& c : {Case{21, 0}, Case{32, 6}, Case{5, 0}, Case{7, 1}, Case{8, 1}, Case{29, 1},
                          Case{55, 1}, Case{61, 1}, Case{30, 0}, Case{93, 0}}) {
        // The -9 preset shows that each of these selectors writes its answer.
        int32_t answer = -9;
        EXPECT_EQ(type->AnswerSelector(c.selector, &answer), 0);
        EXPECT_EQ(answer, c.answer) << c.selector;
    }
    int16_t count = 0;
    // The stereo stem format gives two inputs.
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
    // The group code comes back as "grID" although the constructor was given no group.
    EXPECT_EQ(groupCode, FourCharCode("grID"));
    SFicPlugInStemFormats formats;
    EXPECT_EQ(type->GetTypeStemFormats(&formats), 0);
    EXPECT_EQ(formats.fFormat[0], 1);
    EXPECT_EQ(formats.fFormat[1], 1);
    EXPECT_EQ(formats.fFormat[2], 0);
}

// A DSP type (kind 0) answers selector 32 from the DSP cards present: with a DSP on a TDM2 card
// (card type 29) and a 321 chip, flag 29, or flag 26 when flag 29 is 1; otherwise with a card of
// type 26, flag 26; otherwise with a card of type 21, flag 21; otherwise the caller's value stays.
// A type of another kind answers the default answer whatever the cards.
TEST_F(EffectTypeTest, Selector32OfADSPTypeFollowsTheCardsPresent) {
    // Turning the accessors off makes the type read the card and DSP lists that each DsiWorld
    // fills.
    SetUseDSIAccessorsForTesting(false);
    constexpr int32_t kCore321 = 0x200;  // bit 9 of the core type
    constexpr int32_t kUntouched = -9;
    struct Case {
        const char* cards;
        std::vector<std::pair<int32_t, int32_t>> dsps;  // card type and core type of each DSP
        std::vector<int32_t> cardsWithoutDSP;
        int32_t flag29;
        int32_t answer;
    };
    // In the third case flag 29 is 1, so the answer falls to flag 26, which is 2; where a card of
    // type 21 decides, the answer is flag 21, which is 0; the order in which cards are added does
    // not change the result.
    const Case cases[] = {
        {"none", {}, {}, 5, kUntouched},
        {"TDM2 321", {{25, kCore321}}, {}, 5, 5},
        {"TDM2 321, flag 29 at 1", {{25, kCore321}}, {}, 1, 2},
        {"TDM2 321 beside 26 and 21", {{28, kCore321}}, {26, 21}, 5, 5},
        {"TDM2 without 321", {{25, 0}}, {}, 5, kUntouched},
        {"TDM2 without 321 beside 21", {{30, 0}}, {21}, 5, 0},
        {"321 off TDM2 on 21", {{21, kCore321}}, {}, 5, 0},
        {"26", {}, {26}, 5, 2},
        {"26 and 21", {}, {21, 26}, 5, 2},
        {"21", {}, {21}, 5, 0},
        {"18", {}, {18}, 5, kUntouched},
    };
    for (const Case& c : cases) {
        DsiWorld world;
        // Each DSP is put on a new card of the given type, at position 0, with the given core
        // type.
        for (const auto& dsp : c.dsps) world.AddDSP(world.AddCard(dsp.first), 0, dsp.second);
        for (int32_t card : c.cardsWithoutDSP) world.AddCard(card);

        // Kind 0 makes this the DSP type that reads the cards.
        CEffectType dspType(FourCharCode("tdds"), 1, 0, 0);
        dspType.SetSelectorDefault(6);
        dspType.SetSelectorFlag(c.flag29, 29);
        dspType.SetSelectorFlag(2, 26);
        dspType.SetSelectorFlag(0, 21);
        int32_t answer = kUntouched;
        EXPECT_EQ(dspType.AnswerSelector(32, &answer), 0) << c.cards;
        EXPECT_EQ(answer, c.answer) << c.cards;

        // Kind 1 makes this type answer the default of 6 for every case.
        CEffectType suiteType(FourCharCode("tdas"), 1, 1, 0);
        suiteType.SetSelectorDefault(6);
        answer = kUntouched;
        EXPECT_EQ(suiteType.AnswerSelector(32, &answer), 0) << c.cards;
        EXPECT_EQ(answer, 6) << c.cards;
    }
    ResetFakeDsi();  // the lists pointed into the last world
}

// Format 1 gives two channels and format 10 gives eight outputs; an input format of -1 leaves the
// two inputs as they were.
TEST_F(EffectTypeTest, StemFormatsSetTheChannelCounts) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    type.DefineStemFormats(1, 1, 0);
    EXPECT_EQ(type.GetInputChannels(), 2);
    EXPECT_EQ(type.GetOutputChannels(), 2);
    type.DefineStemFormats(-1, 10, 0);
    EXPECT_EQ(type.GetInputChannels(), 2);
    EXPECT_EQ(type.GetOutputChannels(), 8);
    try {
        // Input format 11 is refused with kDAEErrException, yet the test expects GetInputFormat to
        // return 11 afterwards.
        type.DefineStemFormats(11, 1, 0);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), kDAEErrException);
    }
    EXPECT_EQ(type.GetInputFormat(), 11);
}

// Adding selector 41 makes selector 30 answer 1, where the bridge type answers 0 for it.
TEST_F(EffectTypeTest, SelectorsAndFlags) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    type.AddSelector(41);
    int32_t answer = 0;
    type.AnswerSelector(30, &answer);
    EXPECT_EQ(answer, 1);
    // RemoveSelector answers 1 when the selector was present and 0 once it is gone.
    EXPECT_EQ(type.RemoveSelector(41), 1);
    EXPECT_EQ(type.RemoveSelector(41), 0);
    // The flag read back is not the value passed: 5 for selector 18 reads as 1, 13 for selector 26
    // reads as 5, and selector 40, never set, reads as 1.
    type.SetSelectorFlag(5, 18);
    EXPECT_EQ(type.GetSelectorFlag(18), 1);
    type.SetSelectorFlag(13, 26);
    EXPECT_EQ(type.GetSelectorFlag(26), 5);
    EXPECT_EQ(type.GetSelectorFlag(40), 1);
    // With stereo stem formats an added selector 5 answers 3, where the bridge type answers 0 for
    // it.
    type.DefineStemFormats(1, 1, 0);
    type.AddSelector(5);
    type.AnswerSelector(5, &answer);
    EXPECT_EQ(answer, 3);
}

TEST_F(EffectTypeTest, NameFitsTheMaximum) {
    CEffectType type(FourCharCode("tdxx"), 1, 1, 0);
    // The part before the newline is returned when it fits the maximum, the part after it
    // otherwise, cut to the maximum when even that is too long: 4 gives "Shor".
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
    // Until a resource name is set, the type's four-character code serves as its name.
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
    // A nonzero length byte in the name shows that GetChunk clears it.
    chunk.fName[0] = 9;
    // GetChunk fills in the plug-in ID, type code and chunk ID before the process reports that it
    // has no chunk.
    EXPECT_EQ(type->GetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrNotImplemented);
    EXPECT_EQ(chunk.fPlugInID, 0xABCDEF00u);
    EXPECT_EQ(chunk.fTypeID, FourCharCode("tdpl"));
    EXPECT_EQ(chunk.fChunkID, FourCharCode("elck"));
    EXPECT_EQ(chunk.fName[0], 0);
    EXPECT_EQ(type->SetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrNotImplemented);
    // SetChunk and CompareActiveChunk compare the plug-in ID first and refuse a chunk whose ID
    // differs.
    chunk.fPlugInID = 1;
    unsigned char equal = 0;
    EXPECT_EQ(type->SetChunk(inst, FourCharCode("elck"), &chunk), kDAEErrWrongChunk);
    EXPECT_EQ(type->CompareActiveChunk(inst, &chunk, &equal), kDAEErrWrongChunk);
    // An unknown instance and a process that is no effect process both give kDAEErrNoProcess.
    EXPECT_EQ(type->Routine15(inst + 1, nullptr), kDAEErrNoProcess);
    EXPECT_EQ(type->Routine15(inst, nullptr), kDAEErrNoProcess);  // not an effect process
    // The processes are deleted before unique_ptr deletes the type.
    type->DeleteAllProcesses();
}

}  // namespace
