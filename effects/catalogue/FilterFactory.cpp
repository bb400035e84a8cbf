#include "FilterFactory.h"

// Filters still being written are left out while their headers are missing (CMake defines
// HAVE_<HEADER> for each header present): the factory then answers null for their kinds.
// TEMPORARY: remove the conditions once every filter is in.

#ifdef HAVE_BIQUADFILTER
#include "BiQuadFilter.h"
#endif
#ifdef HAVE_COMPANDER
#include "Compander.h"
#endif
#ifdef HAVE_NOISEREDUCTION
#include "NoiseReduction.h"
#endif
#ifdef HAVE_REVERB
#include "Reverb.h"
#endif
#ifdef HAVE_CLIP
#include "Clip.h"
#endif
#ifdef HAVE_FADE
#include "Fade.h"
#endif
#ifdef HAVE_GAIN
#include "Gain.h"
#endif
#ifdef HAVE_TONEREMOVE
#include "ToneRemove.h"
#endif
#ifdef HAVE_DELAYFILTER
#include "DelayFilter.h"
#endif
#ifdef HAVE_MULTIFILTER
#include "MultiFilter.h"
#endif
#ifdef HAVE_STEROIDFILTER
#include "SteroidFilter.h"
#endif
#ifdef HAVE_ECHO
#include "Echo.h"
#endif
#ifdef HAVE_CHORUS
#include "Chorus.h"
#endif
#ifdef HAVE_NOISEGATE
#include "NoiseGate.h"
#endif
#ifdef HAVE_MONOFILTER
#include "MonoFilter.h"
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
