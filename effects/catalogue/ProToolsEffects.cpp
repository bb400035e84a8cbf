/*
 * Gives each Pro Tools effect class a constructor made of one BuildEffect call on the object being
 * built, so its chain, links, knobs and presets all come from the named catalogue table and
 * nothing is set here by hand. The constructors only choose the table and the third argument;
 * changing an effect's sound or knobs means changing its table.
 */
#include "ProToolsEffects.h"

#include "Catalogue.h"
#include "EffectBuilder.h"

// Mirelle
CTDChorus::CTDChorus() {
    // Chorus passes false, so a one-channel track is not copied to both channels; the Mirelle
    // delay, echo, reverb and slap-back constructors below pass true.
    BuildEffect(*this, kEffectChorus, false);
}
CDelay::CDelay() {
    BuildEffect(*this, kEffectDelay, true);
}
CTDDistort::CTDDistort() {
    BuildEffect(*this, kEffectDistortion, false);
}
CTDEcho::CTDEcho() {
    BuildEffect(*this, kEffectEcho, true);
}
CFlange::CFlange() {
    BuildEffect(*this, kEffectFlange, false);
}
CPhaser::CPhaser() {
    BuildEffect(*this, kEffectPhaser, false);
}
CTDReverb::CTDReverb() {
    BuildEffect(*this, kEffectReverb, true);
}
CSlap::CSlap() {
    BuildEffect(*this, kEffectSlapBack, true);
}

// Tonvale
CHighShelf::CHighShelf() {
    // No Tonvale constructor passes true.
    BuildEffect(*this, kEffectAdjustHighs, false);
}
CLowShelf::CLowShelf() {
    BuildEffect(*this, kEffectAdjustLows, false);
}
CFilterSweep::CFilterSweep() {
    BuildEffect(*this, kEffectFilterSweep, false);
}
CGraphicEQ::CGraphicEQ() {
    BuildEffect(*this, kEffectGraphicEQ, false);
}
CLowPass::CLowPass() {
    // CLowPass builds the Remove Highs table, and CHighPass below builds Remove Lows; the class
    // names and the table names point opposite ways.
    BuildEffect(*this, kEffectRemoveHighs, false);
}
CHighPass::CHighPass() {
    BuildEffect(*this, kEffectRemoveLows, false);
}
CSwirl::CSwirl() {
    BuildEffect(*this, kEffectSwirl, false);
}
CToneEliminator::CToneEliminator() {
    BuildEffect(*this, kEffectToneEliminator, false);
}

// Purlane
CPolish::CPolish() {
    // Audio Polish is the one Purlane effect that passes true.
    BuildEffect(*this, kEffectAudioPolish, true);
}
CGate::CGate() {
    BuildEffect(*this, kEffectAutoMute, false);
}
CCleaner::CCleaner() {
    BuildEffect(*this, kEffectCleaner, false);
}
CHumRemover::CHumRemover() {
    BuildEffect(*this, kEffectHumRemover, false);
}
CDynamicNoise::CDynamicNoise() {
    BuildEffect(*this, kEffectNoiseFader, false);
}
CFFTNoise::CFFTNoise() {
    BuildEffect(*this, kEffectNoiseReducer, false);
}

// Workhaven
CCompacter::CCompacter() {
    BuildEffect(*this, kEffectCompactor, false);
}
CDualCompressor::CDualCompressor() {
    BuildEffect(*this, kEffectDualCompressor, false);
}
CDualExpand::CDualExpand() {
    BuildEffect(*this, kEffectDualExpander, false);
}
CExpand::CExpand() {
    BuildEffect(*this, kEffectExpander, false);
}
CToneCompressor::CToneCompressor() {
    BuildEffect(*this, kEffectToneCompressor, false);
}
CToneExpander::CToneExpander() {
    BuildEffect(*this, kEffectToneExpander, false);
}
CBassBoost::CBassBoost() {
    BuildEffect(*this, kEffectBassBoost, false);
}
CCrisp::CCrisp() {
    BuildEffect(*this, kEffectCrisper, false);
}
CMonofier::CMonofier() {
    BuildEffect(*this, kEffectMonofier, false);
}
CSharpener::CSharpener() {
    BuildEffect(*this, kEffectSharpener, false);
}
CStereo::CStereo() {
    // Stereoizer is the one Workhaven effect that passes true.
    BuildEffect(*this, kEffectStereoizer, true);
}
