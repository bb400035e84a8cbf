// Reference responses of cookbook sections and measurement of a filter's gain on a sine, for the
// IIR filter tests.
//
// The references do not use the cookbook's digital coefficient table: the cookbook sections are
// bilinear transforms of analogue prototypes, so H(e^jw) equals the prototype's H(s) at
// s = j tan(w / 2) / tan(w0 / 2), computed here in double.
#pragma once

#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

#include "Filter.h"

namespace iirtest {

// The cookbook section of a type (0 low pass .. 7 high shelf) at centre f0 with Q and gain (dB),
// evaluated at frequency f, all in Hz at sample rate fs.
std::complex<double> CookbookResponse(int type, double f0, double q, double gainDb, double fs,
                                      double f);

// A peaking section whose bandwidth is given in octaves (the tone remover's harmonic sections).
std::complex<double> PeakingBandwidthResponse(double f0, double octaves, double gainDb, double fs,
                                              double f);

// Feeds a sine of frequency hz (amplitude 0.5) to both channels for settle + measure frames, in
// blocks of 512, and returns the amplitude ratio of the channel's output to the input over the
// last measure frames (least-squares fit of a sine and a cosine).
double MeasureGain(CFilter& filter, double hz, int settle, int measure, int channel = 0);

// The same for any processor of blocks of two channels (at most 512 frames) at sample rate fs,
// such as an effect record's processReplacing.
using BlockProcessor = std::function<void(float** inputs, float** outputs, int frames)>;
double MeasureGain(const BlockProcessor& process, double fs, double hz, int settle, int measure,
                   int channel = 0);

// Feeds a sine of frequency hz (a whole number of samples per period) to both channels and
// returns, per channel and frame, the output amplitude over the last period.
void TrackAmplitude(CFilter& filter, double hz, int frames, std::vector<double>& left,
                    std::vector<double>& right);

// The first frame at or after start where the track falls below level, with the fraction of a
// frame found by linear interpolation; -1 when it never does.
double FallsBelow(const std::vector<double>& track, double level, int start);

// Runs the filter over whole signals (both channels may be given; a null pointer is passed as
// such) in blocks of 512 frames, replacing the outputs.
void Run(CFilter& filter, const float* in0, const float* in1, float* out0, float* out1, int frames);

// Deterministic white noise in -amplitude..amplitude.
std::vector<float> Noise(int frames, float amplitude, uint32_t seed = 1);

// Frequency parameter value that gives hz with 10 ^ (1 + v * log10(top)).
double FrequencyParam(double hz, double top);

}  // namespace iirtest
