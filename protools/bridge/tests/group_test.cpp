// The pack groups of the bridge: one AudioSuite effect type per factory of the pack's table, in
// table order, and the view kind of the bridge's processes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CNoUIView.h"
#include "CPlugInView.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "NoUIGroup.h"
#include "NoUIProcess.h"
#include "PackDescriptor.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "ViewSymbols.h"
// Last: it brings in the system headers, whose macros rename members of the headers above.
#include "FilterWrap.h"

namespace {

// Each test resets host services and the fake DSI, marks the library as opened by the host and
// turns plug-in views off. Both flags are restored afterwards so later tests see their defaults.
// The fake engine and toolbox live as members for the length of each test.
class NoUIGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(true);
        SetPlugInViewsDisabled(true);  // processes make no views
    }
    void TearDown() override {
        SetOpenedByHost(false);
        SetPlugInViewsDisabled(false);
    }

    // The identities of the group's types in order, once kind 1 is available.
    static std::vector<uint32_t> TypeIDs(CNoUIGroup& group) {
        // Types are counted only after kind 1 is marked available, and type numbers run from 1 to
        // that count.
        group.MarkProcessTypesAvailable(1);
        int16_t count = 0;
        group.GetNumProcessTypes(&count);
        std::vector<uint32_t> ids;
        for (int32_t number = 1; number <= count; ++number) {
            uint32_t manufacturer = 0, plugIn = 0, typeID = 0;
            EXPECT_EQ(group.GetTypeIdentity(number, &manufacturer, &plugIn, &typeID), 0);
            // Every type reports the same manufacturer and plug-in codes, so only the type id
            // tells the types apart.
            EXPECT_EQ(manufacturer, FourCharCode("TdFx"));
            EXPECT_EQ(plugIn, 0xABCDEF00u);
            ids.push_back(typeID);
        }
        return ids;
    }

    CFakeHostEngine engine_;
    CFakeHostToolbox toolbox_;
};

// The expected ids follow each descriptor's factory order, so reordering a table shows up here as
// a changed registration order.
TEST_F(NoUIGroupTest, EveryPackRegistersItsEffectsInTableOrder) {
    const struct {
        Pack pack;
        std::vector<const char*> ids;
    } cases[] = {
        {Pack::Mirelle, {"tddl", "tdfl", "tdch", "tddt", "tdec", "tdrv", "tdph", "tdsl"}},
        {Pack::Tonvale, {"tdhs", "tdls", "tdfs", "tdgq", "tdlp", "tdhp", "tdsw", "tdte"}},
        {Pack::Purlane, {"tdpl", "tdgt", "tdcL", "tdhr", "tddn", "tdnr"}},
        {Pack::Workhaven,
         {"tdbb", "tdcp", "tdcr", "tdex", "tdsh", "tdmf", "tdst", "tddc", "tdde", "tdtc", "tdtx"}},
    };
    for (const auto& c : cases) {
        CNoUIGroup group(GetPackDescriptor(c.pack));
        ASSERT_EQ(group.Initialize(), 0);
        std::vector<uint32_t> ids = TypeIDs(group);
        ASSERT_EQ(ids.size(), c.ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            // Five bytes hold the four code characters plus the terminating null that EXPECT_STREQ
            // needs.
            char text[5] = {};
            FourCharCodeToText(ids[i], text);
            EXPECT_STREQ(text, c.ids[i]);
        }
    }
}

// Every type of every pack, as the host asks the group: it claims selectors 7, 8, 29, 55 and 61,
// answers 6 to selector 32 and 0 to every other selector (21 and 5 included), has kind 1, stem
// formats 1 and 1 with flag 0, and 2 input and 2 output channels.
TEST_F(NoUIGroupTest, EveryTypeClaimsTheBridgeSelectorsAndStereoStems) {
    const std::set<int32_t> claimed = {7, 8, 29, 55, 61};
    for (Pack pack : {Pack::Mirelle, Pack::Tonvale, Pack::Purlane, Pack::Workhaven}) {
        CNoUIGroup group(GetPackDescriptor(pack));
        ASSERT_EQ(group.Initialize(), 0);
        const std::vector<uint32_t> ids = TypeIDs(group);
        ASSERT_FALSE(ids.empty());
        for (uint32_t id : ids) {
            char text[5] = {};
            FourCharCodeToText(id, text);
            SCOPED_TRACE(text);
            for (int32_t selector = 0; selector < 200; ++selector) {
                if (selector == 28) continue;  // the group answers it for every type
                // For example, selector 7 expects 1, selector 32 expects 6, and selector 21
                // expects 0.
                const int32_t expected = claimed.count(selector) ? 1 : selector == 32 ? 6 : 0;
                // Seeded with -9 so that an answer the group never writes fails the check.
                int32_t answer = -9;
                EXPECT_EQ(group.IsSelectorSupported(id, selector, &answer), 0) << selector;
                EXPECT_EQ(answer, expected) << selector;
            }
            int32_t kind = -1;
            EXPECT_EQ(group.GetTypeKind(id, &kind), 0);
            EXPECT_EQ(kind, 1);
            // Each field is seeded with -5 so that a format the group leaves unwritten fails the
            // check.
            SFicPlugInStemFormats formats = {{-5, -5, -5}};
            EXPECT_EQ(group.GetTypeStemFormats(id, 0, &formats), 0);
            EXPECT_EQ(formats.fFormat[0], 1);
            EXPECT_EQ(formats.fFormat[1], 1);
            EXPECT_EQ(formats.fFormat[2], 0);
            int16_t inputs = 0, outputs = 0;
            EXPECT_EQ(group.GetTypeNumInputs(id, 0, &inputs), 0);
            EXPECT_EQ(group.GetTypeNumOutputs(id, 0, &outputs), 0);
            EXPECT_EQ(inputs, 2);
            EXPECT_EQ(outputs, 2);
        }
    }
}

TEST_F(NoUIGroupTest, TypesCarryTheEffectsNamesAndMakeBridgeProcesses) {
    CNoUIGroup group(GetPackDescriptor(Pack::Mirelle));
    ASSERT_EQ(group.Initialize(), 0);
    // Set before CreateProcess and cleared at the end of the test, because the processes look up
    // their group through this global.
    gProcessGroup = &group;  // the processes find their group here
    std::vector<CProcessType*> types = group.GetProcessTypes();
    ASSERT_EQ(types.size(), 8u);
    char name[64] = {};
    // The name comes back length-prefixed: byte 0 holds the length and the text follows, which is
    // how the next line reads it.
    ASSERT_EQ(types[7]->GetTypeName(63, name), 0);
    EXPECT_EQ(std::string(name + 1, size_t(static_cast<unsigned char>(name[0]))),
              "Tidemar Slap Back");
    int32_t kind = 0;
    types[7]->GetTypeKind(&kind);
    EXPECT_EQ(kind, 1);

    int32_t inst = 0;
    ASSERT_EQ(types[7]->CreateProcess(&inst), 0);
    // The first process made by a type gets instance number 1.
    EXPECT_EQ(inst, 1);
    auto* process = dynamic_cast<CNoUIProcessAS*>(types[7]->FindProcess(inst));
    ASSERT_NE(process, nullptr);
    // Each process has one control more than its effect has parameters.
    EXPECT_EQ(process->CountControls(), 1 + process->GetEffect()->GetNumParams());
    EXPECT_EQ(types[7]->DeleteProcess(inst), 0);
    EXPECT_EQ(types[7]->FindProcess(inst), nullptr);
    gProcessGroup = nullptr;
}

TEST_F(NoUIGroupTest, InitializeRegistersTheBridgeViewKind) {
    CNoUIGroup group(GetPackDescriptor(Pack::Purlane));
    ASSERT_EQ(group.Initialize(), 0);
    ViewSymbol symbol{};
    // The kind is looked up by its name together with that name's length, 8.
    ASSERT_TRUE(FindViewSymbol("NoUIView", 8, symbol));
    EXPECT_EQ(symbol.factory, &CreateNoUIView);
    // The whole view description language comes with it: view kinds, words and functions.
    for (const std::string word : {"Background", "Slider", "TextPopup", "ViewPopup", "StaticText",
                                   "reverse", "darkAmber", "getString", "longVersion"}) {
        EXPECT_TRUE(FindViewSymbol(word.data(), word.size(), symbol)) << word;
    }
}

// A factory that returns null, used as a table entry that yields no bridge process.
IProcessInstance* MakeNothing() {
    return nullptr;
}

TEST_F(NoUIGroupTest, EntriesWithoutABridgeProcessAreSkipped) {
    PackDescriptor pack = GetPackDescriptor(Pack::Mirelle);
    for (auto& entry : pack.effectFactories) entry = nullptr;
    pack.effectFactories[0] = &CreateDelayProcess;
    pack.effectFactories[1] = &MakeNothing;
    pack.effectFactories[2] = &CreateSlapProcess;
    CNoUIGroup group(pack);
    ASSERT_EQ(group.Initialize(), 0);
    // The null-returning entry at index 1 is skipped without ending the walk, so the slap type
    // comes straight after delay.
    EXPECT_EQ(TypeIDs(group), (std::vector<uint32_t>{FourCharCode("tddl"), FourCharCode("tdsl")}));
}

TEST_F(NoUIGroupTest, AFullTableIsWalkedToItsEnd) {
    PackDescriptor pack = GetPackDescriptor(Pack::Purlane);
    // Every slot holds a factory, so the table has no null terminator. The group must stop at
    // kEffectFactoryTableSize and register 32 types, all from one factory.
    for (auto& entry : pack.effectFactories) entry = &CreateGateProcess;
    CNoUIGroup group(pack);
    ASSERT_EQ(group.Initialize(), 0);
    EXPECT_EQ(group.GetProcessTypes().size(), kEffectFactoryTableSize);
}

}  // namespace
