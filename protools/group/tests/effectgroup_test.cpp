/*
 * Tests the effect group built by CPackGroup, whose BuildEffectTypes registers three effect types
 * of kind 1 that share one plug-in ID and differ only in their four-character type code. Before
 * each test the fixture resets the host services and the fake DSP state, marks the group opened by
 * the host and calls Initialize. The tests then read back the category path, the names, the type
 * count and identities, the chunk checks, the selector answers and the matching of plug-in
 * specifications. Types of kind 1 are counted only after MarkProcessTypesAvailable(1), and
 * CMixedGroup adds a type of kind 0 to show how a type that is no effect type is numbered and
 * refused.
 */
#include "EffectGroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "GroupTestSupport.h"
#include "HostServices.h"
#include "PlugInEntry.h"

namespace {

IProcessInstance* MakeTestProcess() {
    return new CTestProcess;
}

const char* const kEffectIDs[] = {"tdpl", "tdch", "tdec"};

// A pack group as the bridge makes it: three stereo effect types of kind 1.
class CPackGroup : public CEffectGroup {
public:
    CPackGroup() {
        SetManufacturer("Tidemar, Inc.\nTidemar", FourCharCode("TdFx"));
        SetProduct("Tidemar Audio Mirelle", 1);
    }
    void BuildEffectTypes() override {
        for (const char* id : kEffectIDs) {
            uint32_t code = 0;
            // Packs the four characters big-endian, so "tdpl" gives 't' in the top byte and 'l' in
            // the low one; the identity test turns each code back into its text with
            // FourCharCodeToText. The cast to unsigned char stops a byte above 0x7F from
            // sign-extending into the upper bits.
            for (int i = 0; i < 4; ++i) code = (code << 8) | static_cast<unsigned char>(id[i]);
            // The second argument is the plug-in ID that identity, chunk and specification tests
            // expect back, and the third is the type kind that MarkProcessTypesAvailable(1)
            // unlocks.
            auto* type = new CEffectType(code, 0xABCDEF00u, 1, 0);
            type->SetSelectorDefault(6);
            type->AddSelector(61);
            type->AddSelector(8);
            type->AddSelector(55);
            // Formats 1, 1 and 0 give two input and two output channels, which makes every type
            // stereo for the specification matching below.
            type->DefineStemFormats(1, 1, 0);
            type->SetName(id);
            type->SetProcessFactory(&MakeTestProcess);
            AddEffectType(type);
        }
    }
};

// Raw 52-byte image of a plug-in specification, read through AsSpec; the tests use the 32-bit
// words at offsets 32 (manufacturer), 36 (plug-in ID) and 40 (type code).
struct SSpec {
    unsigned char bytes[52];
};

void PutSpec(SSpec& spec, size_t offset, uint32_t value) {
    // memcpy copies the word in host byte order and needs no alignment of the offset.
    std::memcpy(spec.bytes + offset, &value, 4);
}

uint32_t SpecAt(const SSpec& spec, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, spec.bytes + offset, 4);
    return value;
}

SFicPlugInSpec* AsSpec(SSpec& spec) {
    return reinterpret_cast<SFicPlugInSpec*>(spec.bytes);
}

class EffectGroupTest : public ::testing::Test {
protected:
    // The resets come before Initialize so the group does not see host or DSP state left by an
    // earlier test.
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(true);
        group.Initialize();
    }
    void TearDown() override { SetOpenedByHost(false); }

    // The engine and toolbox are declared before the group, so they are built before it and
    // destroyed after it.
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;

    CPackGroup group;
};

// The product ID set in the constructor is 1, so the last path element is "1".
TEST_F(EffectGroupTest, CategoryPathEndsWithTheProductIdsLowByte) {
    char path[256];
    group.GetCategoryPath(path);
    EXPECT_STREQ(path, "Plug-Ins/Tidemar, Inc./Tidemar Audio Mirelle/1");
}

// The manufacturer text holds a long and a short name split by a newline: a maximum of 31 fits the
// 13-character long name, 8 falls back to the 7-character short name, and 5 cuts the short name to
// five characters. GetGroupName takes the buffer first and the maximum second, the reverse of
// GetManufacturerName.
TEST_F(EffectGroupTest, NamesFitTheMaximum) {
    char text[64];
    EXPECT_EQ(group.GetManufacturerName(8, text), 0);
    EXPECT_EQ(PStringText(text), "Tidemar");
    EXPECT_EQ(group.GetManufacturerName(5, text), 0);
    EXPECT_EQ(PStringText(text), "Tidem");
    EXPECT_EQ(group.GetManufacturerName(31, text), 0);
    EXPECT_EQ(PStringText(text), "Tidemar, Inc.");
    EXPECT_EQ(group.GetGroupName(text, 63), 0);
    EXPECT_EQ(PStringText(text), "Tidemar Audio Mirelle");
    EXPECT_EQ(group.GetGroupKind(), 3);
    EXPECT_EQ(group.GetProductID(), 1);
}

// Marking kind 2 leaves the count at 0 because every type here is of kind 1; numbers run from 1 in
// build order, and number 4 throws CDAEError instead of returning a status.
TEST_F(EffectGroupTest, TypesAreCountedOnceTheHostMarksTheirKind) {
    int16_t count = -1;
    group.GetNumProcessTypes(&count);
    EXPECT_EQ(count, 0);
    group.MarkProcessTypesAvailable(2);
    group.GetNumProcessTypes(&count);
    EXPECT_EQ(count, 0);
    group.MarkProcessTypesAvailable(1);
    group.GetNumProcessTypes(&count);
    EXPECT_EQ(count, 3);
    for (int32_t number = 1; number <= 3; ++number) {
        uint32_t manufacturer = 0;
        uint32_t plugIn = 0;
        uint32_t typeID = 0;
        EXPECT_EQ(group.GetTypeIdentity(number, &manufacturer, &plugIn, &typeID), 0);
        char id[5] = {};
        FourCharCodeToText(typeID, id);
        EXPECT_STREQ(id, kEffectIDs[number - 1]);
        EXPECT_EQ(manufacturer, FourCharCode("TdFx"));
        EXPECT_EQ(plugIn, 0xABCDEF00u);
    }
    uint32_t a, b, c;
    EXPECT_THROW(group.GetTypeIdentity(4, &a, &b, &c), CDAEError);
}

// GetChunk stamps the chunk with the group's product, manufacturer and plug-in IDs; SetChunk and
// CompareActiveChunk compare the manufacturer before the process is reached.
TEST_F(EffectGroupTest, ChunksOfAnotherManufacturerAreRefused) {
    int32_t inst = 0;
    ASSERT_EQ(group.CreateProcess(FourCharCode("tdpl"), &inst), 0);
    SFicPlugInChunk chunk{};
    group.GetChunk(FourCharCode("tdpl"), inst, FourCharCode("elck"), &chunk);
    EXPECT_EQ(chunk.fProductID, 1);
    EXPECT_EQ(chunk.fManufacturerID, FourCharCode("TdFx"));
    EXPECT_EQ(chunk.fPlugInID, 0xABCDEF00u);
    // The test process has no chunk of its own: the chunk passes the checks and reaches it.
    EXPECT_EQ(group.SetChunk(FourCharCode("tdpl"), inst, FourCharCode("elck"), &chunk),
              kDAEErrNotImplemented);
    chunk.fManufacturerID = FourCharCode("Othr");
    unsigned char equal = 0;
    EXPECT_EQ(group.SetChunk(FourCharCode("tdpl"), inst, FourCharCode("elck"), &chunk),
              kDAEErrWrongChunk);
    EXPECT_EQ(group.CompareActiveChunk(FourCharCode("tdpl"), inst, &chunk, &equal),
              kDAEErrWrongChunk);
}

// The answer to selector 28 depends on the value passed in: a preset of the "midi" code gives 2, a
// preset of 5 gives 0. Selector 61 was added to each type, so it answers 1, and selector 32
// answers the selector default of 6.
TEST_F(EffectGroupTest, SelectorQueries) {
    int32_t answer = int32_t(FourCharCode("midi"));
    EXPECT_EQ(group.IsSelectorSupported(FourCharCode("tdpl"), 28, &answer), 0);
    EXPECT_EQ(answer, 2);
    answer = 5;
    group.IsSelectorSupported(FourCharCode("tdpl"), 28, &answer);
    EXPECT_EQ(answer, 0);
    group.IsSelectorSupported(FourCharCode("tdpl"), 61, &answer);
    EXPECT_EQ(answer, 1);
    group.IsSelectorSupported(FourCharCode("tdpl"), 32, &answer);
    EXPECT_EQ(answer, 6);
}

// With arguments 3 and 2 resolution succeeds but leaves the plug-in ID word at 0; with 2 and 2 it
// rewrites the type word and fills in the plug-in ID.
TEST_F(EffectGroupTest, PlugInSpecifications) {
    group.MarkProcessTypesAvailable(1);
    SSpec spec{};
    PutSpec(spec, 32, FourCharCode("TdFx"));
    PutSpec(spec, 40, FourCharCode("tdch"));
    EXPECT_EQ(group.ResolvePlugInSpec(AsSpec(spec), 3, 2), 0);
    EXPECT_EQ(SpecAt(spec, 36), 0u);
    // The first stereo effect type of the same class code matches.
    EXPECT_EQ(group.ResolvePlugInSpec(AsSpec(spec), 2, 2), 0);
    EXPECT_EQ(SpecAt(spec, 40), FourCharCode("tdpl"));
    EXPECT_EQ(SpecAt(spec, 36), 0xABCDEF00u);
    // Even when it answers kDAEErrUnknownPlugIn, MatchPlugInSpec leaves the type word holding the
    // third type's code.
    EXPECT_EQ(group.MatchPlugInSpec(AsSpec(spec), 1, 1, 1, 0, 0), kDAEErrUnknownPlugIn);
    EXPECT_EQ(SpecAt(spec, 40), FourCharCode("tdec"));
    PutSpec(spec, 32, FourCharCode("Othr"));
    EXPECT_EQ(group.MatchPlugInSpec(AsSpec(spec), 1, 2, 2, 1, 1), kDAEErrUnknownPlugIn);
}

// A pack group that also holds a plain process type of kind 0, which is no effect type.
class CMixedGroup : public CPackGroup {
public:
    // The plain type is added after the three effect types, so it is the fourth type built.
    void BuildEffectTypes() override {
        CPackGroup::BuildEffectTypes();
        AddProcessType(new CTestType("xxxx"));
    }
};

// The identity of a type that is no effect type is refused with -77 and nothing written; the
// effect types around it answer theirs.
TEST(EffectGroupMixedTest, TypeIdentityOfATypeThatIsNoEffectTypeIsRefused) {
    // This test builds CMixedGroup itself, so it repeats the fixture's setup; the inner scope
    // destroys the group before the opened flag is cleared and before the engine and toolbox go.
    ResetHostServices();
    ResetFakeDsi();
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    SetOpenedByHost(true);
    {
        CMixedGroup group;
        group.Initialize();
        group.MarkProcessTypesAvailable(1);
        int16_t count = 0;
        group.GetNumProcessTypes(&count);
        ASSERT_EQ(count, 4);
        std::vector<std::string> ids;
        for (int32_t number = 1; number <= count; ++number) {
            // The distinct presets 1, 2 and 3 show whether a refused call wrote any of its
            // outputs.
            uint32_t manufacturer = 1, plugIn = 2, typeID = 3;
            const int32_t status = group.GetTypeIdentity(number, &manufacturer, &plugIn, &typeID);
            if (status == -77) {
                EXPECT_EQ(manufacturer, 1u);
                EXPECT_EQ(plugIn, 2u);
                EXPECT_EQ(typeID, 3u);
                ids.push_back("-77");
                continue;
            }
            EXPECT_EQ(status, 0);
            char id[5] = {};
            FourCharCodeToText(typeID, id);
            ids.push_back(id);
        }
        // The type of kind 0 counted from the start keeps its place before the types of kind 1,
        // which were moved behind it while unavailable.
        EXPECT_EQ(ids, (std::vector<std::string>{"-77", "tdpl", "tdch", "tdec"}));
    }
    SetOpenedByHost(false);
}

// Without the fixture no Initialize or opened flag is set, and the path is still formed. 0x1FF
// keeps the low byte 0xFF, which prints as 255 and not as -1.
TEST(EffectGroupPathTest, ProductIdLowByteIsUnsigned) {
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CPackGroup group;
    group.SetProduct("P", 0x1FF);
    char path[256];
    group.GetCategoryPath(path);
    EXPECT_STREQ(path, "Plug-Ins/Tidemar, Inc./P/255");
}

}  // namespace
