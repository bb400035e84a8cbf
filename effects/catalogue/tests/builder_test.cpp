// The builder over all 34 tables, with stand-in filters that only hold their parameters, so
// that what each chain entry receives can be read back exactly.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "Catalogue.h"
#include "EffectBuilder.h"
#include "FilterWrap.h"

namespace {

// A filter of a catalogue kind's parameter count whose own defaults are all kDefault.
class FakeFilter : public TFilter<FakeFilter> {
public:
    static constexpr float kDefault = 0.25f;
    static int live;

    FakeFilter() { ++live; }
    explicit FakeFilter(FilterKind kind) : m_kind(kind) {
        ++live;
        float defaults[kMaxFilterParams];
        for (float& value : defaults) value = kDefault;
        InitParameters(defaults, GetFilterKindInfo(kind).paramCount);
    }
    ~FakeFilter() override { --live; }
    bool CopyFrom(const CFilter* other) override {
        m_kind = static_cast<const FakeFilter*>(other)->m_kind;
        return CFilter::CopyFrom(other);
    }
    FilterKind Kind() const { return m_kind; }

private:
    FilterKind m_kind = FilterKind::Gain;
};
int FakeFilter::live = 0;

CFilter* MakeFake(FilterKind kind) {
    return new FakeFilter(kind);
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string EffectName(const testing::TestParamInfo<int>& info) {
    std::string name;
    for (const char* c = GetEffectTable(info.param)->displayName + 8; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

class BuiltEffect : public testing::TestWithParam<int> {
protected:
    void SetUp() override { BuildEffect(chain, table, false, MakeFake); }

    // The value a chain entry's filter was given before it was added.
    float InitialValue(int entry, int param) const {
        const ChainEntry& e = table.chain[entry];
        return param < e.initialCount ? e.initial[param] : FakeFilter::kDefault;
    }
    float SubParameter(int entry, int param) {
        return chain.GetFilterSlot(entry)->filter->GetParameter(param);
    }

    const EffectTable& table = *GetEffectTable(GetParam());
    CFilterWrap chain;
};

TEST_P(BuiltEffect, HasTheNameIdAndChain) {
    char name[64] = {0};
    chain.GetName(name);
    EXPECT_STREQ(name, table.displayName);
    EXPECT_EQ(chain.GetID(), table.id);
    EXPECT_FALSE(chain.GetMonoToStereo());
    ASSERT_EQ(chain.GetFilterCount(), table.chain.count);
    EXPECT_EQ(FakeFilter::live, table.chain.count);  // the local filters are gone
    for (int e = 0; e < table.chain.count; ++e) {
        const FilterSlot& slot = *chain.GetFilterSlot(e);
        const auto* filter = static_cast<const FakeFilter*>(slot.filter);
        EXPECT_EQ(filter->Kind(), table.chain[e].kind) << "entry " << e;
        EXPECT_EQ(slot.branch, table.chain[e].branch) << "entry " << e;
        EXPECT_EQ(slot.paramCount, GetFilterKindInfo(table.chain[e].kind).paramCount);
        for (int p = 0; p < slot.paramCount; ++p)
            EXPECT_TRUE(SameBits(SubParameter(e, p), InitialValue(e, p)))
                << "entry " << e << " param " << p;
    }
}

TEST_P(BuiltEffect, HasTheLinkRecordsOfTheTable) {
    ASSERT_EQ(chain.GetLinkCount(), table.links.count);
    int index = 0;
    for (int e = 0; e < table.chain.count; ++e) {
        for (int p = 0; p < GetFilterKindInfo(table.chain[e].kind).paramCount; ++p, ++index) {
            const LinkRow& row = table.links[index];
            const ParamLink& link = *chain.GetLink(index);
            SCOPED_TRACE("link " + std::to_string(index));
            switch (row.mode) {
                case LinkMode::AsAdded:  // exactly as AddFilter made it
                    EXPECT_EQ(link.filter, e);
                    EXPECT_EQ(link.param, p);
                    EXPECT_EQ(link.min, 0.0f);
                    EXPECT_EQ(link.max, 1.0f);
                    EXPECT_TRUE(SameBits(link.value, InitialValue(e, p)));
                    EXPECT_EQ(link.knob, -1);
                    break;
                case LinkMode::Fixed:
                    EXPECT_EQ(link.filter, row.filter);
                    EXPECT_EQ(link.param, row.param);
                    EXPECT_TRUE(SameBits(link.value, row.value));
                    EXPECT_EQ(link.knob, -1);
                    break;
                case LinkMode::Knob:
                    EXPECT_EQ(link.filter, row.filter);
                    EXPECT_EQ(link.param, row.param);
                    EXPECT_TRUE(SameBits(link.min, row.min));
                    EXPECT_TRUE(SameBits(link.max, row.max));
                    EXPECT_EQ(link.knob, row.knob);
                    break;
            }
        }
    }
}

TEST_P(BuiltEffect, HasTheKnobsAndPresetsOfTheTable) {
    ASSERT_EQ(chain.GetNumParams(), table.knobs.count);
    for (int k = 0; k < table.knobs.count; ++k) {
        const KnobRow& row = table.knobs[k];
        char text[64] = {0};
        chain.GetParameterName(k, text);
        EXPECT_STREQ(text, row.name);
        chain.GetParameterLabel(k, text);
        EXPECT_STREQ(text, row.label);
        const Knob& knob = *chain.GetKnob(k);
        EXPECT_EQ(knob.display, row.display) << row.name;
        ASSERT_EQ(knob.linkCount, row.linkCount) << row.name;
        for (int j = 0; j < row.linkCount; ++j) EXPECT_EQ(knob.links[j], row.links[j]) << row.name;
    }
    ASSERT_EQ(chain.GetNumPrograms(), table.presets.count);
    for (int p = 0; p < table.presets.count; ++p) {
        const PresetRow& row = table.presets[p];
        char text[64] = {0};
        ASSERT_TRUE(chain.GetProgramName(p, text));
        EXPECT_STREQ(text, row.name);
        for (int k = 0; k < table.knobs.count; ++k)
            EXPECT_TRUE(SameBits(chain.GetProgramValue(p, k), row.values[k]))
                << row.name << " " << k;
    }
}

TEST_P(BuiltEffect, StartsAtZeroUntilTheFirstPresetIsSelected) {
    for (int k = 0; k < table.knobs.count; ++k) EXPECT_EQ(chain.GetParameter(k), 0.0f);
    chain.SetProgram(0);
    EXPECT_EQ(chain.GetCurrentProgram(), 0);
    for (int k = 0; k < table.knobs.count; ++k) {
        EXPECT_TRUE(SameBits(chain.GetParameter(k), table.presets[0].values[k])) << k;
        EXPECT_TRUE(SameBits(chain.GetKnob(k)->value, table.presets[0].values[k])) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, BuiltEffect, testing::Range(0, 34), EffectName);

TEST(BuildEffect, SetsMonoToStereoOnlyWhenAsked) {
    CFilterWrap chain;
    BuildEffect(chain, kEffectDelay, true, MakeFake);
    EXPECT_TRUE(chain.GetMonoToStereo());
}

TEST(BuildEffect, FreesTheChainsFilters) {
    {
        CFilterWrap chain;
        BuildEffect(chain, kEffectGraphicEQ, false, MakeFake);
    }
    EXPECT_EQ(FakeFilter::live, 0);
}

// Tables beyond what the chain holds fail with an exception that names the effect, instead of
// writing past the chain's records; the filters made so far are freed with the chain.
class OversizedTable : public testing::Test {
protected:
    static constexpr int kGains = CFilterWrap::kMaxFilters + 1;
    static constexpr int kKnobs = CFilterWrap::kMaxKnobs + 1;

    OversizedTable() {
        for (ChainEntry& entry : gains) entry = ChainEntry{FilterKind::Gain, 0, 0, {}};
        for (KnobRow& knob : knobs) knob = KnobRow{"Level", "", 0, 1, {0}};
        for (int i = 0; i < 2; ++i) links[i] = FixedLink(0, 0, 0.5f);
    }
    // An effect of the first `entries` gains, the first `linkRows` links and the first `knobRows`
    // knobs, without presets.
    EffectTable Table(int entries, int linkRows, int knobRows) const {
        EffectTable table = kEffectDistortion;
        table.displayName = "Tidemar Oversized";
        table.chain = TableRows<ChainEntry>{gains, entries};
        table.links = TableRows<LinkRow>{links, linkRows};
        table.knobs = TableRows<KnobRow>{knobs, knobRows};
        table.presets = TableRows<PresetRow>{nullptr, 0};
        return table;
    }
    void ExpectRefused(const EffectTable& table, FilterFactory factory, const char* what) {
        {
            CFilterWrap chain;
            try {
                BuildEffect(chain, table, false, factory);
                ADD_FAILURE() << what << ": built without complaint";
            } catch (const std::length_error& e) {
                EXPECT_NE(std::string(e.what()).find("Tidemar Oversized"), std::string::npos)
                    << what << ": " << e.what();
            }
        }
        EXPECT_EQ(FakeFilter::live, 0) << what;
    }

    ChainEntry gains[kGains];
    LinkRow links[2];
    KnobRow knobs[kKnobs];
};

CFilter* MakeNoGain(FilterKind kind) {
    return kind == FilterKind::Gain ? nullptr : new FakeFilter(kind);
}

// A filter whose clone cannot be allocated.
class UnclonableFake : public FakeFilter {
public:
    using FakeFilter::FakeFilter;
    IObject* Clone() override { return nullptr; }
};

CFilter* MakeUnclonable(FilterKind kind) {
    return new UnclonableFake(kind);
}

TEST_F(OversizedTable, FailsInsteadOfWritingBeyondTheChain) {
    // Each table but one row inside the limits builds.
    {
        CFilterWrap chain;
        BuildEffect(chain, Table(kGains - 1, 1, kKnobs - 1), false, MakeFake);
        EXPECT_EQ(chain.GetFilterCount(), CFilterWrap::kMaxFilters);
        EXPECT_EQ(chain.GetNumParams(), CFilterWrap::kMaxKnobs);
    }
    ExpectRefused(Table(kGains, 1, 1), MakeFake, "one filter too many");
    ExpectRefused(Table(1, 1, kKnobs), MakeFake, "one knob too many");
    ExpectRefused(Table(1, 2, 1), MakeFake, "a link row beyond the filters' parameters");
    ExpectRefused(Table(1, 1, 1), MakeNoGain, "a filter kind the factory cannot make");

    KnobRow wide = {"Wide", "", 0, CFilterWrap::kMaxKnobLinks + 1, {0}};
    EffectTable table = Table(1, 1, 1);
    table.knobs = TableRows<KnobRow>{&wide, 1};
    ExpectRefused(table, MakeFake, "a knob of more links than a knob holds");

    // Rows that claim more than their arrays hold, or a knob naming a link the chain does not
    // have, each in a table of one gain (one link), one knob and one preset.
    struct RowCase {
        const char* what;
        int initialCount;  // of the entry
        int link;          // the knob's one link
        int valueCount;    // of the preset
    };
    const RowCase kRowCases[] = {
        {"an entry of more initial values than an entry holds", kMaxFilterParams + 1, 0, 1},
        {"an entry of a negative initial-value count", -1, 0, 1},
        {"a knob naming a link far beyond the chain's", 0, 100000000, 1},
        {"a knob naming the link after the chain's last", 0, 1, 1},
        {"a knob naming link -1", 0, -1, 1},
        {"a knob naming the lowest link index there is", 0, INT_MIN, 1},
        {"a preset of more values than a preset holds", 0, 0, kMaxEffectKnobs + 1},
        {"a preset of a negative value count", 0, 0, -1},
    };
    auto rowTable = [this](const RowCase& c, ChainEntry& entry, KnobRow& knob, PresetRow& preset) {
        entry = ChainEntry{FilterKind::Gain, 0, c.initialCount, {}};
        for (float& value : entry.initial) value = 0.5f;
        knob = KnobRow{"Level", "", 0, 1, {c.link}};
        preset = PresetRow{"Preset", c.valueCount, {}};
        for (float& value : preset.values) value = 0.75f;
        EffectTable table = Table(1, 1, 1);
        table.chain = TableRows<ChainEntry>{&entry, 1};
        table.knobs = TableRows<KnobRow>{&knob, 1};
        table.presets = TableRows<PresetRow>{&preset, 1};
        return table;
    };
    {
        // Every count at its limit and the knob naming the chain's last link: it builds.
        ChainEntry entry;
        KnobRow knob;
        PresetRow preset;
        CFilterWrap chain;
        BuildEffect(
            chain,
            rowTable({"full rows", kMaxFilterParams, 0, kMaxEffectKnobs}, entry, knob, preset),
            false, MakeFake);
        EXPECT_EQ(chain.GetLinkCount(), 1);
        chain.SetProgram(0);
        EXPECT_EQ(chain.GetParameter(0), 0.75f);
    }
    for (const RowCase& c : kRowCases) {
        // Each row alone in its own allocation, so that a read past it shows under
        // AddressSanitizer.
        auto entry = std::make_unique<ChainEntry>();
        auto knob = std::make_unique<KnobRow>();
        auto preset = std::make_unique<PresetRow>();
        ExpectRefused(rowTable(c, *entry, *knob, *preset), MakeFake, c.what);
    }

    // A clone that cannot be allocated is memory running out.
    {
        CFilterWrap chain;
        EXPECT_THROW(BuildEffect(chain, Table(1, 1, 1), false, MakeUnclonable), std::bad_alloc);
    }
    EXPECT_EQ(FakeFilter::live, 0);
}

// The chain applies fixed links first and knobs after, so these catalogue cases come out as the
// effects need them. Values are what each parameter receives: min + v * (max - min) in float.
class ChainValues : public testing::Test {
protected:
    void Build(const EffectTable& table) { BuildEffect(chain, table, false, MakeFake); }
    float Sub(int entry, int param) {
        return chain.GetFilterSlot(entry)->filter->GetParameter(param);
    }
    CFilterWrap chain;
};

TEST_F(ChainValues, CompactorPreGainKeepsItsInitialValue) {
    Build(kEffectCompactor);
    for (int p = 0; p < 3; ++p) {
        chain.SetProgram(p);
        EXPECT_EQ(Sub(0, 0), 0.505f);
    }
    chain.SetParameter(0, 1.0f);
    EXPECT_EQ(Sub(0, 0), 0.505f);
    EXPECT_EQ(Sub(0, 8), 0.372f);  // Post Gain at the end of its range
}

TEST_F(ChainValues, EchoIntensitySpansItsThreeRanges) {
    Build(kEffectEcho);
    chain.SetParameter(2, 1.0f);
    EXPECT_EQ(Sub(0, 2), 0.09f);
    EXPECT_EQ(Sub(0, 3), 0.655f);
    EXPECT_EQ(Sub(0, 4), 0.395f);
    chain.SetParameter(2, 0.0f);
    EXPECT_EQ(Sub(0, 2), 0.505f);
    EXPECT_EQ(Sub(0, 3), 0.0f);
    EXPECT_EQ(Sub(0, 4), 0.505f);
}

TEST_F(ChainValues, DelayLongDelayPresetOpensBothTaps) {
    Build(kEffectDelay);
    chain.SetProgram(1);
    EXPECT_EQ(Sub(0, 0), 1.0f);
    EXPECT_EQ(Sub(0, 1), 1.0f);
    EXPECT_EQ(Sub(0, 2), 0.569f);  // fixed Feedback
}

TEST_F(ChainValues, StereoizerExpansionDrivesBothDelayFilters) {
    Build(kEffectStereoizer);
    chain.SetParameter(0, 0.0f);
    EXPECT_EQ(Sub(2, 0), 0.022f);
    EXPECT_EQ(Sub(3, 1), 0.029f);
    EXPECT_EQ(Sub(2, 2), 0.0f);
    EXPECT_EQ(Sub(3, 2), 0.0f);
    chain.SetParameter(0, 1.0f);
    EXPECT_EQ(Sub(2, 0), 0.197f);
    EXPECT_EQ(Sub(3, 1), 0.204f);
    EXPECT_EQ(Sub(2, 1), 0.0f);  // the fixed other channels
    EXPECT_EQ(Sub(3, 0), 0.0f);
}

// Sharpener link 20, Cleaner link 14 and Dual Compressor link 26 fix a parameter that a knob
// link drives too: the knob's value is the one that stays.
TEST_F(ChainValues, SharpnessOverridesTheAsAddedClipLevel) {
    Build(kEffectSharpener);
    chain.SetProgram(0);  // Sharpness 0.515
    EXPECT_EQ(Sub(4, 1), 1.0f + 0.515f * (0.358f - 1.0f));
}

TEST_F(ChainValues, HumHarmonicsOverridesTheAsAddedHarmonics) {
    Build(kEffectCleaner);
    chain.SetProgram(2);  // Hum Harmonics 0.127
    EXPECT_EQ(Sub(2, 3), 0.127f * 0.708f);
}

TEST_F(ChainValues, LowLevelOverridesTheAsAddedPostGain) {
    Build(kEffectDualCompressor);
    chain.SetProgram(0);  // Low Level 0.791
    EXPECT_EQ(Sub(3, 8), 0.791f * 0.628f);
}

TEST_F(ChainValues, FilterSweepFilterKnobStopsAt0482) {
    Build(kEffectFilterSweep);
    chain.SetParameter(0, 1.0f);
    EXPECT_EQ(Sub(0, 0), 0.482f);
}

TEST_F(ChainValues, GraphicEqFlatPresetCentresEveryBand) {
    Build(kEffectGraphicEQ);
    chain.SetProgram(0);
    for (int band = 0; band < 9; ++band) EXPECT_EQ(Sub(band, 3), 0.5f) << band;
}

}  // namespace
