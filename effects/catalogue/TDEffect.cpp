/*
 * Builds whichever effect table the linking program supplies, never mono-to-stereo.
 */
#include "TDEffect.h"

#include "EffectBuilder.h"

CTDEffect::CTDEffect() {
    BuildEffect(*this, LinkedEffectTable(), false);
}
