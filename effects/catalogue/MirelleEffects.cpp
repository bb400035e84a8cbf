// The Mirelle effects: one table per effect, in catalogue order.
#include "Catalogue.h"

// The tables keep one row per line, laid out by hand.
// clang-format off

// Chorus (tdch).
static const ChainEntry kChorusChain[] = {
    {FilterKind::Chorus, 0, 9, {0.21f, 0.2053f, 0.404f, 0.65f, 1.0f, 0.825f, 0.845f, 0.505f, 0.4679f}},
};
static const LinkRow kChorusLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),      // 0: Layers
    KnobLink(0, 1, 1, 0.015f, 0.9f),    // 1: Delay
    KnobLink(0, 2, 0, 0.445f, 0.25f),   // 2: Feedback
    FixedLink(0, 3, 0.65f),             // 3: LFO Rate
    FixedLink(0, 4, 1.0f),              // 4: LFO Depth
    FixedLink(0, 5, 0.825f),            // 5: Rate Rand
    FixedLink(0, 6, 0.845f),            // 6: Depth Rand
    FixedLink(0, 7, 0.505f),            // 7: Phase Delay
    KnobLink(0, 8, 0, 0.365f, 0.855f),  // 8: Mix
};
// Intensity drives links 0, 2 and 8 together and shows a percentage; Delay's display 0 shows the
// text of its first link, link 1.
static const KnobRow kChorusKnobs[] = {
    {"Intensity", "", kDisplayPercent, 3, {0, 2, 8}},
    {"Delay", "ms", 0, 1, {1}},
};
// Values follow knob order: Intensity, then Delay.
static const PresetRow kChorusPresets[] = {
    {"Light Chorus", 2, {0.21f, 0.215f}},
    {"Strong Chorus", 2, {0.955f, 0.245f}},
    {"Weird Echoes", 2, {0.955f, 0.89f}},
};
// vst32Bit is false, and the Pro Tools class CTDChorus leaves mono-to-stereo clear.
const EffectTable kEffectChorus = {
    "Tidemar Chorus", FourCC("tdch"), Pack::Mirelle, false, "CTDChorus", false,
    Rows(kChorusChain), Rows(kChorusLinks), Rows(kChorusKnobs), Rows(kChorusPresets),
};

// Delay (tddl).
static const ChainEntry kDelayChain[] = {
    {FilterKind::Echo, 0, 5, {0.119f, 0.358f, 0.569f, 0.5f, 0.758f}},
};
static const LinkRow kDelayLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),    // 0: Delay A
    KnobLink(0, 1, 1, 0.0f, 1.0f),    // 1: Delay B
    FixedLink(0, 2, 0.569f),          // 2: Feedback
    FixedLink(0, 3, 0.5f),            // 3: Damping
    KnobLink(0, 4, 2, 0.246f, 1.0f),  // 4: Mix
};
// One link per knob; the two delays show their parameter's text in ms.
static const KnobRow kDelayKnobs[] = {
    {"Delay A", "ms", 0, 1, {0}},
    {"Delay B", "ms", 0, 1, {1}},
    {"Mix", "", kDisplayPercent, 1, {4}},
};
// The Delay A and B links run 0 to 1, so a preset's value is the parameter value itself.
static const PresetRow kDelayPresets[] = {
    {"Staggered Echo", 3, {0.119f, 0.358f, 0.679f}},
    {"Long Delay", 3, {1.0f, 1.0f, 0.507f}},
    {"Short Delay", 3, {0.082f, 0.03f, 0.642f}},
};
// The one Mirelle table in this file whose VST is the pack's 32-bit library; CDelay sets
// mono-to-stereo.
const EffectTable kEffectDelay = {
    "Tidemar Delay", FourCC("tddl"), Pack::Mirelle, true, "CDelay", true,
    Rows(kDelayChain), Rows(kDelayLinks), Rows(kDelayKnobs), Rows(kDelayPresets),
};

// Distortion (tddt).
static const ChainEntry kDistortionChain[] = {
    {FilterKind::Clip, 0, 2, {0.0f, 1.0f}},
};
// One knob drives both parameters: Clip rises from 0 to 1 while Level falls from 1 to 0.547, so
// Slight's 0.215 gives Level 1 - 0.215 * 0.453 ≈ 0.903. The chain's initial 0 and 1 match the knob
// at 0, not the first preset.
static const LinkRow kDistortionLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),    // 0: Clip
    KnobLink(0, 1, 0, 1.0f, 0.547f),  // 1: Level
};
// A single percent knob over links 0 and 1.
static const KnobRow kDistortionKnobs[] = {
    {"Distortion", "", kDisplayPercent, 2, {0, 1}},
};
// One value each, for the only knob.
static const PresetRow kDistortionPresets[] = {
    {"Slight", 1, {0.215f}},
    {"Moderate", 1, {0.545f}},
    {"Pain", 1, {1.0f}},
};
// CTDDistort leaves mono-to-stereo clear.
const EffectTable kEffectDistortion = {
    "Tidemar Distortion", FourCC("tddt"), Pack::Mirelle, false, "CTDDistort", false,
    Rows(kDistortionChain), Rows(kDistortionLinks), Rows(kDistortionKnobs), Rows(kDistortionPresets),
};

// Echo (tdec).
static const ChainEntry kEchoChain[] = {
    {FilterKind::Echo, 0, 5, {0.065f, 0.065f, 0.4033f, 0.1605f, 0.478f}},
};
// Intensity (knob 2) moves three parameters, two of them downwards: at Slap Back's 0.245, Feedback
// is 0.505 - 0.245 * 0.415 ≈ 0.4033, Damping 0.245 * 0.655 ≈ 0.1605 and Mix 0.505 - 0.245 * 0.11 ≈
// 0.478, matching the chain's initial values.
static const LinkRow kEchoLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),      // 0: Delay A
    KnobLink(0, 1, 1, 0.0f, 1.0f),      // 1: Delay B
    KnobLink(0, 2, 2, 0.505f, 0.09f),   // 2: Feedback
    KnobLink(0, 3, 2, 0.0f, 0.655f),    // 3: Damping
    KnobLink(0, 4, 2, 0.505f, 0.395f),  // 4: Mix
};
// Intensity carries a "%" label here, where the Chorus's is empty.
static const KnobRow kEchoKnobs[] = {
    {"Delay A", "ms", 0, 1, {0}},
    {"Delay B", "ms", 0, 1, {1}},
    {"Intensity", "%", kDisplayPercent, 3, {2, 3, 4}},
};
// Five presets of three values, in knob order Delay A, Delay B, Intensity.
static const PresetRow kEchoPresets[] = {
    {"Slap Back", 3, {0.065f, 0.065f, 0.245f}},
    {"Arena", 3, {0.125f, 0.0f, 0.65f}},
    {"Rhythm", 3, {0.45f, 0.15f, 0.335f}},
    {"Hello Hello Hello", 3, {0.45f, 0.48f, 0.635f}},
    {"Long Longer Longest", 3, {0.396f, 0.799f, 0.896f}},
};
// CTDEcho sets mono-to-stereo.
const EffectTable kEffectEcho = {
    "Tidemar Echo", FourCC("tdec"), Pack::Mirelle, false, "CTDEcho", true,
    Rows(kEchoChain), Rows(kEchoLinks), Rows(kEchoKnobs), Rows(kEchoPresets),
};

// Flange (tdfl).
static const ChainEntry kFlangeChain[] = {
    {FilterKind::Chorus, 0, 9, {0.09f, 0.02f, 0.505f, 0.225f, 0.5f, 0.0f, 0.0f, 0.46f, 0.775f}},
    {FilterKind::BiQuad, 0, 4, {0.175f, 0.03f, 0.5f, 0.5f}},
    {FilterKind::Gain, 0, 1, {0.489f}},
};
// Link indices run on across the chain: 0 to 8 are the Chorus filter, 9 to 12 the BiQuad and 13
// the Gain, so Intensity's link 10 is the BiQuad's Frequency. Intensity's links start at their min
// values, the knob at 0, while LFO Rate and Depth start at the Flange preset's 0.225 and 0.5.
static const LinkRow kFlangeLinks[] = {
    KnobLink(0, 0, 2, 0.09f, 0.525f),   // 0: Layers
    FixedLink(0, 1, 0.02f),             // 1: Delay
    KnobLink(0, 2, 2, 0.505f, 0.965f),  // 2: Feedback
    KnobLink(0, 3, 0, 0.0f, 1.0f),      // 3: LFO Rate
    KnobLink(0, 4, 1, 0.0f, 1.0f),      // 4: LFO Depth
    FixedLink(0, 5, 0.0f),              // 5: Rate Rand
    FixedLink(0, 6, 0.0f),              // 6: Depth Rand
    FixedLink(0, 7, 0.46f),             // 7: Phase Delay
    FixedLink(0, 8, 0.775f),            // 8: Mix
    FixedLink(1, 0, 0.175f),            // 9: Filter
    KnobLink(1, 1, 2, 0.03f, 0.425f),   // 10: Frequency
    FixedLink(1, 2, 0.5f),              // 11: Q
    FixedLink(1, 3, 0.5f),              // 12: Gain
    KnobLink(2, 0, 2, 0.489f, 0.372f),  // 13: Gain
};
// Rate shows the text of link 3, the LFO Rate; Intensity spans four links over three filters.
static const KnobRow kFlangeKnobs[] = {
    {"Rate", "Hz", 0, 1, {3}},
    {"Range", "%", kDisplayPercent, 1, {4}},
    {"Intensity", "%", kDisplayPercent, 4, {0, 2, 10, 13}},
};
// Values in knob order Rate, Range, Intensity.
static const PresetRow kFlangePresets[] = {
    {"Flange", 3, {0.225f, 0.5f, 0.48f}},
    {"Laser", 3, {1.0f, 0.26f, 0.94f}},
    {"Aliens", 3, {0.65f, 0.185f, 0.97f}},
    {"Water Pipes", 3, {0.155f, 0.5f, 1.0f}},
};
// CFlange leaves mono-to-stereo clear.
const EffectTable kEffectFlange = {
    "Tidemar Flange", FourCC("tdfl"), Pack::Mirelle, false, "CFlange", false,
    Rows(kFlangeChain), Rows(kFlangeLinks), Rows(kFlangeKnobs), Rows(kFlangePresets),
};

// Phaser (tdph).
static const ChainEntry kPhaserChain[] = {
    {FilterKind::SteroidFilter, 0, 11, {0.606f, 0.504f, 0.511f, 0.5f, 0.0f, 0.0637f, 0.664f, 0.149f, 0.672f, 0.0f, 0.328f}},
    {FilterKind::Compander, 0, 9, {0.5f, 0.956f, 0.942f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.445f}},
};
// 21 rows for the SteroidFilter's 11 parameters and the Compander's 10. The Compander entry gives
// only 9 initial values, so its tenth parameter keeps the filter's default and row 20 is AsAdded,
// which the builder skips. Rate, Range and Stereo Lag start at Jet's values, e.g. 0.112 * 0.569 ≈
// 0.0637; Intensity's four links start at their min values.
static const LinkRow kPhaserLinks[] = {
    FixedLink(0, 0, 0.606f),             // 0: Filter
    FixedLink(0, 1, 0.504f),             // 1: Frequency
    KnobLink(0, 2, 2, 0.511f, 0.365f),   // 2: Q
    FixedLink(0, 3, 0.5f),               // 3: Gain
    FixedLink(0, 4, 0.0f),               // 4: LFO
    KnobLink(0, 5, 0, 0.0f, 0.569f),     // 5: Rate
    KnobLink(0, 6, 1, 0.0f, 1.0f),       // 6: Magnitude
    KnobLink(0, 7, 3, 0.0f, 1.0f),       // 7: Phase
    FixedLink(0, 8, 0.672f),             // 8: Stages
    KnobLink(0, 9, 2, 0.0f, 1.0f),       // 9: Feedback
    KnobLink(0, 10, 2, 0.328f, 0.504f),  // 10: Mix
    FixedLink(1, 0, 0.5f),               // 11: Pre Gain
    FixedLink(1, 1, 0.956f),             // 12: Compress
    FixedLink(1, 2, 0.942f),             // 13: Threshold
    FixedLink(1, 3, 0.0f),               // 14: Expand
    FixedLink(1, 4, 0.4f),               // 15: Threshold
    FixedLink(1, 5, 0.02f),              // 16: Attack
    FixedLink(1, 6, 0.04f),              // 17: Release
    FixedLink(1, 7, 0.5f),               // 18: Smoothing
    KnobLink(1, 8, 2, 0.445f, 0.372f),   // 19: Post Gain
    AsAddedLink(1, 9, 0.0f),             // 20: Delay
};
// Stereo Lag drives the Phase parameter, link 7; Intensity spans both filters.
static const KnobRow kPhaserKnobs[] = {
    {"Rate", "Hz", 0, 1, {5}},
    {"Range", "", kDisplayPercent, 1, {6}},
    {"Intensity", "", kDisplayPercent, 4, {2, 9, 10, 19}},
    {"Stereo Lag", "", kDisplayPercent, 1, {7}},
};
// Values in knob order Rate, Range, Intensity, Stereo Lag.
static const PresetRow kPhaserPresets[] = {
    {"Jet", 4, {0.112f, 0.664f, 0.985f, 0.149f}},
    {"Stereo Phasing", 4, {0.343f, 0.933f, 0.381f, 1.0f}},
    {"Queasy", 4, {1.0f, 0.784f, 0.418f, 0.336f}},
    {"Subtle", 4, {0.53f, 0.157f, 0.291f, 0.522f}},
};
// CPhaser leaves mono-to-stereo clear.
const EffectTable kEffectPhaser = {
    "Tidemar Phaser", FourCC("tdph"), Pack::Mirelle, false, "CPhaser", false,
    Rows(kPhaserChain), Rows(kPhaserLinks), Rows(kPhaserKnobs), Rows(kPhaserPresets),
};

// Reverb (tdrv).
static const ChainEntry kReverbChain[] = {
    {FilterKind::Echo, 0, 5, {0.2179f, 0.2882f, 0.372f, 0.35f, 0.2836f}},
    {FilterKind::Reverb, 0, 6, {0.0f, 0.963f, 0.5f, 1.0f, 0.642f, 0.8222f}},
};
// Five Echo rows, then six Reverb rows. Room Size moves both echo delays and the reverb's room
// size; Strength raises the echo mix and wet level while Dry level falls from 1.0 to 0.723, so
// Cavern (1, 1) gives Delay A 0.226, Delay B 0.299, Mix 0.401, Wet 1.0 and Dry 0.723.
static const LinkRow kReverbLinks[] = {
    KnobLink(0, 0, 0, 0.007f, 0.226f),  // 0: Delay A
    KnobLink(0, 1, 0, 0.007f, 0.299f),  // 1: Delay B
    FixedLink(0, 2, 0.372f),            // 2: Feedback
    FixedLink(0, 3, 0.35f),             // 3: Damping
    KnobLink(0, 4, 1, 0.073f, 0.401f),  // 4: Mix
    FixedLink(1, 0, 0.0f),              // 5: Mode
    KnobLink(1, 1, 0, 0.0f, 1.0f),      // 6: Room size
    FixedLink(1, 2, 0.5f),              // 7: Damping
    FixedLink(1, 3, 1.0f),              // 8: Width
    KnobLink(1, 4, 1, 0.0f, 1.0f),      // 9: Wet level
    KnobLink(1, 5, 1, 1.0f, 0.723f),    // 10: Dry level
};
// Two percent knobs of three links each.
static const KnobRow kReverbKnobs[] = {
    {"Room Size", "", kDisplayPercent, 3, {0, 1, 6}},
    {"Strength", "", kDisplayPercent, 3, {4, 9, 10}},
};
// Values in knob order Room Size, Strength.
static const PresetRow kReverbPresets[] = {
    {"Subtle Ambience", 2, {0.366f, 0.418f}},
    {"Cavern", 2, {1.0f, 1.0f}},
    {"Large Room", 2, {0.59f, 0.799f}},
};
// CTDReverb sets mono-to-stereo.
const EffectTable kEffectReverb = {
    "Tidemar Reverb", FourCC("tdrv"), Pack::Mirelle, false, "CTDReverb", true,
    Rows(kReverbChain), Rows(kReverbLinks), Rows(kReverbKnobs), Rows(kReverbPresets),
};

// Slap Back (tdsl).
static const ChainEntry kSlapBackChain[] = {
    {FilterKind::Fade, 0, 1, {0.7906f}},
    {FilterKind::BiQuad, 1, 4, {0.898f, 0.708f, 0.496f, 0.571f}},
    {FilterKind::DelayFilter, 1, 3, {0.485f, 0.485f, 1.0f}},
    {FilterKind::DelayFilter, 1, 3, {0.485f, 0.485f, 0.4138f}},
    {FilterKind::Gain, 1, 1, {0.6945f}},
    {FilterKind::Reverb, 0, 6, {0.0f, 0.474f, 0.5f, 1.0f, 0.759f, 0.95f}},
};
static const LinkRow kSlapBackLinks[] = {
    KnobLink(0, 0, 1, 1.0f, 0.745f),    // 0: Fade
    FixedLink(1, 0, 0.898f),            // 1: Filter
    FixedLink(1, 1, 0.708f),            // 2: Frequency
    FixedLink(1, 2, 0.496f),            // 3: Q
    KnobLink(1, 3, 2, 0.25f, 0.75f),    // 4: Gain
    KnobLink(2, 0, 0, 0.0f, 1.0f),      // 5: Delay Left
    KnobLink(2, 1, 0, 0.0f, 1.0f),      // 6: Delay Right
    FixedLink(2, 2, 1.0f),              // 7: Mix
    KnobLink(3, 0, 0, 0.0f, 1.0f),      // 8: Delay Left
    KnobLink(3, 1, 0, 0.0f, 1.0f),      // 9: Delay Right
    KnobLink(3, 2, 1, 0.0f, 0.504f),    // 10: Mix
    KnobLink(4, 0, 1, 0.197f, 0.803f),  // 11: Gain
    FixedLink(5, 0, 0.0f),              // 12: Mode
    FixedLink(5, 1, 0.474f),            // 13: Room size
    FixedLink(5, 2, 0.5f),              // 14: Damping
    FixedLink(5, 3, 1.0f),              // 15: Width
    FixedLink(5, 4, 0.759f),            // 16: Wet level
    FixedLink(5, 5, 0.95f),             // 17: Dry level
};
// Echo Strength's display 2 shows the text of its third link, link 11, the Gain; Brightness shows
// link 4, the BiQuad's Gain, which runs from 0.25 to 0.75.
static const KnobRow kSlapBackKnobs[] = {
    {"Delay", "ms", 0, 4, {5, 6, 8, 9}},
    {"Echo Strength", "dB", 2, 3, {0, 10, 11}},
    {"Brightness", "dB", 0, 1, {4}},
};
static const PresetRow kSlapBackPresets[] = {
    {"Bright Slap", 3, {0.485f, 0.821f, 0.642f}},
    {"Ambience", 3, {0.164f, 0.537f, 0.537f}},
    {"Soft Echoes", 3, {0.731f, 0.537f, 0.239f}},
};
// CSlap sets mono-to-stereo.
const EffectTable kEffectSlapBack = {
    "Tidemar Slap Back", FourCC("tdsl"), Pack::Mirelle, false, "CSlap", true,
    Rows(kSlapBackChain), Rows(kSlapBackLinks), Rows(kSlapBackKnobs), Rows(kSlapBackPresets),
};
// clang-format on
