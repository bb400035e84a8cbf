// The effect definitions of the Pro Tools libraries, one class per effect (Parametric EQ has
// none). Each builds the same chain, links, knobs and presets as the VST definition of its
// effect; the classes of Delay, Echo, Reverb, Slap Back, Audio Polish and Stereoizer also set
// the mono-to-stereo flag, so that a one-channel track feeds its buffer to both channels.
#pragma once

#include "FilterWrap.h"

// Mirelle
class CTDChorus : public CFilterWrap {
public:
    CTDChorus();
};
class CDelay : public CFilterWrap {
public:
    CDelay();
};
class CTDDistort : public CFilterWrap {
public:
    CTDDistort();
};
class CTDEcho : public CFilterWrap {
public:
    CTDEcho();
};
class CFlange : public CFilterWrap {
public:
    CFlange();
};
class CPhaser : public CFilterWrap {
public:
    CPhaser();
};
class CTDReverb : public CFilterWrap {
public:
    CTDReverb();
};
class CSlap : public CFilterWrap {
public:
    CSlap();
};

// Tonvale
class CHighShelf : public CFilterWrap {
public:
    CHighShelf();
};
class CLowShelf : public CFilterWrap {
public:
    CLowShelf();
};
class CFilterSweep : public CFilterWrap {
public:
    CFilterSweep();
};
class CGraphicEQ : public CFilterWrap {
public:
    CGraphicEQ();
};
class CLowPass : public CFilterWrap {
public:
    CLowPass();
};
class CHighPass : public CFilterWrap {
public:
    CHighPass();
};
class CSwirl : public CFilterWrap {
public:
    CSwirl();
};
class CToneEliminator : public CFilterWrap {
public:
    CToneEliminator();
};

// Purlane
class CPolish : public CFilterWrap {
public:
    CPolish();
};
class CGate : public CFilterWrap {
public:
    CGate();
};
class CCleaner : public CFilterWrap {
public:
    CCleaner();
};
class CHumRemover : public CFilterWrap {
public:
    CHumRemover();
};
class CDynamicNoise : public CFilterWrap {
public:
    CDynamicNoise();
};
class CFFTNoise : public CFilterWrap {
public:
    CFFTNoise();
};

// Workhaven
class CCompacter : public CFilterWrap {
public:
    CCompacter();
};
class CDualCompressor : public CFilterWrap {
public:
    CDualCompressor();
};
class CDualExpand : public CFilterWrap {
public:
    CDualExpand();
};
class CExpand : public CFilterWrap {
public:
    CExpand();
};
class CToneCompressor : public CFilterWrap {
public:
    CToneCompressor();
};
class CToneExpander : public CFilterWrap {
public:
    CToneExpander();
};
class CBassBoost : public CFilterWrap {
public:
    CBassBoost();
};
class CCrisp : public CFilterWrap {
public:
    CCrisp();
};
class CMonofier : public CFilterWrap {
public:
    CMonofier();
};
class CSharpener : public CFilterWrap {
public:
    CSharpener();
};
class CStereo : public CFilterWrap {
public:
    CStereo();
};
