// Structural checks over the 34 effect tables and the catalogue index (data only, no filters).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "Catalogue.h"

namespace {

// Builds each instance's gtest name from the display name after its 8-character "Tidemar " prefix,
// keeping letters and digits only, since gtest names allow nothing else: "Tidemar Slap Back"
// becomes "SlapBack".
std::string EffectName(const testing::TestParamInfo<int>& info) {
    std::string name;
    for (const char* c = GetEffectTable(info.param)->displayName + 8; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// The filter kind's parameter count, which sets how many links an entry owns.
int ParamCount(const ChainEntry& entry) {
    return GetFilterKindInfo(entry.kind).paramCount;
}

// Each instance binds table to effect number GetParam(), one of 0 to 33 from the Range below.
class TableTest : public testing::TestWithParam<int> {
protected:
    const EffectTable& table = *GetEffectTable(GetParam());
};

// A chain holds 1 to 9 filters; each entry sits on branch 0 or 1 and gives initial values for at
// least one and at most all of its filter's parameters.
TEST_P(TableTest, ChainEntriesFitTheirFilters) {
    ASSERT_GE(table.chain.count, 1);
    EXPECT_LE(table.chain.count, 9);
    for (const ChainEntry& entry : table.chain) {
        EXPECT_TRUE(entry.branch == 0 || entry.branch == 1);
        EXPECT_GE(entry.initialCount, 1);
        EXPECT_LE(entry.initialCount, ParamCount(entry));
    }
}

// Links are counted one per filter parameter, so two filters of 10 and 5 parameters need exactly
// 15 links.
TEST_P(TableTest, LinkCountIsTheSumOfTheFiltersParameterCounts) {
    int sum = 0;
    for (const ChainEntry& entry : table.chain) sum += ParamCount(entry);
    EXPECT_EQ(table.links.count, sum);
    EXPECT_LE(table.links.count, 36);
}

// The filter index is asserted before it indexes chain; a link carries a knob index of 0 or more
// exactly when its mode is Knob.
TEST_P(TableTest, LinksNameExistingParameters) {
    for (int i = 0; i < table.links.count; ++i) {
        const LinkRow& row = table.links[i];
        ASSERT_GE(row.filter, 0) << "link " << i;
        ASSERT_LT(row.filter, table.chain.count) << "link " << i;
        EXPECT_GE(row.param, 0) << "link " << i;
        EXPECT_LT(row.param, ParamCount(table.chain[row.filter])) << "link " << i;
        EXPECT_EQ(row.knob >= 0, row.mode == LinkMode::Knob) << "link " << i;
    }
}

// param is asserted below initialCount before it indexes initial, so a Fixed link must point at a
// parameter the entry sets.
TEST_P(TableTest, FixedValuesAreTheEntrysInitialValues) {
    for (int i = 0; i < table.links.count; ++i) {
        const LinkRow& row = table.links[i];
        if (row.mode != LinkMode::Fixed) continue;
        const ChainEntry& entry = table.chain[row.filter];
        ASSERT_LT(row.param, entry.initialCount) << "link " << i;
        EXPECT_EQ(row.value, entry.initial[row.param]) << "link " << i;
    }
}

// An as-added row restates what AddFilter made of that index: the parameter that owns it in
// creation order, fixed at the filter's initial value. The only parameter left to its filter's
// own default in the catalogue is the compander's Delay (default 0).
TEST_P(TableTest, AsAddedRowsMatchTheCreationOrder) {
    // index walks the links filter by filter and parameter by parameter, so the second filter's
    // parameter 0 sits at index ParamCount of the first filter.
    int index = 0;
    for (int e = 0; e < table.chain.count; ++e) {
        const ChainEntry& entry = table.chain[e];
        for (int p = 0; p < ParamCount(entry); ++p, ++index) {
            const LinkRow& row = table.links[index];
            if (row.mode != LinkMode::AsAdded) continue;
            EXPECT_EQ(row.filter, e) << "link " << index;
            EXPECT_EQ(row.param, p) << "link " << index;
            // Past initialCount the filter keeps its own default, which only the compander's
            // parameter 9 does, at 0.
            if (p < entry.initialCount) {
                EXPECT_EQ(row.value, entry.initial[p]) << "link " << index;
            } else {
                EXPECT_EQ(entry.kind, FilterKind::Compander) << "link " << index;
                EXPECT_EQ(p, 9) << "link " << index;
                EXPECT_EQ(row.value, 0.0f) << "link " << index;
            }
        }
    }
}

// Checks both directions: each of a knob's 1 to 5 listed links is a Knob link naming that knob,
// and each Knob link appears in its knob's list once.
TEST_P(TableTest, KnobListsAndLinksAgreeBothWays) {
    for (int k = 0; k < table.knobs.count; ++k) {
        const KnobRow& knob = table.knobs[k];
        ASSERT_GE(knob.linkCount, 1);
        ASSERT_LE(knob.linkCount, 5);
        for (int j = 0; j < knob.linkCount; ++j) {
            const int index = knob.links[j];
            ASSERT_GE(index, 0);
            ASSERT_LT(index, table.links.count);
            EXPECT_EQ(table.links[index].mode, LinkMode::Knob) << "knob " << k << " link " << index;
            EXPECT_EQ(table.links[index].knob, k) << "knob " << k << " link " << index;
        }
    }
    for (int i = 0; i < table.links.count; ++i) {
        const LinkRow& row = table.links[i];
        if (row.mode != LinkMode::Knob) continue;
        // Without this branch, knobs[row.knob] below would read past the knob list.
        if (row.knob >= table.knobs.count) {
            // The Compactor's link 0 names a knob the effect does not have.
            EXPECT_EQ(&table, &kEffectCompactor);
            EXPECT_EQ(i, 0);
            continue;
        }
        const KnobRow& knob = table.knobs[row.knob];
        int listed = 0;
        // Counting rather than finding means a duplicate entry gives 2 and a missing one 0, and
        // both fail.
        for (int j = 0; j < knob.linkCount; ++j) listed += knob.links[j] == i;
        EXPECT_EQ(listed, 1) << "link " << i << " in knob " << row.knob;
    }
}

// A negative display is a code that must be no lower than kDisplayPercent; a non-negative one must
// be below the knob's linkCount.
TEST_P(TableTest, DisplayCodesAreKnownOrBelowTheLinkCount) {
    for (const KnobRow& knob : table.knobs) {
        if (knob.display < 0)
            EXPECT_GE(knob.display, kDisplayPercent) << knob.name;
        else
            EXPECT_LT(knob.display, knob.linkCount) << knob.name;
    }
}

// Two to seven presets, each giving exactly one value per knob, every value within 0 to 1.
TEST_P(TableTest, EveryPresetHasOneValuePerKnob) {
    ASSERT_GE(table.presets.count, 2);
    EXPECT_LE(table.presets.count, 7);
    for (const PresetRow& preset : table.presets) {
        EXPECT_EQ(preset.valueCount, table.knobs.count) << preset.name;
        for (int k = 0; k < preset.valueCount; ++k) {
            EXPECT_GE(preset.values[k], 0.0f) << preset.name;
            EXPECT_LE(preset.values[k], 1.0f) << preset.name;
        }
    }
}

// Knob names run 1 to 19 characters, labels up to 19 and may be empty, preset names 1 to 23;
// separate sets let a knob and a preset share a name.
TEST_P(TableTest, NamesFitTheirFields) {
    EXPECT_EQ(std::strncmp(table.displayName, "Tidemar ", 8), 0);
    EXPECT_LE(std::strlen(table.displayName), 29u);
    ASSERT_GE(table.knobs.count, 1);
    EXPECT_LE(table.knobs.count, kMaxEffectKnobs);
    std::set<std::string> knobNames, presetNames;
    for (const KnobRow& knob : table.knobs) {
        EXPECT_GE(std::strlen(knob.name), 1u);
        EXPECT_LE(std::strlen(knob.name), 19u);
        EXPECT_LE(std::strlen(knob.label), 19u);
        EXPECT_TRUE(knobNames.insert(knob.name).second) << knob.name;
    }
    for (const PresetRow& preset : table.presets) {
        EXPECT_GE(std::strlen(preset.name), 1u);
        EXPECT_LE(std::strlen(preset.name), 23u);
        EXPECT_TRUE(presetNames.insert(preset.name).second) << preset.name;
    }
}

// Range is half-open, so 0 to 33 covers all 34 effects.
INSTANTIATE_TEST_SUITE_P(AllEffects, TableTest, testing::Range(0, 34), EffectName);

// Spells a packed id as text, highest byte first; a zero byte ends the text early.
std::string IdText(int32_t id) {
    const char text[5] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                          static_cast<char>(id >> 8), static_cast<char>(id), 0};
    return text;
}

// The packs fill contiguous index blocks: 0 to 7, 8 to 16, 17 to 22 and 23 to 33, 34 effects in
// all, with indices outside that range giving null.
TEST(CatalogueIndex, HoldsTheFourPacksInOrder) {
    ASSERT_EQ(GetEffectCount(), 34);
    const struct {
        Pack pack;
        int count;
    } kPacks[] = {
        {Pack::Mirelle, 8}, {Pack::Tonvale, 9}, {Pack::Purlane, 6}, {Pack::Workhaven, 11}};
    int index = 0;
    for (const auto& pack : kPacks)
        for (int i = 0; i < pack.count; ++i, ++index)
            EXPECT_EQ(GetEffectTable(index)->pack, pack.pack) << index;
    EXPECT_EQ(GetEffectTable(0), &kEffectChorus);
    EXPECT_EQ(GetEffectTable(33), &kEffectStereoizer);
    EXPECT_EQ(GetEffectTable(-1), nullptr);
    EXPECT_EQ(GetEffectTable(34), nullptr);
}

// Each id's first two characters are "td", and no id or display name repeats.
TEST(CatalogueIndex, IdsAndNamesAreUnique) {
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (int i = 0; i < GetEffectCount(); ++i) {
        const EffectTable& table = *GetEffectTable(i);
        EXPECT_EQ(IdText(table.id).substr(0, 2), "td") << table.displayName;
        EXPECT_TRUE(ids.insert(table.id).second) << table.displayName;
        EXPECT_TRUE(names.insert(table.displayName).second) << table.displayName;
    }
}

// Lookups match exactly: case counts in ids and names, the name needs its "Tidemar " prefix, and a
// zero id or a null name finds nothing.
TEST(CatalogueIndex, FindsByIdAndByDisplayName) {
    EXPECT_EQ(FindEffectById(FourCC("tdcL")), &kEffectCleaner);
    EXPECT_EQ(FindEffectById(FourCC("tdcl")), nullptr);
    EXPECT_EQ(FindEffectById(FourCC("tdpl")), &kEffectAudioPolish);
    EXPECT_EQ(FindEffectById(0), nullptr);
    for (int i = 0; i < GetEffectCount(); ++i) {
        const EffectTable* table = GetEffectTable(i);
        EXPECT_EQ(FindEffectById(table->id), table);
        EXPECT_EQ(FindEffectByName(table->displayName), table);
    }
    EXPECT_EQ(FindEffectByName("Tidemar Slap Back"), &kEffectSlapBack);
    EXPECT_EQ(FindEffectByName("Slap Back"), nullptr);
    EXPECT_EQ(FindEffectByName("Tidemar slap back"), nullptr);
    EXPECT_EQ(FindEffectByName(nullptr), nullptr);
}

// Exactly these three effects carry the vst32Bit flag.
TEST(CatalogueIndex, ThreeVstLibrariesAre32Bit) {
    std::set<const EffectTable*> found;
    for (int i = 0; i < GetEffectCount(); ++i)
        if (GetEffectTable(i)->vst32Bit) found.insert(GetEffectTable(i));
    EXPECT_EQ(found, (std::set<const EffectTable*>{&kEffectDelay, &kEffectRemoveHighs,
                                                   &kEffectStereoizer}));
}

// Every effect but the Parametric EQ has a Pro Tools class, and the 33 classes differ; the EQ is
// also not mono-to-stereo.
TEST(CatalogueIndex, ProToolsClassesAndMonoToStereo) {
    std::set<std::string> classes;
    std::set<const EffectTable*> monoToStereo;
    for (int i = 0; i < GetEffectCount(); ++i) {
        const EffectTable* table = GetEffectTable(i);
        if (!table->proToolsClass) {
            EXPECT_EQ(table, &kEffectParametricEQ);
            EXPECT_FALSE(table->proToolsMonoToStereo);
            continue;
        }
        EXPECT_TRUE(classes.insert(table->proToolsClass).second) << table->proToolsClass;
        if (table->proToolsMonoToStereo) monoToStereo.insert(table);
    }
    EXPECT_EQ(classes.size(), 33u);
    EXPECT_EQ(monoToStereo, (std::set<const EffectTable*>{
                                &kEffectDelay, &kEffectEcho, &kEffectReverb, &kEffectSlapBack,
                                &kEffectAudioPolish, &kEffectStereoizer}));
}

// signbit is needed because == treats -0 and +0 as equal, so EXPECT_EQ could not see a lost sign.
TEST(CatalogueTables, KeepNegativeZero) {
    // Tone Compressor's biquads start with Q at -0 and Tone Expander's Post Gain link starts at -0.
    EXPECT_TRUE(std::signbit(kEffectToneCompressor.chain[0].initial[2]));
    EXPECT_TRUE(std::signbit(kEffectToneCompressor.chain[1].initial[2]));
    EXPECT_TRUE(std::signbit(kEffectToneExpander.links[16].min));
}

}  // namespace
