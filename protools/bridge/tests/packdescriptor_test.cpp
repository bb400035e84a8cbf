/*
 * Checks each pack's descriptor against the catalogue: the product and maker fields, and a factory
 * count matching the expected effect list. Each factory must make a bridge process whose wrapped
 * effect has that catalogue entry's id, name and mono-to-stereo flag. A table with no null entry
 * must count to its full size.
 */
#include "PackDescriptor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Catalogue.h"
#include "FilterWrap.h"
#include "NoUIProcess.h"

namespace {

struct PackCase {
    Pack pack;
    const char* productName;
    std::vector<const EffectTable*> effects;  // in registration order
};

const PackCase kPacks[] = {
    {Pack::Mirelle,
     "Tidemar Audio Mirelle",
     {&kEffectDelay, &kEffectFlange, &kEffectChorus, &kEffectDistortion, &kEffectEcho,
      &kEffectReverb, &kEffectPhaser, &kEffectSlapBack}},
    {Pack::Tonvale,
     "Tidemar Audio Tonvale",
     {&kEffectAdjustHighs, &kEffectAdjustLows, &kEffectFilterSweep, &kEffectGraphicEQ,
      &kEffectRemoveHighs, &kEffectRemoveLows, &kEffectSwirl, &kEffectToneEliminator}},
    {Pack::Purlane,
     "Tidemar Audio Purlane",
     {&kEffectAudioPolish, &kEffectAutoMute, &kEffectCleaner, &kEffectHumRemover,
      &kEffectNoiseFader, &kEffectNoiseReducer}},
    {Pack::Workhaven,
     "Tidemar Audio Workhaven",
     {&kEffectBassBoost, &kEffectCompactor, &kEffectCrisper, &kEffectExpander, &kEffectSharpener,
      &kEffectMonofier, &kEffectStereoizer, &kEffectDualCompressor, &kEffectDualExpander,
      &kEffectToneCompressor, &kEffectToneExpander}},
};

TEST(PackDescriptor, ProductAndMaker) {
    for (const auto& c : kPacks) {
        const PackDescriptor& d = GetPackDescriptor(c.pack);
        EXPECT_STREQ(d.productName, c.productName);
        EXPECT_STREQ(d.manufacturerName, "Tidemar, Inc.");
        EXPECT_EQ(d.manufacturerId, 0x54644678u);  // 'TdFx'
        EXPECT_EQ(d.productId, 1);
    }
}

TEST(PackDescriptor, FactoriesMakeTheEffectsInRegistrationOrder) {
    for (const auto& c : kPacks) {
        const PackDescriptor& d = GetPackDescriptor(c.pack);
        // ASSERT ends the test on a count mismatch before any factory past the counted ones is
        // called.
        ASSERT_EQ(CountPackEffects(d), c.effects.size()) << c.productName;
        for (size_t i = 0; i < c.effects.size(); ++i) {
            const EffectTable& table = *c.effects[i];
            // Each process is owned by the unique_ptr, so it is deleted at the end of its
            // iteration.
            std::unique_ptr<IProcessInstance> process(d.effectFactories[i]());
            auto* bridge = dynamic_cast<CNoUIProcessAS*>(process.get());
            ASSERT_NE(bridge, nullptr);
            CFilterWrap* definition = bridge->GetEffect();
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(definition->GetID(), table.id) << table.displayName;
            // GetName writes into the caller's buffer, which starts as 64 zeroed bytes.
            char name[64] = {};
            definition->GetName(name);
            EXPECT_STREQ(name, table.displayName);
            EXPECT_EQ(definition->GetMonoToStereo(), table.proToolsMonoToStereo)
                << table.displayName;
        }
    }
}

TEST(PackDescriptor, FullTableIsCountedToItsEnd) {
    PackDescriptor full = GetPackDescriptor(Pack::Mirelle);
    // Copying entry 0 into every slot leaves no null, so the count must stop at the table size,
    // 32.
    for (auto& entry : full.effectFactories) entry = full.effectFactories[0];
    EXPECT_EQ(CountPackEffects(full), kEffectFactoryTableSize);
}

}  // namespace
