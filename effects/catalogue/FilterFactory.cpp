/*
 * Creates a new default-constructed filter of the class each FilterKind stands for, through one
 * switch with a case for every enumerator. The caller owns the returned object and frees it with
 * its Delete.
 */
#include "FilterFactory.h"

#include "BiQuadFilter.h"
#include "Chorus.h"
#include "Clip.h"
#include "Compander.h"
#include "DelayFilter.h"
#include "Echo.h"
#include "Fade.h"
#include "Gain.h"
#include "MonoFilter.h"
#include "MultiFilter.h"
#include "NoiseGate.h"
#include "NoiseReduction.h"
#include "Reverb.h"
#include "SteroidFilter.h"
#include "ToneRemove.h"

CFilter* CreateCatalogueFilter(FilterKind kind) {
    switch (kind) {
        case FilterKind::BiQuad:
            return new CBiQuadFilter();
        case FilterKind::Compander:
            return new CCompander();
        case FilterKind::NoiseReduction:
            return new CNoiseReduction();
        case FilterKind::Reverb:
            return new CReverb();
        case FilterKind::Clip:
            return new CClip();
        case FilterKind::Fade:
            return new CFade();
        case FilterKind::Gain:
            return new CGain();
        case FilterKind::ToneRemove:
            return new CToneRemove();
        case FilterKind::DelayFilter:
            return new CDelayFilter();
        case FilterKind::MultiFilter:
            return new CMultiFilter();
        case FilterKind::SteroidFilter:
            return new CSteroidFilter();
        case FilterKind::Echo:
            return new CEcho();
        case FilterKind::Chorus:
            return new CChorus();
        case FilterKind::NoiseGate:
            return new CNoiseGate();
        case FilterKind::MonoFilter:
            return new CMonoFilter();
    }
    // Reached only for a value outside the enumerators; BuildEffect turns this null into a
    // length_error naming the effect.
    return nullptr;
}
