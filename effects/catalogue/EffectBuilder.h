// Builds an effect definition from its table.
#pragma once

#include <stdexcept>

#include "EffectTable.h"

class CFilter;
class CFilterWrap;

using FilterFactory = CFilter* (*)(FilterKind kind);

// Fills an empty chain with the effect of the table, in this order: name and id; the
// mono-to-stereo flag when monoToStereo is set; each chain entry as a local filter given its
// initial values and handed to AddFilter (the chain keeps a clone, the local is deleted); every
// link row not marked AsAdded written through GetLink; the knobs; the presets last, since AddKnob
// would give a preset added earlier a 0 for every later knob. Knob indices of links are stored as
// the table gives them. The chain's current program is left all zeros; the owner selects program
// 0 to apply the first preset.
//
// A table the chain cannot hold (more filters, links or knobs than it has records for, a knob of
// more links than a knob holds, a filter kind the factory cannot make) or whose rows claim more
// than they hold or name what is not there (an entry's initial-value count outside 0 to
// kMaxFilterParams, a preset's value count outside 0 to kMaxEffectKnobs, a knob naming a link
// outside the chain's links) throws std::length_error naming the effect, with the chain left
// partly built; a clone that cannot be allocated throws std::bad_alloc. Either goes out of the
// definition's constructor.
//
// makeFilter creates the local filters (CreateCatalogueFilter unless a test substitutes its own).
void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo,
                 FilterFactory makeFilter);
void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo);
