/*
 * Checks the DSI record accessors against a fake world of cards and DSPs: card kinds, presto
 * positions, 321 chips, client values, shell records, card presence and driver types. The
 * parameterized cases run twice, once reading the records directly and once through the fake
 * DSI.dll. A second fixture covers driver types and switches between the two paths.
 */
#include <gtest/gtest.h>

#include "DAEError.h"
#include "DSIAccessors.h"
#include "DsiWorld.h"

namespace {

// Every case runs with the records read directly and through the fake DSI.dll's accessors.
class DsiAccessors : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The fake loader must be installed and binding must succeed before accessor mode is
        // forced to the case's parameter.
        SetDsiModuleLoader(&loader);
        ASSERT_EQ(BindDSIFunctions(), 0);
        SetUseDSIAccessorsForTesting(GetParam());
    }
    void TearDown() override {
        // Teardown goes back to direct reading with no library bound, so the next case starts from
        // the same state.
        UnbindDSIFunctions();
        SetDsiModuleLoader(nullptr);
        SetUseDSIAccessorsForTesting(false);
    }

    DsiWorld world;
    FakeDsiModuleLoader loader;
};

TEST_P(DsiAccessors, PrestoDependsOnCardAndPosition) {
    // Presto depends on position as well as card: type 28 is presto at position 2 but not at 3,
    // and type 31 at 3 but not at 4.
    const struct {
        int32_t cardType;
        int32_t position;
        bool presto;
    } cases[] = {{26, 7, true},  {28, 2, true},  {28, 3, false}, {31, 3, true},
                 {31, 4, false}, {25, 0, false}, {21, 0, false}};
    for (const auto& c : cases) {
        DsiDSPRecord* dsp = world.AddDSP(world.AddCard(c.cardType), c.position);
        EXPECT_EQ(IsPresto(dsp), c.presto) << c.cardType << " at " << c.position;
    }
}

TEST_P(DsiAccessors, CardKindTests) {
    // Among types 25 to 31, only 29 fails the TDM2 test; 21 alone passes the Onyx test and 18
    // alone the process card test.
    const struct {
        int32_t cardType;
        bool tdm2, onyx, processCard;
    } cases[] = {{25, true, false, false},  {26, true, false, false}, {28, true, false, false},
                 {29, false, false, false}, {30, true, false, false}, {31, true, false, false},
                 {21, false, true, false},  {18, false, false, true}};
    for (const auto& c : cases) {
        DsiDSPRecord* dsp = world.AddDSP(world.AddCard(c.cardType));
        EXPECT_EQ(IsTDM2(dsp), c.tdm2) << c.cardType;
        EXPECT_EQ(IsOnyxDSP(dsp), c.onyx) << c.cardType;
        EXPECT_EQ(IsProcessCardDSP(dsp), c.processCard) << c.cardType;
    }
}

TEST_P(DsiAccessors, Bit9OfTheCoreTypeMarksA321Chip) {
    DsiCardRecord* card = world.AddCard(20);
    // The third AddDSP argument is the core type: 0x200 sets bit 9, while 0x1FF sets every lower
    // bit but not bit 9.
    EXPECT_TRUE(IsDSP321(world.AddDSP(card, 0, 0x200)));
    EXPECT_FALSE(IsDSP321(world.AddDSP(card, 0, 0x1FF)));
}

TEST_P(DsiAccessors, ClientValueAndRecordFields) {
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
    // Marking the first and last bytes of the info record shows that the whole record is copied
    // out.
    dsp->info[0] = 0x5A;
    dsp->info[kDsiInfoRecordSize - 1] = 0xA5;
    int object = 0;
    EXPECT_EQ(SetDSPClientVal(dsp, &object), 0);
    void* value = nullptr;
    EXPECT_EQ(GetDSPClientVal(dsp, &value), 0);
    EXPECT_EQ(value, &object);
    uint8_t info[kDsiInfoRecordSize] = {};
    EXPECT_EQ(GetDSPInfoRecord(dsp, info), 0);
    EXPECT_EQ(info[0], 0x5A);
    EXPECT_EQ(info[kDsiInfoRecordSize - 1], 0xA5);
    DsiShellRecord* shell = nullptr;
    EXPECT_EQ(GetDSPShell(dsp, &shell), 0);
    EXPECT_EQ(shell, &world.firstShell);
}

TEST_P(DsiAccessors, ShellRecordOperations) {
    DsiShellRecord* shell = CreateShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(SetShellID(shell, 0x44696769), 0);
    EXPECT_EQ(SetShellIsStandard(shell, true), 0);
    EXPECT_EQ(SetShellMaxLocation(shell, 12), 0);
    EXPECT_TRUE(ShellDSPCodeIsNULL(shell));
    int code = 0;
    EXPECT_EQ(SetShellDSPCode(shell, &code), 0);
    EXPECT_FALSE(ShellDSPCodeIsNULL(shell));
    EXPECT_EQ(Copy(shell->shellId), 0x44696769u);
    EXPECT_EQ(Copy(shell->isStandard), 1);
    EXPECT_EQ(Copy(shell->maxLocation), 12);
    EXPECT_EQ(DestroyShell(shell), 0);
    // Destroying a null shell is accepted and answers 0.
    EXPECT_EQ(DestroyShell(nullptr), 0);
}

TEST_P(DsiAccessors, CardTypePresence) {
    EXPECT_FALSE(IsCardTypePresent(21));
    EXPECT_FALSE(IsCardTypePresent(29));
    DsiCardRecord* card = world.AddCard(21);
    world.AddCard(26);
    EXPECT_TRUE(IsCardTypePresent(21));
    EXPECT_TRUE(IsCardTypePresent(26));
    EXPECT_FALSE(IsCardTypePresent(18));
    // Type 29 asks whether some DSP is on a TDM2 card.
    EXPECT_FALSE(IsCardTypePresent(29));
    world.AddDSP(card);
    EXPECT_FALSE(AnyDSPOnTDM2());
    // A 321 chip on the last card added, of type 26, makes both type 29 presence and AnyDSP321
    // true; the earlier DSP on the type 21 card left AnyDSPOnTDM2 false.
    world.AddDSP(&world.cards.back(), 0, 0x200);
    EXPECT_TRUE(IsCardTypePresent(29));
    EXPECT_TRUE(AnyDSP321());
}

TEST_P(DsiAccessors, NullRecordsGiveMinusOne) {
    void* value = nullptr;
    int32_t cardType = 0;
    // Null records make the status accessors answer -1 and the flag tests answer false.
    EXPECT_EQ(GetDSPClientVal(nullptr, &value), -1);
    EXPECT_EQ(GetCardTypeFromDSP(nullptr, &cardType), -1);
    EXPECT_FALSE(IsPresto(nullptr));
    EXPECT_FALSE(IsDSP321(nullptr));
}

// Each instance is named after its path, so a failure shows which way of reading the records
// broke.
INSTANTIATE_TEST_SUITE_P(BothRecordPaths, DsiAccessors, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Accessors" : "Direct"; });

class DsiAccessorsDirect : public ::testing::Test {
protected:
    DsiWorld world;
};

TEST_F(DsiAccessorsDirect, DriverTypeByCardType) {
    // Types 25, 26, 28, 29 and 31 share one driver type; 30, like the unknown type 0, answers -1.
    const struct {
        int32_t cardType, driverType;
    } cases[] = {{10, 0x430},  {18, 0xEE20}, {20, 0xEE80}, {21, 0xEE90}, {25, 0xEEC0}, {26, 0xEEC0},
                 {28, 0xEEC0}, {29, 0xEEC0}, {31, 0xEEC0}, {30, -1},     {0, -1}};
    for (const auto& c : cases) {
        int32_t driverType = 0;
        EXPECT_EQ(DSPToDriverType(world.AddDSP(world.AddCard(c.cardType)), &driverType), 0);
        EXPECT_EQ(driverType, c.driverType) << c.cardType;
    }
}

TEST_F(DsiAccessorsDirect, CardOfType29HasTheTDM2DriverButIsNoTDM2) {
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(29));
    int32_t driverType = 0;
    DSPToDriverType(dsp, &driverType);
    EXPECT_EQ(driverType, 0xEEC0);
    EXPECT_FALSE(IsTDM2(dsp));
}

TEST_F(DsiAccessorsDirect, BaseAddressIsTheCardsOwnAndNullInAccessorMode) {
    uint32_t hardware = 0;
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
    // The card's base address points at a local word, so the answer can be compared with it.
    dsp->card->baseAddress = &hardware;
    volatile uint32_t* base = nullptr;
    EXPECT_EQ(GetCardBaseAddress(dsp, &base), 0);
    EXPECT_EQ(base, &hardware);
    SetUseDSIAccessorsForTesting(true);
    // In accessor mode the call still succeeds but gives a null base.
    EXPECT_EQ(GetCardBaseAddress(dsp, &base), 0);
    EXPECT_EQ(base, nullptr);
    SetUseDSIAccessorsForTesting(false);
}

TEST_F(DsiAccessorsDirect, AccessorModeAsksDsiForTheDriverType) {
    FakeDsiModuleLoader loader;
    SetDsiModuleLoader(&loader);
    ASSERT_EQ(BindDSIFunctions(), 0);
    SetUseDSIAccessorsForTesting(true);
    int32_t driverType = 0;
    EXPECT_EQ(DSPToDriverType(world.AddDSP(world.AddCard(21)), &driverType), 0);
    // 0x7777 is the fake library's answer and matches no value in the table, so it shows the query
    // went to the library.
    EXPECT_EQ(driverType, 0x7777);
    UnbindDSIFunctions();
    SetDsiModuleLoader(nullptr);
    SetUseDSIAccessorsForTesting(false);
}

TEST_F(DsiAccessorsDirect, DriverStartFailureIsThrown) {
    // A failed driver start inside the presence check comes out as a CDAEError carrying the
    // driver's status.
    FakeDsi().results["InitSADriver"] = -20;
    try {
        IsCardTypePresent(21);
        FAIL() << "no exception";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -20);
    }
}

}  // namespace
