#include "FilterFactory.h"

// Filters still being written are left out while their headers are missing: the factory then
// answers null for their kinds (TEMPORARY: remove the conditions once every filter is in).

#if __has_include("BiQuadFilter.h")
#include "BiQuadFilter.h"
#define HAVE_BIQUADFILTER 1
#endif
#if __has_include("Compander.h")
#include "Compander.h"
#define HAVE_COMPANDER 1
#endif
#if __has_include("NoiseReduction.h")
#include "NoiseReduction.h"
#define HAVE_NOISEREDUCTION 1
#endif
#if __has_include("Reverb.h")
#include "Reverb.h"
#define HAVE_REVERB 1
#endif
#if __has_include("Clip.h")
#include "Clip.h"
#define HAVE_CLIP 1
#endif
#if __has_include("Fade.h")
#include "Fade.h"
#define HAVE_FADE 1
#endif
#if __has_include("Gain.h")
#include "Gain.h"
#define HAVE_GAIN 1
#endif
#if __has_include("ToneRemove.h")
#include "ToneRemove.h"
#define HAVE_TONEREMOVE 1
#endif
#if __has_include("DelayFilter.h")
#include "DelayFilter.h"
#define HAVE_DELAYFILTER 1
#endif
#if __has_include("MultiFilter.h")
#include "MultiFilter.h"
#define HAVE_MULTIFILTER 1
#endif
#if __has_include("SteroidFilter.h")
#include "SteroidFilter.h"
#define HAVE_STEROIDFILTER 1
#endif
#if __has_include("Echo.h")
#include "Echo.h"
#define HAVE_ECHO 1
#endif
#if __has_include("Chorus.h")
#include "Chorus.h"
#define HAVE_CHORUS 1
#endif
#if __has_include("NoiseGate.h")
#include "NoiseGate.h"
#define HAVE_NOISEGATE 1
#endif
#if __has_include("MonoFilter.h")
#include "MonoFilter.h"
#define HAVE_MONOFILTER 1
#endif

CFilter* CreateCatalogueFilter(FilterKind kind) {
    switch (kind) {
        case FilterKind::BiQuad:
#ifdef HAVE_BIQUADFILTER
            return new CBiQuadFilter();
#else
            return nullptr;
#endif
        case FilterKind::Compander:
#ifdef HAVE_COMPANDER
            return new CCompander();
#else
            return nullptr;
#endif
        case FilterKind::NoiseReduction:
#ifdef HAVE_NOISEREDUCTION
            return new CNoiseReduction();
#else
            return nullptr;
#endif
        case FilterKind::Reverb:
#ifdef HAVE_REVERB
            return new CReverb();
#else
            return nullptr;
#endif
        case FilterKind::Clip:
#ifdef HAVE_CLIP
            return new CClip();
#else
            return nullptr;
#endif
        case FilterKind::Fade:
#ifdef HAVE_FADE
            return new CFade();
#else
            return nullptr;
#endif
        case FilterKind::Gain:
#ifdef HAVE_GAIN
            return new CGain();
#else
            return nullptr;
#endif
        case FilterKind::ToneRemove:
#ifdef HAVE_TONEREMOVE
            return new CToneRemove();
#else
            return nullptr;
#endif
        case FilterKind::DelayFilter:
#ifdef HAVE_DELAYFILTER
            return new CDelayFilter();
#else
            return nullptr;
#endif
        case FilterKind::MultiFilter:
#ifdef HAVE_MULTIFILTER
            return new CMultiFilter();
#else
            return nullptr;
#endif
        case FilterKind::SteroidFilter:
#ifdef HAVE_STEROIDFILTER
            return new CSteroidFilter();
#else
            return nullptr;
#endif
        case FilterKind::Echo:
#ifdef HAVE_ECHO
            return new CEcho();
#else
            return nullptr;
#endif
        case FilterKind::Chorus:
#ifdef HAVE_CHORUS
            return new CChorus();
#else
            return nullptr;
#endif
        case FilterKind::NoiseGate:
#ifdef HAVE_NOISEGATE
            return new CNoiseGate();
#else
            return nullptr;
#endif
        case FilterKind::MonoFilter:
#ifdef HAVE_MONOFILTER
            return new CMonoFilter();
#else
            return nullptr;
#endif
    }
    return nullptr;
}
