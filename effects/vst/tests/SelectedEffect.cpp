/*
 * Holds the table last passed to SelectEffect in one file-scope pointer that LinkedEffectTable
 * dereferences, so a table must be selected before that is called.
 */
#include "SelectedEffect.h"

#include "AvailableEffects.h"
#include "Catalogue.h"
#include "TDEffect.h"

namespace {
const EffectTable* g_selected = nullptr;
}

void SelectEffect(const EffectTable& table) {
    g_selected = &table;
}

const EffectTable& LinkedEffectTable() {
    return *g_selected;
}

const std::vector<const EffectTable*>& AvailableEffects() {
    static const std::vector<const EffectTable*> tables = {AVAILABLE_EFFECT_TABLES};
    return tables;
}
