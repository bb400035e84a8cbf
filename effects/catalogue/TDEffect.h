// CTDEffect: the definition of the one effect a VST effect library holds.
//
// The class is the same in every VST effect library; which effect it builds is chosen at link
// time. Its constructor builds the chain from LinkedEffectTable(), which this library declares
// but does not define: every VST effect library defines it once, returning its effect's table
// from Catalogue.h, e.g.
//
//     const EffectTable& LinkedEffectTable() { return kEffectChorus; }
//
// and so does every test program that constructs a CTDEffect. The VST definition never sets the
// mono-to-stereo flag.
#pragma once

#include "EffectTable.h"
#include "FilterWrap.h"

// The table of the effect this program links; defined by the program, not by the catalogue.
const EffectTable& LinkedEffectTable();

class CTDEffect : public CFilterWrap {
public:
    CTDEffect();
};
