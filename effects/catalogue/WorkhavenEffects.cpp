// The Workhaven effects: one table per effect, in catalogue order.
#include "Catalogue.h"

// The tables keep one row per line, laid out by hand.
// clang-format off

// Compactor (tdcp).
// No link sets entry 0's parameter 0 Pre Gain, which keeps its initial value 0.505; link 0 names
// knob 1, which the effect does not have, so no update applies it.
static const ChainEntry kCompactorChain[] = {
    {FilterKind::Compander, 0, 9, {0.505f, 0.995f, 0.735f, 0.0f, 0.4f, 0.005f, 0.045f, 0.455f, 0.372f}},
};
// One row per chain parameter, in chain order, so the row count must equal the sum of the entries'
// parameter counts; the compander takes ten. A knob row maps the knob value v to min + v * (max -
// min), so Threshold falls from 0.965 at v 0 to 0.735 at v 1. Row 9, being AsAdded, keeps the
// record made when the filter was added: Delay as the filter then held it, range 0 to 1, no knob.
static const LinkRow kCompactorLinks[] = {
    KnobLink(0, 0, 1, 0.505f, 1.0f),    // 0: Pre Gain
    KnobLink(0, 1, 0, 0.0f, 0.995f),    // 1: Compress
    KnobLink(0, 2, 0, 0.965f, 0.735f),  // 2: Threshold
    FixedLink(0, 3, 0.0f),              // 3: Expand
    FixedLink(0, 4, 0.4f),              // 4: Threshold
    FixedLink(0, 5, 0.005f),            // 5: Attack
    FixedLink(0, 6, 0.045f),            // 6: Release
    FixedLink(0, 7, 0.455f),            // 7: Smoothing
    KnobLink(0, 8, 0, 0.51f, 0.372f),   // 8: Post Gain
    AsAddedLink(0, 9, 0.0f),            // 9: Delay
};
// The single knob drives rows 1, 2 and 8 together. For example, v 0.635 gives Compress 0.6318,
// Threshold 0.965 - 0.635 * 0.23 = 0.819 and Post Gain 0.4224.
static const KnobRow kCompactorKnobs[] = {
    {"Compression", "", 0, 3, {1, 2, 8}},
};
// Intense, at v 1.0, puts each driven parameter at its row's max: 0.995, 0.735 and 0.372. These
// are exactly the chain entry's initial values.
static const PresetRow kCompactorPresets[] = {
    {"Moderate", 1, {0.635f}},
    {"Intense", 1, {1.0f}},
    {"Slight", 1, {0.185f}},
};
// The builder checks each table against the chain's limits. If a table exceeds them, it throws
// std::length_error naming the effect rather than writing past the chain's records.
const EffectTable kEffectCompactor = {
    "Tidemar Compactor", FourCC("tdcp"), Pack::Workhaven, false, "CCompacter", false,
    Rows(kCompactorChain), Rows(kCompactorLinks), Rows(kCompactorKnobs), Rows(kCompactorPresets),
};

// Dual Compressor (tddc).
// No link sets entry 2's parameter 9 Delay, which keeps the compander's default 0.
static const ChainEntry kDualCompressorChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.168f, 0.537f, 0.577f, 0.5f}},
    {FilterKind::BiQuad, 1, 4, {0.0f, 0.537f, 0.577f, 0.5f}},
    {FilterKind::Compander, 0, 9, {0.5f, 0.956f, 0.679f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.2531f}},
    {FilterKind::Compander, 1, 9, {0.5f, 0.0f, 1.0f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.4967f}},
};
// Entry 2's compander has ten parameters, but only rows 8 to 16 name it. From row 17 on, each row
// therefore occupies the position of the parameter before the one it names, and entry 2's Delay
// position holds a fixed Pre Gain of entry 3. Row 26, as AsAdded, fixes entry 3's Post Gain at
// 0.4967. Row 25's knob overrides that value, because fixed records apply first and knob links
// after.
static const LinkRow kDualCompressorLinks[] = {
    FixedLink(0, 0, 0.168f),          // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),    // 1: Frequency
    FixedLink(0, 2, 0.577f),          // 2: Q
    FixedLink(0, 3, 0.5f),            // 3: Gain
    FixedLink(1, 0, 0.0f),            // 4: Filter
    KnobLink(1, 1, 0, 0.0f, 1.0f),    // 5: Frequency
    FixedLink(1, 2, 0.577f),          // 6: Q
    FixedLink(1, 3, 0.5f),            // 7: Gain
    FixedLink(2, 0, 0.5f),            // 8: Pre Gain
    KnobLink(2, 1, 2, 0.0f, 0.956f),  // 9: Compress
    KnobLink(2, 2, 2, 1.0f, 0.679f),  // 10: Threshold
    FixedLink(2, 3, 0.0f),            // 11: Expand
    FixedLink(2, 4, 0.4f),            // 12: Threshold
    FixedLink(2, 5, 0.02f),           // 13: Attack
    FixedLink(2, 6, 0.04f),           // 14: Release
    FixedLink(2, 7, 0.5f),            // 15: Smoothing
    KnobLink(2, 8, 4, 0.0f, 0.628f),  // 16: Post Gain
    FixedLink(3, 0, 0.5f),            // 17: Pre Gain
    KnobLink(3, 1, 1, 0.0f, 0.956f),  // 18: Compress
    KnobLink(3, 2, 1, 1.0f, 0.672f),  // 19: Threshold
    FixedLink(3, 3, 0.0f),            // 20: Expand
    FixedLink(3, 4, 0.4f),            // 21: Threshold
    FixedLink(3, 5, 0.02f),           // 22: Attack
    FixedLink(3, 6, 0.04f),           // 23: Release
    FixedLink(3, 7, 0.5f),            // 24: Smoothing
    KnobLink(3, 8, 3, 0.0f, 0.628f),  // 25: Post Gain
    AsAddedLink(3, 8, 0.4967f),       // 26: Post Gain
    AsAddedLink(3, 9, 0.0f),          // 27: Delay
};
// Knob rows list link rows by index. Compress High drives rows 9 and 10 on entry 2 (branch 0), and
// Compress Low drives rows 18 and 19 on entry 3 (branch 1). Each Level knob scales one Post Gain
// from 0 to 0.628.
static const KnobRow kDualCompressorKnobs[] = {
    {"Frequency", "Hz", 0, 2, {1, 5}},
    {"Compress Low", "", 0, 2, {18, 19}},
    {"Compress High", "", 0, 2, {9, 10}},
    {"Low Level", "dB", 0, 1, {25}},
    {"High Level", "dB", 0, 1, {16}},
};
// Compress Highs reproduces the chain's initial values. It gives Frequency 0.537 on both filters,
// Compress 0.956 and Threshold 0.679 on entry 2, and Compress 0 with Threshold 1.0 on entry 3. The
// Post Gains come out at 0.403 * 0.628 = 0.2531 and 0.791 * 0.628 = 0.4967.
static const PresetRow kDualCompressorPresets[] = {
    {"Compress Highs", 5, {0.537f, 0.0f, 1.0f, 0.791f, 0.403f}},
    {"Heavy Compression", 5, {0.0f, 1.0f, 1.0f, 0.366f, 0.366f}},
    {"Compress Lows", 5, {0.418f, 1.0f, 0.0f, 0.291f, 0.769f}},
};
const EffectTable kEffectDualCompressor = {
    "Tidemar Dual Compressor", FourCC("tddc"), Pack::Workhaven, false, "CDualCompressor", false,
    Rows(kDualCompressorChain), Rows(kDualCompressorLinks), Rows(kDualCompressorKnobs), Rows(kDualCompressorPresets),
};

// Dual Expander (tdde).
// No link sets entry 2's parameter 9 Delay, which keeps the compander's default 0.
static const ChainEntry kDualExpanderChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.197f, 0.3331f, 0.489f, 0.0f}},
    {FilterKind::BiQuad, 1, 4, {0.0f, 0.3886f, 0.489f, 0.0f}},
    {FilterKind::Compander, 0, 9, {0.693f, 0.825f, 1.0f, 0.891f, 0.971f, 0.029f, 0.051f, 0.825f, 0.496f}},
    {FilterKind::Compander, 1, 9, {0.6685f, 0.825f, 1.0f, 0.891f, 0.971f, 0.029f, 0.058f, 0.847f, 0.423f}},
};
// As in the Dual Compressor, rows after 16 occupy the position of the parameter before the one
// they name. Row 26 fixes entry 3's Post Gain at 0.423, the same value row 25 fixes. The two
// Frequency rows have different ranges, so v 0.388 gives 0.388 * 0.949 = 0.3682 on entry 0 and
// 0.058 + 0.388 * 0.942 = 0.4235 on entry 1.
static const LinkRow kDualExpanderLinks[] = {
    FixedLink(0, 0, 0.197f),             // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 0.949f),     // 1: Frequency
    FixedLink(0, 2, 0.489f),             // 2: Q
    FixedLink(0, 3, 0.0f),               // 3: Gain
    FixedLink(1, 0, 0.0f),               // 4: Filter
    KnobLink(1, 1, 0, 0.058f, 1.0f),     // 5: Frequency
    FixedLink(1, 2, 0.489f),             // 6: Q
    FixedLink(1, 3, 0.0f),               // 7: Gain
    KnobLink(2, 0, 4, 0.5018f, 0.739f),  // 8: Pre Gain
    FixedLink(2, 1, 0.825f),             // 9: Compress
    FixedLink(2, 2, 1.0f),               // 10: Threshold
    KnobLink(2, 3, 2, 0.0f, 0.891f),     // 11: Expand
    KnobLink(2, 4, 2, 0.854f, 0.971f),   // 12: Threshold
    FixedLink(2, 5, 0.029f),             // 13: Attack
    FixedLink(2, 6, 0.051f),             // 14: Release
    FixedLink(2, 7, 0.825f),             // 15: Smoothing
    FixedLink(2, 8, 0.496f),             // 16: Post Gain
    KnobLink(3, 0, 3, 0.482f, 0.745f),   // 17: Pre Gain
    FixedLink(3, 1, 0.825f),             // 18: Compress
    FixedLink(3, 2, 1.0f),               // 19: Threshold
    KnobLink(3, 3, 1, 0.0f, 0.891f),     // 20: Expand
    KnobLink(3, 4, 1, 0.854f, 0.971f),   // 21: Threshold
    FixedLink(3, 5, 0.029f),             // 22: Attack
    FixedLink(3, 6, 0.058f),             // 23: Release
    FixedLink(3, 7, 0.847f),             // 24: Smoothing
    FixedLink(3, 8, 0.423f),             // 25: Post Gain
    AsAddedLink(3, 8, 0.423f),           // 26: Post Gain
    AsAddedLink(3, 9, 0.0f),             // 27: Delay
};
// Here the Level knobs drive Pre Gain, not Post Gain. High Level uses row 8 on entry 2 (0.5018 to
// 0.739), and Low Level uses row 17 on entry 3 (0.482 to 0.745).
static const KnobRow kDualExpanderKnobs[] = {
    {"Frequency", "Hz", 1, 2, {1, 5}},
    {"Expand Low", "", 0, 2, {20, 21}},
    {"Expand High", "", 0, 2, {11, 12}},
    {"Low Level", "dB", 0, 1, {17}},
    {"High Level", "dB", 0, 1, {8}},
};
// The chain's initial values are those of Explosive, the second preset. For example, Frequency
// 0.351 gives 0.351 * 0.949 = 0.3331, and High Level 0.806 gives 0.5018 + 0.806 * 0.2372 = 0.693.
static const PresetRow kDualExpanderPresets[] = {
    {"ExpandHighs", 5, {0.388f, 0.0f, 0.866f, 0.0f, 0.955f}},
    {"Explosive", 5, {0.351f, 1.0f, 1.0f, 0.709f, 0.806f}},
    {"Expand Lows", 5, {0.41f, 1.0f, 0.0f, 0.791f, 0.0f}},
};
const EffectTable kEffectDualExpander = {
    "Tidemar Dual Expander", FourCC("tdde"), Pack::Workhaven, false, "CDualExpand", false,
    Rows(kDualExpanderChain), Rows(kDualExpanderLinks), Rows(kDualExpanderKnobs), Rows(kDualExpanderPresets),
};

// Expander (tdex).
static const ChainEntry kExpanderChain[] = {
    {FilterKind::Compander, 0, 9, {0.5141f, 0.0f, 1.0f, 0.4469f, 0.985f, 0.03f, 0.1876f, 0.71f, 0.642f}},
};
// Knob 0 moves three compander parameters at once (rows 0, 3 and 6), each over its own range. Knob
// 1 alone sets Post Gain, from 0.5 to 1.0.
static const LinkRow kExpanderLinks[] = {
    KnobLink(0, 0, 0, 0.465f, 0.555f),  // 0: Pre Gain
    FixedLink(0, 1, 0.0f),              // 1: Compress
    FixedLink(0, 2, 1.0f),              // 2: Threshold
    KnobLink(0, 3, 0, 0.0f, 0.82f),     // 3: Expand
    FixedLink(0, 4, 0.985f),            // 4: Threshold
    FixedLink(0, 5, 0.03f),             // 5: Attack
    KnobLink(0, 6, 0, 0.095f, 0.265f),  // 6: Release
    FixedLink(0, 7, 0.71f),             // 7: Smoothing
    KnobLink(0, 8, 1, 0.5f, 1.0f),      // 8: Post Gain
    AsAddedLink(0, 9, 0.0f),            // 9: Delay
};
static const KnobRow kExpanderKnobs[] = {
    {"Expansion", "", 1, 3, {0, 3, 6}},
    {"Gain", "dB", 0, 1, {8}},
};
// Moderate reproduces the chain's initial values: Pre Gain 0.465 + 0.545 * 0.09 = 0.5141, Expand
// 0.545 * 0.82 = 0.4469, Release 0.095 + 0.545 * 0.17 = 0.1876 and Post Gain 0.5 + 0.284 * 0.5 =
// 0.642.
static const PresetRow kExpanderPresets[] = {
    {"Moderate", 2, {0.545f, 0.284f}},
    {"Explosive", 2, {1.0f, 0.285f}},
    {"Subtle", 2, {0.201f, 0.03f}},
};
const EffectTable kEffectExpander = {
    "Tidemar Expander", FourCC("tdex"), Pack::Workhaven, false, "CExpand", false,
    Rows(kExpanderChain), Rows(kExpanderLinks), Rows(kExpanderKnobs), Rows(kExpanderPresets),
};

// Tone Compressor (tdtc).
static const ChainEntry kToneCompressorChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.482f, 0.41f, -0.0f, 0.5f}},
    {FilterKind::BiQuad, 1, 4, {0.343f, 0.41f, -0.0f, 0.5f}},
    {FilterKind::Compander, 1, 9, {1.0f, 1.0f, 1.0f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.0f}},
};
// Knob 3 raises Pre Gain from 0.562 to 1.0 while lowering Post Gain from 0.438 to 0, so before
// float rounding the two always sum to 1.0. The Width knob runs both Qs downward, from 1.0 at v 0
// to 0 at v 1.
static const LinkRow kToneCompressorLinks[] = {
    FixedLink(0, 0, 0.482f),          // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),    // 1: Frequency
    KnobLink(0, 2, 1, 1.0f, 0.0f),    // 2: Q
    FixedLink(0, 3, 0.5f),            // 3: Gain
    FixedLink(1, 0, 0.343f),          // 4: Filter
    KnobLink(1, 1, 0, 0.0f, 1.0f),    // 5: Frequency
    KnobLink(1, 2, 1, 1.0f, 0.0f),    // 6: Q
    FixedLink(1, 3, 0.5f),            // 7: Gain
    KnobLink(2, 0, 3, 0.562f, 1.0f),  // 8: Pre Gain
    KnobLink(2, 1, 2, 0.0f, 1.0f),    // 9: Compress
    FixedLink(2, 2, 1.0f),            // 10: Threshold
    FixedLink(2, 3, 0.0f),            // 11: Expand
    FixedLink(2, 4, 0.4f),            // 12: Threshold
    FixedLink(2, 5, 0.02f),           // 13: Attack
    FixedLink(2, 6, 0.04f),           // 14: Release
    FixedLink(2, 7, 0.5f),            // 15: Smoothing
    KnobLink(2, 8, 3, 0.438f, 0.0f),  // 16: Post Gain
    AsAddedLink(2, 9, 0.0f),          // 17: Delay
};
// Frequency drives both band filters over the same 0 to 1 range, so they always share one value.
// Compression reaches only entry 2, the compander on branch 1.
static const KnobRow kToneCompressorKnobs[] = {
    {"Frequency", "Hz", 0, 2, {1, 5}},
    {"Width", "", kDisplayPercent, 2, {2, 6}},
    {"Compression", "", 0, 1, {9}},
    {"Threshold", "dB", 1, 2, {8, 16}},
};
static const PresetRow kToneCompressorPresets[] = {
    {"Compress Mids", 4, {0.41f, 1.0f, 1.0f, 1.0f}},
    {"Compress Highs", 4, {0.948f, 0.761f, 0.925f, 1.0f}},
    {"Compress Lows", 4, {0.306f, 0.731f, 0.933f, 0.687f}},
};
const EffectTable kEffectToneCompressor = {
    "Tidemar Tone Compressor", FourCC("tdtc"), Pack::Workhaven, false, "CToneCompressor", false,
    Rows(kToneCompressorChain), Rows(kToneCompressorLinks), Rows(kToneCompressorKnobs), Rows(kToneCompressorPresets),
};

// Tone Expander (tdtx).
static const ChainEntry kToneExpanderChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.482f, 0.187f, 0.127f, 0.5f}},
    {FilterKind::BiQuad, 1, 4, {0.343f, 0.187f, 0.127f, 0.5f}},
    {FilterKind::Compander, 1, 9, {0.828f, 0.0f, 1.0f, 0.94f, 0.9882f, 0.066f, 0.197f, 0.956f, 0.172f}},
};
// This table mirrors the Tone Compressor's gain rows: knob 3 lowers Pre Gain from 1.0 to 0.438 and
// raises Post Gain from 0 to 0.562, so the two again sum to 1.0. Expansion raises Expand from 0 to
// 1.0 and its threshold from 0.803 to 1.0 together.
static const LinkRow kToneExpanderLinks[] = {
    FixedLink(0, 0, 0.482f),           // 0: Filter
    KnobLink(0, 1, 0, 0.0f, 1.0f),     // 1: Frequency
    KnobLink(0, 2, 1, 1.0f, 0.0f),     // 2: Q
    FixedLink(0, 3, 0.5f),             // 3: Gain
    FixedLink(1, 0, 0.343f),           // 4: Filter
    KnobLink(1, 1, 0, 0.0f, 1.0f),     // 5: Frequency
    KnobLink(1, 2, 1, 1.0f, 0.0f),     // 6: Q
    FixedLink(1, 3, 0.5f),             // 7: Gain
    KnobLink(2, 0, 3, 1.0f, 0.438f),   // 8: Pre Gain
    FixedLink(2, 1, 0.0f),             // 9: Compress
    FixedLink(2, 2, 1.0f),             // 10: Threshold
    KnobLink(2, 3, 2, 0.0f, 1.0f),     // 11: Expand
    KnobLink(2, 4, 2, 0.803f, 1.0f),   // 12: Threshold
    FixedLink(2, 5, 0.066f),           // 13: Attack
    FixedLink(2, 6, 0.197f),           // 14: Release
    FixedLink(2, 7, 0.956f),           // 15: Smoothing
    KnobLink(2, 8, 3, -0.0f, 0.562f),  // 16: Post Gain
    AsAddedLink(2, 9, 0.0f),           // 17: Delay
};
static const KnobRow kToneExpanderKnobs[] = {
    {"Frequency", "Hz", 0, 2, {1, 5}},
    {"Width", "", kDisplayPercent, 2, {2, 6}},
    {"Expansion", "", 0, 2, {11, 12}},
    {"Threshold", "dB", 1, 2, {8, 16}},
};
// The initial values come from Dynamic Bass, the second preset. Width 0.873 gives Q 1.0 - 0.873 =
// 0.127, and Expansion 0.94 gives threshold 0.803 + 0.94 * 0.197 = 0.9882. Threshold 0.306 gives
// Pre Gain 1.0 - 0.306 * 0.562 = 0.828 and Post Gain 0.172.
static const PresetRow kToneExpanderPresets[] = {
    {"Hiss Reduction", 4, {0.843f, 0.903f, 0.94f, 0.276f}},
    {"Dynamic Bass", 4, {0.187f, 0.873f, 0.94f, 0.306f}},
    {"Voice Auto Mute", 4, {0.5f, 0.933f, 0.948f, 0.351f}},
};
const EffectTable kEffectToneExpander = {
    "Tidemar Tone Expander", FourCC("tdtx"), Pack::Workhaven, false, "CToneExpander", false,
    Rows(kToneExpanderChain), Rows(kToneExpanderLinks), Rows(kToneExpanderKnobs), Rows(kToneExpanderPresets),
};

// Bass Boost (tdbb).
static const ChainEntry kBassBoostChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.84f, 0.4195f, 0.475f, 0.6164f}},
    {FilterKind::Compander, 0, 9, {0.4128f, 1.0f, 0.95f, 0.49f, 0.465f, 0.0f, 0.125f, 0.68f, 0.51f}},
};
// Strength (knob 1) pulls two ways. Row 3 raises the filter's Gain from 0.505 to 1.0, while row 4
// lowers the compander's Pre Gain from 0.505 to 0.095. Frequency spans 0.205 to 0.92, not the full
// range.
static const LinkRow kBassBoostLinks[] = {
    FixedLink(0, 0, 0.84f),             // 0: Filter
    KnobLink(0, 1, 0, 0.205f, 0.92f),   // 1: Frequency
    FixedLink(0, 2, 0.475f),            // 2: Q
    KnobLink(0, 3, 1, 0.505f, 1.0f),    // 3: Gain
    KnobLink(1, 0, 1, 0.505f, 0.095f),  // 4: Pre Gain
    FixedLink(1, 1, 1.0f),              // 5: Compress
    FixedLink(1, 2, 0.95f),             // 6: Threshold
    FixedLink(1, 3, 0.49f),             // 7: Expand
    FixedLink(1, 4, 0.465f),            // 8: Threshold
    FixedLink(1, 5, 0.0f),              // 9: Attack
    FixedLink(1, 6, 0.125f),            // 10: Release
    FixedLink(1, 7, 0.68f),             // 11: Smoothing
    FixedLink(1, 8, 0.51f),             // 12: Post Gain
    AsAddedLink(1, 9, 0.0f),            // 13: Delay
};
static const KnobRow kBassBoostKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Strength", "dB", 0, 2, {3, 4}},
};
// More Bass reproduces the initial values: Frequency 0.205 + 0.3 * 0.715 = 0.4195, Gain 0.505 +
// 0.225 * 0.495 = 0.6164 and Pre Gain 0.505 - 0.225 * 0.41 = 0.4128.
static const PresetRow kBassBoostPresets[] = {
    {"More Bass", 2, {0.3f, 0.225f}},
    {"Reduce Highs", 2, {0.82f, 0.405f}},
    {"Muffle", 2, {0.41f, 0.77f}},
    {"Low Low Low", 2, {0.201f, 0.903f}},
};
const EffectTable kEffectBassBoost = {
    "Tidemar Bass Boost", FourCC("tdbb"), Pack::Workhaven, false, "CBassBoost", false,
    Rows(kBassBoostChain), Rows(kBassBoostLinks), Rows(kBassBoostKnobs), Rows(kBassBoostPresets),
};

// Crisper (tdcr).
static const ChainEntry kCrisperChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.94f, 0.7154f, 0.475f, 0.656f}},
    {FilterKind::Compander, 0, 9, {0.505f, 1.0f, 0.95f, 0.49f, 0.465f, 0.005f, 0.035f, 0.115f, 0.51f}},
};
// The layout matches the Bass Boost's, but Strength drives only the filter's Gain. The whole
// compander is fixed, including Pre Gain at 0.505, and Frequency starts at 0.3.
static const LinkRow kCrisperLinks[] = {
    FixedLink(0, 0, 0.94f),           // 0: Filter
    KnobLink(0, 1, 0, 0.3f, 0.92f),   // 1: Frequency
    FixedLink(0, 2, 0.475f),          // 2: Q
    KnobLink(0, 3, 1, 0.505f, 1.0f),  // 3: Gain
    FixedLink(1, 0, 0.505f),          // 4: Pre Gain
    FixedLink(1, 1, 1.0f),            // 5: Compress
    FixedLink(1, 2, 0.95f),           // 6: Threshold
    FixedLink(1, 3, 0.49f),           // 7: Expand
    FixedLink(1, 4, 0.465f),          // 8: Threshold
    FixedLink(1, 5, 0.005f),          // 9: Attack
    FixedLink(1, 6, 0.035f),          // 10: Release
    FixedLink(1, 7, 0.115f),          // 11: Smoothing
    FixedLink(1, 8, 0.51f),           // 12: Post Gain
    AsAddedLink(1, 9, 0.0f),          // 13: Delay
};
static const KnobRow kCrisperKnobs[] = {
    {"Frequency", "Hz", 0, 1, {1}},
    {"Strength", "dB", 0, 1, {3}},
};
// Crispety gives the initial values: Frequency 0.3 + 0.67 * 0.62 = 0.7154 and Gain 0.505 + 0.305 *
// 0.495 = 0.656.
static const PresetRow kCrisperPresets[] = {
    {"Crispety", 2, {0.67f, 0.305f}},
    {"Chrunchety", 2, {0.575f, 0.515f}},
    {"Chrunched", 2, {0.36f, 0.635f}},
};
const EffectTable kEffectCrisper = {
    "Tidemar Crisper", FourCC("tdcr"), Pack::Workhaven, false, "CCrisp", false,
    Rows(kCrisperChain), Rows(kCrisperLinks), Rows(kCrisperKnobs), Rows(kCrisperPresets),
};

// Monofier (tdmf).
static const ChainEntry kMonofierChain[] = {
    {FilterKind::MonoFilter, 0, 1, {0.5f}},
};
// The filter has one parameter, so there is one row. Its knob maps straight across, and Center's
// 0.5 equals the initial value.
static const LinkRow kMonofierLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),  // 0: Pan
};
static const KnobRow kMonofierKnobs[] = {
    {"Pan", "", 0, 1, {0}},
};
static const PresetRow kMonofierPresets[] = {
    {"Center", 1, {0.5f}},
    {"Left", 1, {0.0f}},
    {"Right", 1, {1.0f}},
};
const EffectTable kEffectMonofier = {
    "Tidemar Monofier", FourCC("tdmf"), Pack::Workhaven, false, "CMonofier", false,
    Rows(kMonofierChain), Rows(kMonofierLinks), Rows(kMonofierKnobs), Rows(kMonofierPresets),
};

// Sharpener (tdsh).
// No link sets entry 3's parameter 9 Delay, which keeps the compander's default 0.
static const ChainEntry kSharpenerChain[] = {
    {FilterKind::NoiseReduction, 0, 1, {0.3609f}},
    {FilterKind::BiQuad, 0, 4, {0.0f, 0.7932f, 0.577f, 0.5f}},
    {FilterKind::BiQuad, 1, 4, {0.175f, 0.7932f, 0.577f, 0.5f}},
    {FilterKind::Compander, 1, 9, {0.5f, 0.5114f, 0.7871f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.3567f}},
    {FilterKind::Clip, 1, 2, {0.1798f, 0.6694f}},
};
// Row 0 covers the single parameter of the noise-reduction entry. Row 18, which names the clip
// entry, therefore falls in entry 3's Delay position. Row 20, as AsAdded, fixes the clip entry's
// Level at 0.6694. The Sharpness knob on row 19 then sets the value that stays, because knob links
// apply after fixed ones.
static const LinkRow kSharpenerLinks[] = {
    KnobLink(0, 0, 3, 0.0f, 0.672f),    // 0: Noise Reduction
    FixedLink(1, 0, 0.0f),              // 1: Filter
    KnobLink(1, 1, 0, 0.515f, 0.888f),  // 2: Frequency
    FixedLink(1, 2, 0.577f),            // 3: Q
    FixedLink(1, 3, 0.5f),              // 4: Gain
    FixedLink(2, 0, 0.175f),            // 5: Filter
    KnobLink(2, 1, 0, 0.515f, 0.888f),  // 6: Frequency
    FixedLink(2, 2, 0.577f),            // 7: Q
    FixedLink(2, 3, 0.5f),              // 8: Gain
    FixedLink(3, 0, 0.5f),              // 9: Pre Gain
    KnobLink(3, 1, 2, 0.0f, 0.788f),    // 10: Compress
    KnobLink(3, 2, 2, 1.0f, 0.672f),    // 11: Threshold
    FixedLink(3, 3, 0.0f),              // 12: Expand
    FixedLink(3, 4, 0.4f),              // 13: Threshold
    FixedLink(3, 5, 0.02f),             // 14: Attack
    FixedLink(3, 6, 0.04f),             // 15: Release
    FixedLink(3, 7, 0.5f),              // 16: Smoothing
    KnobLink(3, 8, 2, 0.504f, 0.277f),  // 17: Post Gain
    KnobLink(4, 0, 1, 0.0f, 0.3491f),   // 18: Clip
    KnobLink(4, 1, 1, 1.0f, 0.358f),    // 19: Level
    AsAddedLink(4, 1, 0.6694f),         // 20: Level
};
// Compression drives three compander rows: Compress 0 to 0.788, Threshold 1.0 to 0.672 and Post
// Gain 0.504 to 0.277. Sharpness raises Clip while lowering Level.
static const KnobRow kSharpenerKnobs[] = {
    {"Range", "Hz", 0, 2, {2, 6}},
    {"Sharpness", "", kDisplayPercent, 2, {18, 19}},
    {"Compression", "", 0, 3, {10, 11, 17}},
    {"Noise Reduction", "", kDisplayPercent, 1, {0}},
};
static const PresetRow kSharpenerPresets[] = {
    {"Enhance Highs", 4, {0.746f, 0.515f, 0.649f, 0.537f}},
    {"Distortion", 4, {0.0f, 1.0f, 0.843f, 0.993f}},
    {"Add Clarity", 4, {0.672f, 0.567f, 0.0f, 0.679f}},
};
const EffectTable kEffectSharpener = {
    "Tidemar Sharpener", FourCC("tdsh"), Pack::Workhaven, false, "CSharpener", false,
    Rows(kSharpenerChain), Rows(kSharpenerLinks), Rows(kSharpenerKnobs), Rows(kSharpenerPresets),
};

// Stereoizer (tdst).
static const ChainEntry kStereoizerChain[] = {
    {FilterKind::BiQuad, 0, 4, {0.168f, 0.56f, 0.526f, 0.5f}},
    {FilterKind::BiQuad, 1, 4, {0.0f, 0.599f, 0.526f, 0.5f}},
    {FilterKind::DelayFilter, 0, 3, {0.197f, 0.0f, 1.0f}},
    {FilterKind::DelayFilter, 1, 3, {0.0f, 0.204f, 1.0f}},
};
// Both band filters are fully fixed. The knob reaches only the delay entries. It gives entry 2 a
// Left delay from 0.022 to 0.197 and entry 3 a Right delay from 0.029 to 0.204, while each entry's
// other side stays fixed at 0. It also drives both Mix values from 0 to 1.
static const LinkRow kStereoizerLinks[] = {
    FixedLink(0, 0, 0.168f),            // 0: Filter
    FixedLink(0, 1, 0.56f),             // 1: Frequency
    FixedLink(0, 2, 0.526f),            // 2: Q
    FixedLink(0, 3, 0.5f),              // 3: Gain
    FixedLink(1, 0, 0.0f),              // 4: Filter
    FixedLink(1, 1, 0.599f),            // 5: Frequency
    FixedLink(1, 2, 0.526f),            // 6: Q
    FixedLink(1, 3, 0.5f),              // 7: Gain
    KnobLink(2, 0, 0, 0.022f, 0.197f),  // 8: Delay Left
    FixedLink(2, 1, 0.0f),              // 9: Delay Right
    KnobLink(2, 2, 0, 0.0f, 1.0f),      // 10: Mix
    FixedLink(3, 0, 0.0f),              // 11: Delay Left
    KnobLink(3, 1, 0, 0.029f, 0.204f),  // 12: Delay Right
    KnobLink(3, 2, 0, 0.0f, 1.0f),      // 13: Mix
};
static const KnobRow kStereoizerKnobs[] = {
    {"Expansion", "", kDisplayPercent, 4, {8, 10, 12, 13}},
};
// Stereo, at 1.0, produces the initial 0.197, 0.204 and Mix 1.0. Subtle's 0.261 gives Left 0.022 +
// 0.261 * 0.175 = 0.0677.
static const PresetRow kStereoizerPresets[] = {
    {"Stereo", 1, {1.0f}},
    {"Subtle", 1, {0.261f}},
};
// Only this table in the file sets both flags true. Building with a false mono-to-stereo argument
// still leaves the chain's mono-to-stereo off.
const EffectTable kEffectStereoizer = {
    "Tidemar Stereoizer", FourCC("tdst"), Pack::Workhaven, true, "CStereo", true,
    Rows(kStereoizerChain), Rows(kStereoizerLinks), Rows(kStereoizerKnobs), Rows(kStereoizerPresets),
};
// clang-format on
