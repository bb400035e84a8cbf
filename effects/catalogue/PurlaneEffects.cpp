// The Purlane effects: one table per effect, in catalogue order.
#include "Catalogue.h"

// The tables keep one row per line, laid out by hand.
// clang-format off

// Audio Polish (tdpl).
static const ChainEntry kAudioPolishChain[] = {
    {FilterKind::NoiseReduction, 0, 1, {0.297f}},
    {FilterKind::Compander, 0, 10, {0.4676f, 0.942f, 0.971f, 0.1409f, 0.664f, 0.02f, 0.04f, 0.5f, 0.582f, 0.0f}},
    {FilterKind::BiQuad, 0, 4, {0.949f, 0.7168f, 0.5f, 0.7719f}},
    {FilterKind::Compander, 0, 10, {0.5f, 0.4797f, 0.829f, 0.0f, 0.4f, 0.02f, 0.04f, 0.5f, 0.5f, 0.0f}},
    {FilterKind::Reverb, 0, 6, {0.0f, 0.3064f, 0.7903f, 0.6634f, 0.515f, 0.8156f}},
};
// Each link names a chain entry and one of that entry's parameters. Every parameter of the five
// entries (1 + 10 + 4 + 10 + 6 = 31) has exactly one link, and the trailing numbers are the link
// indices that kAudioPolishKnobs refers to. Each FixedLink repeats the chain row's default, e.g.
// FixedLink(1, 1, 0.942f) and entry 1's second default. Inserting or removing a row shifts every
// later index, so the knob lists must change with it.
static const LinkRow kAudioPolishLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 0.569f),    // 0: Noise Reduction
    KnobLink(1, 0, 0, 0.5f, 0.438f),    // 1: Pre Gain
    FixedLink(1, 1, 0.942f),            // 2: Compress
    FixedLink(1, 2, 0.971f),            // 3: Threshold
    KnobLink(1, 3, 0, 0.0f, 0.27f),     // 4: Expand
    FixedLink(1, 4, 0.664f),            // 5: Threshold
    FixedLink(1, 5, 0.02f),             // 6: Attack
    FixedLink(1, 6, 0.04f),             // 7: Release
    FixedLink(1, 7, 0.5f),              // 8: Smoothing
    KnobLink(1, 8, 0, 0.5f, 0.657f),    // 9: Post Gain
    FixedLink(1, 9, 0.0f),              // 10: Delay
    FixedLink(2, 0, 0.949f),            // 11: Filter
    KnobLink(2, 1, 2, 0.825f, 0.708f),  // 12: Frequency
    FixedLink(2, 2, 0.5f),              // 13: Q
    KnobLink(2, 3, 2, 0.425f, 0.8f),    // 14: Gain
    FixedLink(3, 0, 0.5f),              // 15: Pre Gain
    KnobLink(3, 1, 1, 0.0f, 0.905f),    // 16: Compress
    KnobLink(3, 2, 1, 0.891f, 0.774f),  // 17: Threshold
    FixedLink(3, 3, 0.0f),              // 18: Expand
    FixedLink(3, 4, 0.4f),              // 19: Threshold
    FixedLink(3, 5, 0.02f),             // 20: Attack
    FixedLink(3, 6, 0.04f),             // 21: Release
    FixedLink(3, 7, 0.5f),              // 22: Smoothing
    FixedLink(3, 8, 0.5f),              // 23: Post Gain
    FixedLink(3, 9, 0.0f),              // 24: Delay
    FixedLink(4, 0, 0.0f),              // 25: Mode
    KnobLink(4, 1, 3, 0.19f, 0.416f),   // 26: Room size
    KnobLink(4, 2, 3, 0.591f, 0.978f),  // 27: Damping
    KnobLink(4, 3, 3, 0.306f, 1.0f),    // 28: Width
    KnobLink(4, 4, 3, 0.0f, 1.0f),      // 29: Wet level
    KnobLink(4, 5, 3, 1.0f, 0.642f),    // 30: Dry level
};
// A knob's list holds exactly the links whose third argument is that knob's position. Noise
// Reduction (knob 0) lists links 0, 1, 4 and 9, which reach into both entry 0 and entry 1, so one
// knob moves two filters at once.
static const KnobRow kAudioPolishKnobs[] = {
    {"Noise Reduction", "", kDisplayPercent, 4, {0, 1, 4, 9}},
    {"Compression", "", 0, 2, {16, 17}},
    {"Brightness", "", kDisplayPercent, 2, {12, 14}},
    {"Ambience", "", kDisplayPercent, 5, {26, 27, 28, 29, 30}},
};
// Each preset gives one value per knob, in kAudioPolishKnobs order. The chain defaults agree with
// Brighten when each KnobLink's last two numbers are read as its values at knob 0 and knob 1, with
// a straight line between. Noise Reduction 0.522 gives 0.522 × 0.569 ≈ 0.297. Brightness 0.925 on
// link 12 gives 0.825 + 0.925 × (0.708 − 0.825) ≈ 0.7168.
static const PresetRow kAudioPolishPresets[] = {
    {"Remove Noise", 4, {0.896f, 0.642f, 0.5f, 0.112f}},
    {"Add Ambience", 4, {0.179f, 0.634f, 0.313f, 0.91f}},
    {"Flatten", 4, {0.366f, 0.963f, 0.104f, 0.396f}},
    {"Overall Improvement", 4, {0.478f, 0.47f, 0.455f, 0.463f}},
    {"Brighten", 4, {0.522f, 0.53f, 0.925f, 0.515f}},
};
// The class name after the two flags matches the CPolish constructor, which builds from this
// table.
const EffectTable kEffectAudioPolish = {
    "Tidemar Audio Polish", FourCC("tdpl"), Pack::Purlane, false, "CPolish", true,
    Rows(kAudioPolishChain), Rows(kAudioPolishLinks), Rows(kAudioPolishKnobs), Rows(kAudioPolishPresets),
};

// Auto Mute (tdgt).
static const ChainEntry kAutoMuteChain[] = {
    {FilterKind::NoiseGate, 0, 3, {0.74f, 0.0099f, 0.0462f}},
};
// Threshold's pair spans the full 0 to 1, while attack and release get narrow spans; both of those
// follow the one Decay knob.
static const LinkRow kAutoMuteLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),      // 0: Threshold
    KnobLink(0, 1, 1, 0.005f, 0.03f),   // 1: Attack
    KnobLink(0, 2, 1, 0.015f, 0.175f),  // 2: Release
};
static const KnobRow kAutoMuteKnobs[] = {
    {"Min Level", "dB", 0, 1, {0}},
    {"Decay", "ms", 1, 2, {1, 2}},
};
// Conversation gives the chain defaults under the straight-line reading of each pair. Min Level
// 0.74 passes through unchanged. Decay 0.195 gives 0.005 + 0.195 × 0.025 ≈ 0.0099 and 0.015 +
// 0.195 × 0.16 ≈ 0.0462.
static const PresetRow kAutoMutePresets[] = {
    {"Conversation", 2, {0.74f, 0.195f}},
    {"Minimal", 2, {0.665f, 0.39f}},
    {"Extreme", 2, {0.91f, 0.35f}},
};
const EffectTable kEffectAutoMute = {
    "Tidemar Auto Mute", FourCC("tdgt"), Pack::Purlane, false, "CGate", false,
    Rows(kAutoMuteChain), Rows(kAutoMuteLinks), Rows(kAutoMuteKnobs), Rows(kAutoMutePresets),
};

// Cleaner (tdcL).
// No link sets entry 1's parameter 9 Delay, which keeps the compander's default 0.
static const ChainEntry kCleanerChain[] = {
    {FilterKind::NoiseReduction, 0, 1, {0.2885f}},
    {FilterKind::Compander, 0, 9, {0.4686f, 0.942f, 0.971f, 0.1369f, 0.664f, 0.02f, 0.04f, 0.5f, 0.6055f}},
    {FilterKind::ToneRemove, 0, 4, {0.2378f, 0.0901f, 0.3392f, 0.3221f}},
};
// Links 0 to 9 match the Audio Polish noise-reduction and compander links, except that Post Gain's
// second number is 0.708 rather than 0.657. Link 14 targets the same parameter as link 13, with
// the chain's own default 0.3221, and no knob lists it.
static const LinkRow kCleanerLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 0.569f),      // 0: Noise Reduction
    KnobLink(1, 0, 0, 0.5f, 0.438f),      // 1: Pre Gain
    FixedLink(1, 1, 0.942f),              // 2: Compress
    FixedLink(1, 2, 0.971f),              // 3: Threshold
    KnobLink(1, 3, 0, 0.0f, 0.27f),       // 4: Expand
    FixedLink(1, 4, 0.664f),              // 5: Threshold
    FixedLink(1, 5, 0.02f),               // 6: Attack
    FixedLink(1, 6, 0.04f),               // 7: Release
    FixedLink(1, 7, 0.5f),                // 8: Smoothing
    KnobLink(1, 8, 0, 0.5f, 0.708f),      // 9: Post Gain
    KnobLink(2, 0, 1, 0.1932f, 0.2589f),  // 10: Frequency
    KnobLink(2, 1, 2, 0.102f, 0.073f),    // 11: Width
    KnobLink(2, 2, 2, 0.575f, 0.0f),      // 12: Cut
    KnobLink(2, 3, 3, 0.0f, 0.708f),      // 13: Harmonics
    AsAddedLink(2, 3, 0.3221f),           // 14: Harmonics
};
// Hum Cut drives Width and Cut together. Both pairs fall: 0.102 to 0.073 and 0.575 to 0.
static const KnobRow kCleanerKnobs[] = {
    {"Noise Reduction", "", kDisplayPercent, 4, {0, 1, 4, 9}},
    {"Hum Frequency", "Hz", 0, 1, {10}},
    {"Hum Cut", "dB", 1, 2, {11, 12}},
    {"Hum Harmonics", "", kDisplayPercent, 1, {13}},
};
static const PresetRow kCleanerPresets[] = {
    {"Remove Noise", 4, {1.0f, 0.0f, 0.0f, 0.0f}},
    {"Remove 60 Hz Hum", 4, {0.0f, 0.56f, 0.5f, 0.134f}},
    {"Remove 50 Hz Hum", 4, {0.0f, 0.209f, 0.679f, 0.127f}},
    {"Hum & Noise Begone!", 4, {0.507f, 0.567f, 0.41f, 0.455f}},
};
const EffectTable kEffectCleaner = {
    "Tidemar Cleaner", FourCC("tdcL"), Pack::Purlane, false, "CCleaner", false,
    Rows(kCleanerChain), Rows(kCleanerLinks), Rows(kCleanerKnobs), Rows(kCleanerPresets),
};

// Hum Remover (tdhr).
static const ChainEntry kHumRemoverChain[] = {
    {FilterKind::ToneRemove, 0, 4, {0.2301f, 0.2271f, 0.0745f, 0.6058f}},
};
// Strength drives Width up (0.022 to 0.263) while it drives Cut down (0.5 to 0), so the two
// parameters move in opposite directions as the knob turns.
static const LinkRow kHumRemoverLinks[] = {
    KnobLink(0, 0, 0, 0.1781f, 0.2589f),  // 0: Frequency
    KnobLink(0, 1, 1, 0.022f, 0.263f),    // 1: Width
    KnobLink(0, 2, 1, 0.5f, 0.0f),        // 2: Cut
    KnobLink(0, 3, 2, 0.0f, 0.796f),      // 3: Harmonics
};
static const KnobRow kHumRemoverKnobs[] = {
    {"Frequency", "Hz", 0, 1, {0}},
    {"Strength", "dB", 1, 2, {1, 2}},
    {"Hum Distortion", "", kDisplayPercent, 1, {3}},
};
// Remove 60 Hz gives the chain defaults, e.g. Frequency 0.1781 + 0.6438 × (0.2589 − 0.1781) ≈
// 0.2301 and Strength 0.5 − 0.851 × 0.5 ≈ 0.0745 for Cut.
static const PresetRow kHumRemoverPresets[] = {
    {"Remove 60 Hz", 3, {0.6438f, 0.851f, 0.761f}},
    {"Remove 50 Hz", 3, {0.3536f, 0.873f, 0.769f}},
};
const EffectTable kEffectHumRemover = {
    "Tidemar Hum Remover", FourCC("tdhr"), Pack::Purlane, false, "CHumRemover", false,
    Rows(kHumRemoverChain), Rows(kHumRemoverLinks), Rows(kHumRemoverKnobs), Rows(kHumRemoverPresets),
};

// Noise Fader (tddn).
static const ChainEntry kNoiseFaderChain[] = {
    {FilterKind::Compander, 0, 9, {0.52f, 0.0f, 1.0f, 0.335f, 0.8032f, 0.03f, 0.235f, 0.635f, 0.505f}},
};
// Only Expand and its Threshold follow knobs; the other links hold the chain defaults. Link 9
// targets parameter 9, which lies past the nine defaults the chain row gives, with value 0.
static const LinkRow kNoiseFaderLinks[] = {
    FixedLink(0, 0, 0.52f),          // 0: Pre Gain
    FixedLink(0, 1, 0.0f),           // 1: Compress
    FixedLink(0, 2, 1.0f),           // 2: Threshold
    KnobLink(0, 3, 1, 0.0f, 1.0f),   // 3: Expand
    KnobLink(0, 4, 0, 0.52f, 1.0f),  // 4: Threshold
    FixedLink(0, 5, 0.03f),          // 5: Attack
    FixedLink(0, 6, 0.235f),         // 6: Release
    FixedLink(0, 7, 0.635f),         // 7: Smoothing
    FixedLink(0, 8, 0.505f),         // 8: Post Gain
    AsAddedLink(0, 9, 0.0f),         // 9: Delay
};
// Threshold comes first among the knobs although its link (4) comes after Fade's (3), so presets
// list Threshold first.
static const KnobRow kNoiseFaderKnobs[] = {
    {"Threshold", "dB", 0, 1, {4}},
    {"Fade", "", kDisplayPercent, 1, {3}},
};
// Moderate gives the chain defaults: Threshold 0.59 maps to 0.52 + 0.59 × 0.48 ≈ 0.8032, and Fade
// 0.335 passes through unchanged.
static const PresetRow kNoiseFaderPresets[] = {
    {"Moderate", 2, {0.59f, 0.335f}},
    {"Stronger", 2, {0.76f, 0.42f}},
    {"Noise Gate", 2, {0.725f, 1.0f}},
};
const EffectTable kEffectNoiseFader = {
    "Tidemar Noise Fader", FourCC("tddn"), Pack::Purlane, false, "CDynamicNoise", false,
    Rows(kNoiseFaderChain), Rows(kNoiseFaderLinks), Rows(kNoiseFaderKnobs), Rows(kNoiseFaderPresets),
};

// Noise Reducer (tdnr).
static const ChainEntry kNoiseReducerChain[] = {
    {FilterKind::NoiseReduction, 0, 1, {0.418f}},
};
static const LinkRow kNoiseReducerLinks[] = {
    KnobLink(0, 0, 0, 0.0f, 1.0f),  // 0: Noise Reduction
};
static const KnobRow kNoiseReducerKnobs[] = {
    {"Strength", "", kDisplayPercent, 1, {0}},
};
// Moderate repeats the chain default 0.418, since the one link spans the full 0 to 1.
static const PresetRow kNoiseReducerPresets[] = {
    {"Moderate", 1, {0.418f}},
    {"Just a Touch", 1, {0.082f}},
    {"Overboard", 1, {0.94f}},
};
const EffectTable kEffectNoiseReducer = {
    "Tidemar Noise Reducer", FourCC("tdnr"), Pack::Purlane, false, "CFFTNoise", false,
    Rows(kNoiseReducerChain), Rows(kNoiseReducerLinks), Rows(kNoiseReducerKnobs), Rows(kNoiseReducerPresets),
};
// clang-format on
