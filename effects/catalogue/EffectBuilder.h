// Builds an effect definition from its table.
#pragma once

#include "EffectTable.h"

class CFilter;
class CFilterWrap;

using FilterFactory = CFilter* (*)(FilterKind kind);

// Fills an empty chain with the effect of the table, in this order: name and id; the
// mono-to-stereo flag when monoToStereo is set; each chain entry as a local filter given its
// initial values and handed to AddFilter (the chain keeps a clone, the local is deleted); every
// link row not marked AsAdded written through GetLink; the knobs; the presets last, since AddKnob
// would give a preset added earlier a 0 for every later knob. Nothing is validated: knob indices
// of links are stored as the table gives them. The chain's current program is left all zeros;
// the owner selects program 0 to apply the first preset.
//
// makeFilter creates the local filters (CreateCatalogueFilter unless a test substitutes its own).
void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo,
                 FilterFactory makeFilter);
void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo);
