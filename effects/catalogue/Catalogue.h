// The catalogue index: the 34 effect tables, one constant each, and lookups over them.
#pragma once

#include <cstdint>

#include "EffectTable.h"

// Mirelle
extern const EffectTable kEffectChorus;
extern const EffectTable kEffectDelay;
extern const EffectTable kEffectDistortion;
extern const EffectTable kEffectEcho;
extern const EffectTable kEffectFlange;
extern const EffectTable kEffectPhaser;
extern const EffectTable kEffectReverb;
extern const EffectTable kEffectSlapBack;

// Tonvale
extern const EffectTable kEffectAdjustHighs;
extern const EffectTable kEffectAdjustLows;
extern const EffectTable kEffectFilterSweep;
extern const EffectTable kEffectGraphicEQ;
extern const EffectTable kEffectParametricEQ;
extern const EffectTable kEffectRemoveHighs;
extern const EffectTable kEffectRemoveLows;
extern const EffectTable kEffectSwirl;
extern const EffectTable kEffectToneEliminator;

// Purlane
extern const EffectTable kEffectAudioPolish;
extern const EffectTable kEffectAutoMute;
extern const EffectTable kEffectCleaner;
extern const EffectTable kEffectHumRemover;
extern const EffectTable kEffectNoiseFader;
extern const EffectTable kEffectNoiseReducer;

// Workhaven
extern const EffectTable kEffectCompactor;
extern const EffectTable kEffectDualCompressor;
extern const EffectTable kEffectDualExpander;
extern const EffectTable kEffectExpander;
extern const EffectTable kEffectToneCompressor;
extern const EffectTable kEffectToneExpander;
extern const EffectTable kEffectBassBoost;
extern const EffectTable kEffectCrisper;
extern const EffectTable kEffectMonofier;
extern const EffectTable kEffectSharpener;
extern const EffectTable kEffectStereoizer;

// The effects in catalogue order (Mirelle, Tonvale, Purlane, Workhaven). This order is the
// catalogue's own; the Pro Tools factory order and the help files' name tables are other lists.
int GetEffectCount();
// Null when index is outside 0 .. GetEffectCount() - 1.
const EffectTable* GetEffectTable(int index);
// The effect with this four-character id (case matters: the Cleaner's is 'tdcL'); null if none.
const EffectTable* FindEffectById(int32_t id);
// The effect with this display name, e.g. "Tidemar Chorus" (exact match); null if none or null.
const EffectTable* FindEffectByName(const char* displayName);
