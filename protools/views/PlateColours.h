// The colour sets of the bevelled plates: seven built-in sets of six colours, lightest first, and
// two sets computed once per process from a view's back colour (colour numbers -2 and -1).
#pragma once

#include <cstdint>

#include "ToolboxTypes.h"

constexpr int kPlateColoursPerSet = 6;
constexpr int16_t kFirstPlateColourNumber = -2;
constexpr int16_t kLastPlateColourNumber = 6;

// The set of a colour number; numbers outside -2 ... 6 give the grey set 0.
const RGBColor* GetPlateColourSet(int16_t colourNumber);

// Computes the sets -2 and -1 from the back colour, once per process: later calls do nothing.
void ComputeBackgroundPlateColours(const RGBColor& back);
bool BackgroundPlateColoursComputed();

// The twelve shades made from a back colour: shades 0-5 form set -2, shades 6-11 set -1.
void MakeBackgroundShades(const RGBColor& back, RGBColor shades[12]);
