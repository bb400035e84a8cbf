/*
 * Keeps the 34 effect tables in one array in catalogue order and answers lookups by position, by
 * four-character id and by exact display name, by a bounds-checked index or a linear scan.
 */
#include "Catalogue.h"

#include <cstring>

namespace {

const EffectTable* const kEffects[] = {
    &kEffectChorus,         &kEffectDelay,        &kEffectDistortion,   &kEffectEcho,
    &kEffectFlange,         &kEffectPhaser,       &kEffectReverb,       &kEffectSlapBack,
    &kEffectAdjustHighs,    &kEffectAdjustLows,   &kEffectFilterSweep,  &kEffectGraphicEQ,
    &kEffectParametricEQ,   &kEffectRemoveHighs,  &kEffectRemoveLows,   &kEffectSwirl,
    &kEffectToneEliminator, &kEffectAudioPolish,  &kEffectAutoMute,     &kEffectCleaner,
    &kEffectHumRemover,     &kEffectNoiseFader,   &kEffectNoiseReducer, &kEffectCompactor,
    &kEffectDualCompressor, &kEffectDualExpander, &kEffectExpander,     &kEffectToneCompressor,
    &kEffectToneExpander,   &kEffectBassBoost,    &kEffectCrisper,      &kEffectMonofier,
    &kEffectSharpener,      &kEffectStereoizer,
};

// Derived from the array, so the count always matches its entries.
constexpr int kEffectCount = static_cast<int>(sizeof kEffects / sizeof kEffects[0]);

}  // namespace

int GetEffectCount() {
    return kEffectCount;
}

const EffectTable* GetEffectTable(int index) {
    if (index < 0 || index >= kEffectCount) return nullptr;
    return kEffects[index];
}

const EffectTable* FindEffectById(int32_t id) {
    // The first table with the id wins; if two tables shared an id only the earlier would be
    // found.
    for (const EffectTable* table : kEffects)
        if (table->id == id) return table;
    return nullptr;
}

const EffectTable* FindEffectByName(const char* displayName) {
    if (!displayName) return nullptr;
    // strcmp is case-sensitive, so "tidemar chorus" finds nothing.
    for (const EffectTable* table : kEffects)
        if (std::strcmp(table->displayName, displayName) == 0) return table;
    return nullptr;
}
