/*
 * Holds one row of help file name, product title and effect-name table per pack, and hands out a
 * row by the pack's integer value. Each name table ends with a null entry, and a name's position
 * in it (from 1) sets its help topic, so reordering a table moves the topics of its effects.
 */
#include "PackData.h"

namespace {

const char* const kMirelleNames[] = {"Tidemar Chorus", "Tidemar Delay",     "Tidemar Distortion",
                                     "Tidemar Echo",   "Tidemar Flange",    "Tidemar Phaser",
                                     "Tidemar Reverb", "Tidemar Slap Back", nullptr};

const char* const kTonvaleNames[] = {"Tidemar Adjust Highs",    "Tidemar Adjust Lows",
                                     "Tidemar Filter Sweep",    "Tidemar Graphic EQ",
                                     "Tidemar Parametric EQ",   "Tidemar Remove Highs",
                                     "Tidemar Remove Lows",     "Tidemar Swirl",
                                     "Tidemar Tone Eliminator", nullptr};

const char* const kPurlaneNames[] = {"Tidemar Audio Polish",
                                     "Tidemar Auto Mute",
                                     "Tidemar Noise Fader",
                                     "Tidemar Cleaner",
                                     "Tidemar Hum Remover",
                                     "Tidemar Noise Reducer",
                                     nullptr};

const char* const kWorkhavenNames[] = {
    "Tidemar Bass Boost",      "Tidemar Compactor",     "Tidemar Crisper",
    "Tidemar Dual Compressor", "Tidemar Dual Expander", "Tidemar Monofier",
    "Tidemar Sharpener",       "Tidemar Expander",      "Tidemar Stereoizer",
    "Tidemar Tone Compressor", "Tidemar Tone Expander", nullptr};

// GetPackData indexes this array by the pack's integer value, so the rows must follow that
// numbering; a value of 4 or more has no row here.
const PackData kPacks[] = {
    {"Tidemar Mirelle.chm", "Tidemar Audio Mirelle for Windows", kMirelleNames},
    {"Tidemar Tonvale.chm", "Tidemar Audio Tonvale for Windows", kTonvaleNames},
    {"Tidemar Purlane.chm", "Tidemar Audio Purlane for Windows", kPurlaneNames},
    {"Tidemar Workhaven.chm", "Tidemar Audio Workhaven for Windows", kWorkhavenNames},
};

}  // namespace

const PackData& GetPackData(Pack pack) {
    return kPacks[static_cast<int>(pack)];
}
