// Native programs that run every available effect through CEffect: LinkedEffectTable answers the
// table selected last, so one program can construct the effect objects of all effects in turn.
#pragma once

#include <vector>

#include "EffectTable.h"

void SelectEffect(const EffectTable& table);
// The catalogue tables whose filters this build has (generated list).
const std::vector<const EffectTable*>& AvailableEffects();
