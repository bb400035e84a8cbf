/*
 * Keeps every plate colour set in one static array, indexed by colour number plus 2, and fills its
 * first two rows once from a back colour. GetPlateColourSet hands out pointers into that array. So
 * sets -2 and -1 read as black until ComputeBackgroundPlateColours runs, and pointers got earlier
 * see the new colours afterwards.
 */
#include "PlateColours.h"

namespace {

constexpr int kSetCount = kLastPlateColourNumber - kFirstPlateColourNumber + 1;

RGBColor Grey(uint16_t level) {
    return RGBColor{level, level, level};
}

// Sets -2 and -1 (computed), then 0 grey, 1 light grey, 2 red, 3 green, 4 pale grey, 5 blue,
// 6 amber.
// clang-format off
RGBColor gSets[kSetCount][kPlateColoursPerSet] = {
    {Grey(0), Grey(0), Grey(0), Grey(0), Grey(0), Grey(0)},
    {Grey(0), Grey(0), Grey(0), Grey(0), Grey(0), Grey(0)},
    {Grey(0xDDDD), Grey(0xBBBB), Grey(0xAAAA), Grey(0x8888), Grey(0x5555), Grey(0x2222)},
    {Grey(0xFFFF), Grey(0xFFFF), Grey(0xEEEE), Grey(0xCCCC), Grey(0x8888), Grey(0x3333)},
    {{0xFFFF, 0xCCCC, 0xCCCC}, {0xFFFF, 0x9999, 0x9999}, {0xFFFF, 0x9999, 0x9999},
     {0xFFFF, 0x6666, 0x6666}, {0xFFFF, 0x3333, 0x3333}, {0x6666, 0x0000, 0x0000}},
    {{0xCCCC, 0xFFFF, 0xCCCC}, {0xCCCC, 0xFFFF, 0x9999}, {0x9999, 0xCCCC, 0x9999},
     {0x6666, 0x9999, 0x6666}, {0x3333, 0x6666, 0x3333}, {0x0000, 0x3333, 0x0000}},
    {Grey(0xEEEE), Grey(0xEEEE), Grey(0xDDDD), Grey(0xBBBB), Grey(0x7777), Grey(0x3333)},
    {{0xFFFF, 0xFFFF, 0xFFFF}, {0xCCCC, 0xFFFF, 0xFFFF}, {0x9999, 0xCCCC, 0xFFFF},
     {0x6666, 0x9999, 0xCCCC}, {0x3333, 0x6666, 0x9999}, {0x0000, 0x3333, 0x6666}},
    {{0xFFFF, 0xFFFF, 0xCCCC}, {0xFFFF, 0xFFFF, 0x9999}, {0xCCCC, 0xCCCC, 0x6666},
     {0x9999, 0x9999, 0x3333}, {0x6666, 0x6666, 0x0000}, {0x3333, 0x3333, 0x0000}},
};
// clang-format on

bool gComputed = false;

uint16_t Shade(uint16_t component, int factor) {
    // Takes about one eleventh of the component, rounded, times the factor, clamped to 0 through
    // 65535. Example: 0xFFFF gives a base of 5958. Factor 11 gives 65538, clamped to 65535, and
    // factor 8 gives 47664.
    int32_t base = int32_t(double(component) / 11.0 + 0.5);
    int32_t shade = base * factor;
    return uint16_t(shade < 0 ? 0 : (shade > 65535 ? 65535 : shade));
}

}  // namespace

const RGBColor* GetPlateColourSet(int16_t colourNumber) {
    // An out-of-range number falls back to set 0, which keeps the index inside the array; for
    // example, 7 reads gSets[2].
    if (colourNumber < kFirstPlateColourNumber || colourNumber > kLastPlateColourNumber)
        colourNumber = 0;
    return gSets[colourNumber - kFirstPlateColourNumber];
}

void MakeBackgroundShades(const RGBColor& back, RGBColor shades[12]) {
    // Factors above 11 lighten past the back colour and lower ones darken it, so the shades run
    // lightest first; the last two factors give black.
    static const int kFactors[12] = {14, 12, 11, 10, 8, 7, 5, 4, 2, 1, 0, 0};
    for (int k = 0; k < 12; ++k)
        shades[k] = RGBColor{Shade(back.red, kFactors[k]), Shade(back.green, kFactors[k]),
                             Shade(back.blue, kFactors[k])};
}

void ComputeBackgroundPlateColours(const RGBColor& back) {
    // The flag is set before computing, so later calls return at once, even when given a different
    // back colour.
    if (gComputed) return;
    gComputed = true;
    RGBColor shades[12];
    MakeBackgroundShades(back, shades);
    for (int k = 0; k < kPlateColoursPerSet; ++k) {
        gSets[0][k] = shades[k];
        gSets[1][k] = shades[k + kPlateColoursPerSet];
    }
}

bool BackgroundPlateColoursComputed() {
    return gComputed;
}
