// The effect catalogue as data: every effect of the suite is a display name, an id, a chain of
// filters with their initial parameter values, the parameter links, the knobs the host sees and
// the presets. BuildEffect (EffectBuilder.h) turns one table into a CFilterWrap.
#pragma once

#include <cstdint>

#include "FilterWrap.h"
#include "Pack.h"

// The filter classes an effect chain is made of. CreateCatalogueFilter (FilterFactory.h) maps a
// kind to a new filter of its class.
enum class FilterKind {
    BiQuad,          // CBiQuadFilter
    Compander,       // CCompander
    NoiseReduction,  // CNoiseReduction
    Reverb,          // CReverb
    Clip,            // CClip
    Fade,            // CFade
    Gain,            // CGain
    ToneRemove,      // CToneRemove
    DelayFilter,     // CDelayFilter
    MultiFilter,     // CMultiFilter
    SteroidFilter,   // CSteroidFilter
    Echo,            // CEcho
    Chorus,          // CChorus
    NoiseGate,       // CNoiseGate
    MonoFilter,      // CMonoFilter
};

// What the catalogue knows of each filter class: its name and its parameter count.
struct FilterKindInfo {
    const char* className;
    int paramCount;
};
const FilterKindInfo& GetFilterKindInfo(FilterKind kind);

constexpr int kMaxFilterParams = 11;  // CSteroidFilter has the most parameters
constexpr int kMaxEffectKnobs = 9;    // no effect shows more knobs

// One chain entry: a filter, its branch and the values the definition gives the filter's first
// initialCount parameters; the parameters after them keep the filter's own defaults.
struct ChainEntry {
    FilterKind kind;
    int branch;
    int initialCount;
    float initial[kMaxFilterParams];
};

// How a link record is set.
enum class LinkMode {
    Fixed,    // a fixed value for the parameter
    Knob,     // driven by a knob: the parameter receives min + v * (max - min)
    AsAdded,  // left as AddFilter made it: fixed at the owning filter's initial value
};

// One link record of the chain, in link index order. For an AsAdded row, filter, param and value
// restate what AddFilter put there; the builder does not write them.
struct LinkRow {
    LinkMode mode;
    int filter;   // chain entry
    int param;    // parameter of that entry's filter
    int knob;     // Knob rows: the driving knob (not checked against the knob count); else -1
    float min;    // Knob rows only
    float max;    // Knob rows only; may be below min
    float value;  // Fixed and AsAdded rows only
};

constexpr LinkRow FixedLink(int filter, int param, float value) {
    return LinkRow{LinkMode::Fixed, filter, param, -1, 0.0f, 0.0f, value};
}
constexpr LinkRow KnobLink(int filter, int param, int knob, float min, float max) {
    return LinkRow{LinkMode::Knob, filter, param, knob, min, max, 0.0f};
}
constexpr LinkRow AsAddedLink(int filter, int param, float value) {
    return LinkRow{LinkMode::AsAdded, filter, param, -1, 0.0f, 0.0f, value};
}

// One knob: the host's parameter. display is the chain's display code (-3 percent, -2 frequency,
// -1 decibels, k >= 0 the text of the filter parameter behind the knob's k-th link).
struct KnobRow {
    const char* name;
    const char* label;  // the unit, possibly empty
    int display;
    int linkCount;
    int links[CFilterWrap::kMaxKnobLinks];
};

// One preset: its name and one value per knob.
struct PresetRow {
    const char* name;
    int valueCount;
    float values[kMaxEffectKnobs];
};

// A read-only run of table rows.
template <class T>
struct TableRows {
    const T* rows;
    int count;
    const T& operator[](int index) const { return rows[index]; }
    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
};

template <class T, int N>
constexpr TableRows<T> Rows(const T (&rows)[N]) {
    return TableRows<T>{rows, N};
}

// One effect.
struct EffectTable {
    const char* displayName;  // "Tidemar " and the effect's name
    int32_t id;               // four characters, first in the most significant byte
    Pack pack;
    bool vst32Bit;              // its VST library is the pack's 32-bit one
    const char* proToolsClass;  // the class of the pack's Pro Tools library; null when none
    bool proToolsMonoToStereo;  // that class sets the chain's mono-to-stereo flag
    TableRows<ChainEntry> chain;
    TableRows<LinkRow> links;
    TableRows<KnobRow> knobs;
    TableRows<PresetRow> presets;
};
