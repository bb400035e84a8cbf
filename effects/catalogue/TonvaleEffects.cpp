// The Tonvale effects: one table per effect, in catalogue order.
#include "Catalogue.h"

// The tables keep one row per line, laid out by hand.
// clang-format off

// Adjust Highs (tdhs).
static const ChainEntry kAdjustHighsChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.978f, 0.746f, 0.5f, 0.5953f}},
};
// Filter and Q are held at the chain defaults, and only Frequency and Gain follow knobs. If each
// KnobLink's last two numbers are read as its values at knob 0 and knob 1, Gain's span of 0.125 to
// 0.875 means no knob setting reaches either end of the parameter's range.
static const LinkRow kAdjustHighsLinks[] = {
    FixedLink(0, 0, 0.978f),            // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),      // 1: Frequency
    FixedLink(0, 2, 0.5f),              // 2: Q
    KnobLink(0, 3, 1, 0.125f, 0.875f),  // 3: Gain
};
static const KnobRow kAdjustHighsKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Gain/Cut", "dB", 0, 1, {3}},
};
// Brighten gives the chain defaults: Frequency 0.746 passes through, and Gain/Cut 0.627 gives
// 0.125 + 0.627 × 0.75 ≈ 0.5953.
static const PresetRow kAdjustHighsPresets[] = {
    {"Brighten", 2, {0.746f, 0.627f}},
    {"Remove Hiss", 2, {0.731f, 0.388f}},
    {"Keep Lows", 2, {0.209f, 0.187f}},
};
const EffectTable kEffectAdjustHighs = {
    "Tidemar Adjust Highs", FourCC("tdhs"), Pack::Tonvale, false, "CHighShelf", false,
    Rows(kAdjustHighsChain), Rows(kAdjustHighsLinks), Rows(kAdjustHighsKnobs), Rows(kAdjustHighsPresets),
};

// Adjust Lows (tdls).
static const ChainEntry kAdjustLowsChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.839f, 0.306f, 0.5f, 0.5675f}},
};
static const LinkRow kAdjustLowsLinks[] = {
    FixedLink(0, 0, 0.839f),            // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),      // 1: Frequency
    FixedLink(0, 2, 0.5f),              // 2: Q
    KnobLink(0, 3, 1, 0.125f, 0.875f),  // 3: Gain
};
static const KnobRow kAdjustLowsKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Gain/Cut", "dB", 0, 1, {3}},
};
// Bass Boost gives the chain defaults: Gain/Cut 0.59 gives 0.125 + 0.59 × 0.75 ≈ 0.5675.
static const PresetRow kAdjustLowsPresets[] = {
    {"Bass Boost", 2, {0.306f, 0.59f}},
    {"Brights Only", 2, {0.679f, 0.0f}},
    {"Rumble Filter", 2, {0.291f, 0.09f}},
};
const EffectTable kEffectAdjustLows = {
    "Tidemar Adjust Lows", FourCC("tdls"), Pack::Tonvale, false, "CLowShelf", false,
    Rows(kAdjustLowsChain), Rows(kAdjustLowsLinks), Rows(kAdjustLowsKnobs), Rows(kAdjustLowsPresets),
};

// Filter Sweep (tdfs).
static const ChainEntry kFilterSweepChain[] = {
    {FilterKind::MultiFilter, 0, 9, {0.0f, 0.649f, 0.522f, 0.5f, 0.4389f, 0.276f, 0.851f, 0.0f, 1.0f}},
};
// Six knobs drive one parameter each, while Gain, Phase and Mix stay at the chain defaults. The
// LFO link's pair is 0 to 0.774, so under the straight-line reading Sweep Shape never sets LFO
// above 0.774.
static const LinkRow kFilterSweepLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 0.482f),  // 0: Filter
    KnobLink(0, 1, 1, 0.0f, 1.0f),    // 1: Frequency
    KnobLink(0, 2, 2, 0.0f, 1.0f),    // 2: Q
    FixedLink(0, 3, 0.5f),            // 3: Gain
    KnobLink(0, 4, 3, 0.0f, 0.774f),  // 4: LFO
    KnobLink(0, 5, 4, 0.0f, 1.0f),    // 5: Rate
    KnobLink(0, 6, 5, 0.0f, 1.0f),    // 6: Magnitude
    FixedLink(0, 7, 0.0f),            // 7: Phase
    FixedLink(0, 8, 1.0f),            // 8: Mix
};
// The knob list skips link 3: Sweep Shape lists link 4, so knob 3 drives LFO, and Gain has no
// knob.
static const KnobRow kFilterSweepKnobs[] = {
    {"Filter", "", 0, 1, {0}},
    {"Center Frequency", "Hz", 0, 1, {1}},
    {"Resonance", "", 0, 1, {2}},
    {"Sweep Shape", "", 0, 1, {4}},
    {"Sweep Rate", "Hz", 0, 1, {5}},
    {"Sweep Range", "", 0, 1, {6}},
};
// Low Rising gives the chain defaults. Its Sweep Shape 0.567 gives 0.567 × 0.774 ≈ 0.4389.
static const PresetRow kFilterSweepPresets[] = {
    {"Low Rising", 6, {0.0f, 0.649f, 0.522f, 0.567f, 0.276f, 0.851f}},
    {"Wet", 6, {0.284f, 0.649f, 0.709f, 0.216f, 0.858f, 0.455f}},
    {"Alien Helicopter", 6, {0.037f, 0.53f, 0.463f, 0.799f, 0.94f, 1.0f}},
    {"Garbled", 6, {0.888f, 0.522f, 0.597f, 0.0f, 1.0f, 0.799f}},
};
// The CFilterSweep constructor in ProToolsEffects.cpp builds from this table, matching the class
// name given here.
const EffectTable kEffectFilterSweep = {
    "Tidemar Filter Sweep", FourCC("tdfs"), Pack::Tonvale, false, "CFilterSweep", false,
    Rows(kFilterSweepChain), Rows(kFilterSweepLinks), Rows(kFilterSweepKnobs), Rows(kFilterSweepPresets),
};

// Graphic EQ (tdgq).
static const ChainEntry kGraphicEQChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.81f, 0.2344f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.693f, 0.3245f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.693f, 0.4136f, 0.496f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.693f, 0.5026f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.679f, 0.5917f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.679f, 0.6807f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.672f, 0.7698f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.693f, 0.8588f, 0.5f, 0.5f}},
    {FilterKind::BiQuad, 0, 4, {0.964f, 0.9479f, 0.5f, 0.5f}},
};
static const LinkRow kGraphicEQLinks[] = {
    FixedLink(0, 0, 0.81f),         // 0: Filter
    FixedLink(0, 1, 0.2344f),       // 1: Frequency
    FixedLink(0, 2, 0.5f),          // 2: Q
    KnobLink(0, 3, 0, 0.2f, 0.8f),  // 3: Gain
    FixedLink(1, 0, 0.693f),        // 4: Filter
    FixedLink(1, 1, 0.3245f),       // 5: Frequency
    FixedLink(1, 2, 0.5f),          // 6: Q
    KnobLink(1, 3, 1, 0.2f, 0.8f),  // 7: Gain
    FixedLink(2, 0, 0.693f),        // 8: Filter
    FixedLink(2, 1, 0.4136f),       // 9: Frequency
    FixedLink(2, 2, 0.496f),        // 10: Q
    KnobLink(2, 3, 2, 0.2f, 0.8f),  // 11: Gain
    FixedLink(3, 0, 0.693f),        // 12: Filter
    FixedLink(3, 1, 0.5026f),       // 13: Frequency
    FixedLink(3, 2, 0.5f),          // 14: Q
    KnobLink(3, 3, 3, 0.2f, 0.8f),  // 15: Gain
    FixedLink(4, 0, 0.679f),        // 16: Filter
    FixedLink(4, 1, 0.5917f),       // 17: Frequency
    FixedLink(4, 2, 0.5f),          // 18: Q
    KnobLink(4, 3, 4, 0.2f, 0.8f),  // 19: Gain
    FixedLink(5, 0, 0.679f),        // 20: Filter
    FixedLink(5, 1, 0.6807f),       // 21: Frequency
    FixedLink(5, 2, 0.5f),          // 22: Q
    KnobLink(5, 3, 5, 0.2f, 0.8f),  // 23: Gain
    FixedLink(6, 0, 0.672f),        // 24: Filter
    FixedLink(6, 1, 0.7698f),       // 25: Frequency
    FixedLink(6, 2, 0.5f),          // 26: Q
    KnobLink(6, 3, 6, 0.2f, 0.8f),  // 27: Gain
    FixedLink(7, 0, 0.693f),        // 28: Filter
    FixedLink(7, 1, 0.8588f),       // 29: Frequency
    FixedLink(7, 2, 0.5f),          // 30: Q
    KnobLink(7, 3, 7, 0.2f, 0.8f),  // 31: Gain
    FixedLink(8, 0, 0.964f),        // 32: Filter
    FixedLink(8, 1, 0.9479f),       // 33: Frequency
    FixedLink(8, 2, 0.5f),          // 34: Q
    KnobLink(8, 3, 8, 0.2f, 0.8f),  // 35: Gain
};
// Knob k lists link 4k + 3, e.g. 1 kHz is knob 4 and lists link 19.
static const KnobRow kGraphicEQKnobs[] = {
    {"62 Hz", "dB", 0, 1, {3}},
    {"125 Hz", "dB", 0, 1, {7}},
    {"250 Hz", "dB", 0, 1, {11}},
    {"500 Hz", "dB", 0, 1, {15}},
    {"1 kHz", "dB", 0, 1, {19}},
    {"2 kHz", "dB", 0, 1, {23}},
    {"4 kHz", "dB", 0, 1, {27}},
    {"8 kHz", "dB", 0, 1, {31}},
    {"16 kHz", "dB", 0, 1, {35}},
};
// Flat gives 0.2 + 0.5 × 0.6 = 0.5 on every Gain, which is the chain's default. Each preset must
// keep nine values, one per band in knob order.
static const PresetRow kGraphicEQPresets[] = {
    {"Flat", 9, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
    {"Clear", 9, {0.507f, 0.433f, 0.41f, 0.493f, 0.567f, 0.552f, 0.478f, 0.537f, 0.56f}},
    {"Soft", 9, {0.41f, 0.478f, 0.567f, 0.582f, 0.545f, 0.5f, 0.44f, 0.448f, 0.639f}},
    {"Hard", 9, {0.56f, 0.53f, 0.507f, 0.455f, 0.478f, 0.522f, 0.53f, 0.575f, 0.639f}},
    {"Filtered", 9, {0.104f, 0.91f, 0.104f, 0.91f, 0.104f, 0.925f, 0.134f, 0.918f, 0.157f}},
    {"Rumble", 9, {0.806f, 0.813f, 0.104f, 0.097f, 0.104f, 0.149f, 0.172f, 0.09f, 0.291f}},
    {"Long Distance", 9, {0.104f, 0.134f, 0.104f, 0.545f, 0.94f, 0.672f, 0.172f, 0.09f, 0.157f}},
};
const EffectTable kEffectGraphicEQ = {
    "Tidemar Graphic EQ", FourCC("tdgq"), Pack::Tonvale, false, "CGraphicEQ", false,
    Rows(kGraphicEQChain), Rows(kGraphicEQLinks), Rows(kGraphicEQKnobs), Rows(kGraphicEQPresets),
};

// Parametric EQ (tdpq).
static const ChainEntry kParametricEQChain[] = {
    {FilterKind::ToneRemove, 0, 4, {0.5f, 0.754f, 0.0f, 0.0f}},
};
// Frequency, Width and Cut each follow their own knob with full 0 to 1 spans, while Harmonics is
// held at 0.
static const LinkRow kParametricEQLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),  // 0: Frequency
    KnobLink(0, 1, 1, 0.0f, 1.0f),  // 1: Width
    KnobLink(0, 2, 2, 0.0f, 1.0f),  // 2: Cut
    FixedLink(0, 3, 0.0f),          // 3: Harmonics
};
static const KnobRow kParametricEQKnobs[] = {
    {"Frequency", "Hz", 0, 1, {0}},
    {"Width", "", 0, 1, {1}},
    {"Gain/Cut", "dB", 0, 1, {2}},
};
// Lower Da Chit Chat equals the chain defaults, since every knob passes straight through.
static const PresetRow kParametricEQPresets[] = {
    {"Boost Low", 3, {0.157f, 0.963f, 0.642f}},
    {"Brighten", 3, {0.896f, 0.963f, 0.619f}},
    {"Hum Be Gone", 3, {0.2303f, 0.134f, 0.06f}},
    {"Lower Da Chit Chat", 3, {0.5f, 0.754f, 0.0f}},
};
const EffectTable kEffectParametricEQ = {
    "Tidemar Parametric EQ", FourCC("tdpq"), Pack::Tonvale, false, nullptr, false,
    Rows(kParametricEQChain), Rows(kParametricEQLinks), Rows(kParametricEQKnobs), Rows(kParametricEQPresets),
};

// Remove Highs (tdlp).
static const ChainEntry kRemoveHighsChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.0f, 0.642f, 0.5f, 0.5f}},
};
// Filter is fixed at 0 and Gain at 0.5, while Frequency and Q pass straight through from their
// knobs.
static const LinkRow kRemoveHighsLinks[] = {
    FixedLink(0, 0, 0.0f),          // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),  // 1: Frequency
    KnobLink(0, 2, 1, 0.0f, 1.0f),  // 2: Q
    FixedLink(0, 3, 0.5f),          // 3: Gain
};
static const KnobRow kRemoveHighsKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Resonance", "", 0, 1, {2}},
};
// Lose Highs equals the chain defaults.
static const PresetRow kRemoveHighsPresets[] = {
    {"Lose Highs", 2, {0.642f, 0.5f}},
    {"Rumble", 2, {0.299f, 0.649f}},
    {"Muted", 2, {0.843f, 0.0f}},
    {"Resonating", 2, {0.612f, 0.888f}},
};
// Among the Tonvale tables, only this one sets the flag after the pack to true. CLowPass builds
// from it.
const EffectTable kEffectRemoveHighs = {
    "Tidemar Remove Highs", FourCC("tdlp"), Pack::Tonvale, true, "CLowPass", false,
    Rows(kRemoveHighsChain), Rows(kRemoveHighsLinks), Rows(kRemoveHighsKnobs), Rows(kRemoveHighsPresets),
};

// Remove Lows (tdhp).
static const ChainEntry kRemoveLowsChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.19f, 0.65f, 0.36f, 0.5f}},
};
// These links use the same layout as Remove Highs, with Filter fixed at 0.19 instead of 0; Bright
// equals the chain defaults.
static const LinkRow kRemoveLowsLinks[] = {
    FixedLink(0, 0, 0.19f),         // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),  // 1: Frequency
    KnobLink(0, 2, 1, 0.0f, 1.0f),  // 2: Q
    FixedLink(0, 3, 0.5f),          // 3: Gain
};
static const KnobRow kRemoveLowsKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Resonance", "", 0, 1, {2}},
};
static const PresetRow kRemoveLowsPresets[] = {
    {"Bright", 2, {0.65f, 0.36f}},
    {"Cheesy Radio", 2, {0.595f, 0.86f}},
    {"Lose Lows", 2, {0.343f, 0.0f}},
};
const EffectTable kEffectRemoveLows = {
    "Tidemar Remove Lows", FourCC("tdhp"), Pack::Tonvale, false, "CHighPass", false,
    Rows(kRemoveLowsChain), Rows(kRemoveLowsLinks), Rows(kRemoveLowsKnobs), Rows(kRemoveLowsPresets),
};

// Swirl (tdsw).
static const ChainEntry kSwirlChain[] = {
    {FilterKind::MultiFilter, 0, 9, {0.102f, 0.5358f, 0.948f, 0.5f, 1.0f, 0.7288f, 0.9131f, 0.5f, 1.0f}},
    {FilterKind::MultiFilter, 1, 9, {0.212f, 0.5358f, 0.948f, 0.5f, 1.0f, 0.6753f, 0.9131f, 0.5f, 1.0f}},
    {FilterKind::Gain, 1, 1, {0.1826f}},
    {FilterKind::Gain, 0, 1, {0.1819f}},
};
// Tone and Movement drive both MultiFilters, but their Rate pairs differ (0.6756 to 1.0 against
// 0.6305 to 0.9039). Resonance drives both Qs upward and both Gain entries downward (0.723 to
// 0.153 and 0.708 to 0.153), so raising it lowers the gains.
static const LinkRow kSwirlLinks[] = {
    FixedLink(0, 0, 0.102f),              // 0: Filter
    KnobLink(0, 1, 0, 0.314f, 0.8446f),   // 1: Frequency
    KnobLink(0, 2, 1, 0.0f, 1.0f),        // 2: Q
    FixedLink(0, 3, 0.5f),                // 3: Gain
    FixedLink(0, 4, 1.0f),                // 4: LFO
    KnobLink(0, 5, 2, 0.6756f, 1.0f),     // 5: Rate
    KnobLink(0, 6, 2, 1.0f, 0.47f),       // 6: Magnitude
    FixedLink(0, 7, 0.5f),                // 7: Phase
    FixedLink(0, 8, 1.0f),                // 8: Mix
    FixedLink(1, 0, 0.212f),              // 9: Filter
    KnobLink(1, 1, 0, 0.314f, 0.8446f),   // 10: Frequency
    KnobLink(1, 2, 1, 0.0f, 1.0f),        // 11: Q
    FixedLink(1, 3, 0.5f),                // 12: Gain
    FixedLink(1, 4, 1.0f),                // 13: LFO
    KnobLink(1, 5, 2, 0.6305f, 0.9039f),  // 14: Rate
    KnobLink(1, 6, 2, 1.0f, 0.47f),       // 15: Magnitude
    FixedLink(1, 7, 0.5f),                // 16: Phase
    FixedLink(1, 8, 1.0f),                // 17: Mix
    KnobLink(2, 0, 1, 0.723f, 0.153f),    // 18: Gain
    KnobLink(3, 0, 1, 0.708f, 0.153f),    // 19: Gain
};
// Resonance lists links 2, 11, 18 and 19, so one knob reaches all four chain entries.
static const KnobRow kSwirlKnobs[] = {
    {"Tone", "Hz", 0, 2, {1, 10}},
    {"Resonance", "", 0, 4, {2, 11, 18, 19}},
    {"Movement", "", kDisplayPercent, 4, {5, 6, 14, 15}},
};
// Howling gives the chain defaults. Tone 0.418 gives 0.314 + 0.418 × 0.5306 ≈ 0.5358. Movement
// 0.164 gives Rate 0.6756 + 0.164 × 0.3244 ≈ 0.7288 and Magnitude 1.0 − 0.164 × 0.53 ≈ 0.9131.
static const PresetRow kSwirlPresets[] = {
    {"Swirl", 3, {0.507f, 0.269f, 0.754f}},
    {"Evil Critters", 3, {1.0f, 1.0f, 1.0f}},
    {"Bad Connection", 3, {0.134f, 0.0f, 0.806f}},
    {"Howling", 3, {0.418f, 0.948f, 0.164f}},
};
const EffectTable kEffectSwirl = {
    "Tidemar Swirl", FourCC("tdsw"), Pack::Tonvale, false, "CSwirl", false,
    Rows(kSwirlChain), Rows(kSwirlLinks), Rows(kSwirlKnobs), Rows(kSwirlPresets),
};

// Tone Eliminator (tdte).
static const ChainEntry kToneEliminatorChain[] = {
    {FilterKind::ToneRemove, 0, 4, {0.231f, 0.0849f, 0.097f, 0.134f}},
};
// Every parameter follows its own knob. Only Width has a narrowed span, 0.022 to 0.263, the same
// pair Hum Remover uses.
static const LinkRow kToneEliminatorLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),      // 0: Frequency
    KnobLink(0, 1, 1, 0.022f, 0.263f),  // 1: Width
    KnobLink(0, 2, 2, 0.0f, 1.0f),      // 2: Cut
    KnobLink(0, 3, 3, 0.0f, 1.0f),      // 3: Harmonics
};
static const KnobRow kToneEliminatorKnobs[] = {
    {"Frequency", "Hz", 0, 1, {0}},
    {"Width", "", kDisplayPercent, 1, {1}},
    {"Cut/Boost", "dB", 0, 1, {2}},
    {"Harmonics", "", 0, 1, {3}},
};
// Remove 60 Hz gives the chain defaults: Width 0.261 gives 0.022 + 0.261 × 0.241 ≈ 0.0849, and the
// other three pass through.
static const PresetRow kToneEliminatorPresets[] = {
    {"Remove 60 Hz", 4, {0.231f, 0.261f, 0.097f, 0.134f}},
    {"Find Tone", 4, {0.343f, 0.112f, 1.0f, 0.022f}},
};
const EffectTable kEffectToneEliminator = {
    "Tidemar Tone Eliminator", FourCC("tdte"), Pack::Tonvale, false, "CToneEliminator", false,
    Rows(kToneEliminatorChain), Rows(kToneEliminatorLinks), Rows(kToneEliminatorKnobs), Rows(kToneEliminatorPresets),
};
// clang-format on
