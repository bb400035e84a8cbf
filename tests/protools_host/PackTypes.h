// The packs' effect types as the Pro Tools libraries list them (the catalogue's ids and display
// names, in each pack's factory order), and the checks the test hosts of both bitnesses make of a
// library: its type list, and what the stand-ins hold after its last close and unload.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FourCharCode.h"

struct SExpectedType {
    const char* id;
    const char* name;
};

// The types of the pack named `pack` (Mirelle, Tonvale, Purlane, Workhaven), in factory order.
inline const std::vector<SExpectedType>& PackTypes(const std::string& pack) {
    static const std::vector<SExpectedType> kMirelle = {
        {"tddl", "Tidemar Delay"},      {"tdfl", "Tidemar Flange"},   {"tdch", "Tidemar Chorus"},
        {"tddt", "Tidemar Distortion"}, {"tdec", "Tidemar Echo"},     {"tdrv", "Tidemar Reverb"},
        {"tdph", "Tidemar Phaser"},     {"tdsl", "Tidemar Slap Back"}};
    static const std::vector<SExpectedType> kTonvale = {
        {"tdhs", "Tidemar Adjust Highs"}, {"tdls", "Tidemar Adjust Lows"},
        {"tdfs", "Tidemar Filter Sweep"}, {"tdgq", "Tidemar Graphic EQ"},
        {"tdlp", "Tidemar Remove Highs"}, {"tdhp", "Tidemar Remove Lows"},
        {"tdsw", "Tidemar Swirl"},        {"tdte", "Tidemar Tone Eliminator"}};
    static const std::vector<SExpectedType> kPurlane = {
        {"tdpl", "Tidemar Audio Polish"}, {"tdgt", "Tidemar Auto Mute"},
        {"tdcL", "Tidemar Cleaner"},      {"tdhr", "Tidemar Hum Remover"},
        {"tddn", "Tidemar Noise Fader"},  {"tdnr", "Tidemar Noise Reducer"}};
    static const std::vector<SExpectedType> kWorkhaven = {
        {"tdbb", "Tidemar Bass Boost"},    {"tdcp", "Tidemar Compactor"},
        {"tdcr", "Tidemar Crisper"},       {"tdex", "Tidemar Expander"},
        {"tdsh", "Tidemar Sharpener"},     {"tdmf", "Tidemar Monofier"},
        {"tdst", "Tidemar Stereoizer"},    {"tddc", "Tidemar Dual Compressor"},
        {"tdde", "Tidemar Dual Expander"}, {"tdtc", "Tidemar Tone Compressor"},
        {"tdtx", "Tidemar Tone Expander"}};
    static const std::vector<SExpectedType> kNone;
    if (pack == "Mirelle") return kMirelle;
    if (pack == "Tonvale") return kTonvale;
    if (pack == "Purlane") return kPurlane;
    if (pack == "Workhaven") return kWorkhaven;
    return kNone;
}

// The types a host listed (records with type, name, manufacturer and plugIn) are the pack's, in
// its factory order, of the suite's maker.
template <typename Types>
void ExpectPackTypes(const std::string& pack, const Types& types) {
    const std::vector<SExpectedType>& expected = PackTypes(pack);
    ASSERT_FALSE(expected.empty()) << pack;
    ASSERT_EQ(types.size(), expected.size()) << pack;
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(types[i].type, FourCharCode(reinterpret_cast<const char(&)[5]>(*expected[i].id)));
        EXPECT_EQ(types[i].name, expected[i].name);
        EXPECT_EQ(types[i].manufacturer, FourCharCode("TdFx"));
        EXPECT_EQ(types[i].plugIn, 0xABCDEF00u);
    }
}

// After the last close and the unload: no lock, engine object, memory block, region, menu,
// resource file or fork is left, and the DSP manager holds no reference.
template <typename Host>
void ExpectStandInsBalanced(const Host& host) {
    const auto engine = host.DAEBalance();
    EXPECT_EQ(engine.locksMade, 0);
    EXPECT_EQ(engine.locksHeld, 0);
    EXPECT_EQ(engine.objectsLive, 0);
    const auto toolbox = host.DigiExtBalance();
    EXPECT_EQ(toolbox.handlesLive, 0);
    EXPECT_EQ(toolbox.resFilesOpen, 0);
    EXPECT_EQ(toolbox.resForksOpen, 0);
    EXPECT_EQ(toolbox.regionsLive, 0);
    EXPECT_EQ(toolbox.menusLive, 0);
    EXPECT_EQ(host.DSPManagerReferences(), 0);
}
