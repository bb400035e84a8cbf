// One second-order IIR section in direct form I: the coefficient formulas of the Audio EQ
// Cookbook, shared by the biquad filter and the LFO-swept filters.
#pragma once

// Coefficients already divided by a0. The recursion is
// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, summed in that order.
struct BiQuadCoefficients {
    float b0, b1, b2, a1, a2;
};

// Memory of one section on one channel: the last two inputs and the last two outputs.
struct BiQuadState {
    float x1, x2, y1, y2;
};

// Section types. Any other type number computes the high shelf.
enum BiQuadType {
    kBiQuadLowPass = 0,
    kBiQuadHighPass = 1,
    kBiQuadBandPass = 2,  // 0 dB peak gain
    kBiQuadNotch = 3,
    kBiQuadAllPass = 4,
    kBiQuadPeakingEq = 5,
    kBiQuadLowShelf = 6,
    kBiQuadHighShelf = 7,
};

// The cookbook section for a type at a frequency in Hz, a Q and a gain in dB (used by the
// peaking equaliser and the shelves). Computed in double, stored as float.
BiQuadCoefficients CookbookCoefficients(int type, double frequency, double q, double gainDb,
                                        double sampleRate);
