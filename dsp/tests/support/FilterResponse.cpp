/*
 * Evaluates the analogue prototypes of the cookbook sections at a prewarped frequency, and
 * measures real filters by driving them with sines in 512-frame blocks. MeasureGain fits the
 * output with least squares. TrackAmplitude follows the amplitude frame by frame with a sliding
 * one-period correlation, and FallsBelow finds where that track crosses a level. Noise and
 * FrequencyParam build the inputs and parameter values that the tests feed in.
 */
#include "FilterResponse.h"

#include <cmath>

namespace iirtest {
namespace {
constexpr double kPi = 3.14159265358979323846;
// Frames per Process call; the last block of a run is shorter.
constexpr int kBlock = 512;
}  // namespace

std::complex<double> CookbookResponse(int type, double f0, double q, double gainDb, double fs,
                                      double f) {
    // A is the square root of the linear gain: 6 dB gives A of about 1.41, and A squared of about
    // 2.
    const double A = std::pow(10.0, gainDb / 40.0);
    // Scaled so that s = j exactly at f = f0, where both tangents are equal.
    const std::complex<double> s(0.0, std::tan(kPi * f / fs) / std::tan(kPi * f0 / fs));
    const std::complex<double> s2 = s * s;
    const std::complex<double> den = s2 + s / q + 1.0;
    const double r = std::sqrt(A) / q;
    // Type 2 gives exactly 1 at s = j, because (j / q) / (-1 + j / q + 1) = 1. Every type outside
    // 0..6 falls through to the high shelf.
    switch (type) {
        case 0:
            return 1.0 / den;
        case 1:
            return s2 / den;
        case 2:
            return (s / q) / den;
        case 3:
            return (s2 + 1.0) / den;
        case 4:
            return (s2 - s / q + 1.0) / den;
        case 5:
            return (s2 + s * (A / q) + 1.0) / (s2 + s / (A * q) + 1.0);
        case 6:
            return A * (s2 + r * s + A) / (A * s2 + r * s + 1.0);
        default:
            return A * (A * s2 + r * s + 1.0) / (s2 + r * s + A);
    }
}

std::complex<double> PeakingBandwidthResponse(double f0, double octaves, double gainDb, double fs,
                                              double f) {
    const double w0 = 2.0 * kPi * f0 / fs;
    // This converts a bandwidth in octaves to Q. For 1 octave at small w0, sin(w0) is about w0, so
    // q = 1 / (2 sinh(0.3466)), about 1.414.
    const double q = 1.0 / (2.0 * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / std::sin(w0)));
    return CookbookResponse(5, f0, q, gainDb, fs, f);
}

void Run(CFilter& filter, const float* in0, const float* in1, float* out0, float* out1,
         int frames) {
    for (int start = 0; start < frames; start += kBlock) {
        // For 1100 frames, the blocks are 512, 512 and 76.
        const int n = frames - start < kBlock ? frames - start : kBlock;
        // Process takes non-const pointers. A null channel stays null instead of being offset.
        float* in[2] = {in0 ? const_cast<float*>(in0) + start : nullptr,
                        in1 ? const_cast<float*>(in1) + start : nullptr};
        float* out[2] = {out0 ? out0 + start : nullptr, out1 ? out1 + start : nullptr};
        filter.Process(in, out, n, false);
    }
}

double MeasureGain(CFilter& filter, double hz, int settle, int measure, int channel) {
    // Wraps the filter as a BlockProcessor and uses the filter's own sample rate.
    return MeasureGain([&](float** inputs, float** outputs,
                           int frames) { filter.Process(inputs, outputs, frames, false); },
                       filter.GetSampleRate(), hz, settle, measure, channel);
}

double MeasureGain(const BlockProcessor& process, double fs, double hz, int settle, int measure,
                   int channel) {
    const int frames = settle + measure;
    // sin and cos of w i by rotation (a hundredth of the cost of the library's, and within 1e-10
    // over a few million frames).
    const double w = 2.0 * kPi * hz / fs;
    const std::complex<double> step(std::cos(w), std::sin(w));
    std::vector<std::complex<double>> phasor(frames);
    std::complex<double> p(1.0, 0.0);
    for (int i = 0; i < frames; ++i) {
        // Every 4096 frames the rotation is reset to an exact polar value, so rounding from
        // repeated multiplication does not build up.
        if (i % 4096 == 0) p = std::polar(1.0, w * i);  // no drift
        phasor[i] = p;
        p *= step;
    }
    std::vector<float> x(frames), y0(frames), y1(frames);
    for (int i = 0; i < frames; ++i) x[i] = static_cast<float>(0.5 * phasor[i].imag());
    for (int start = 0; start < frames; start += kBlock) {
        const int n = frames - start < kBlock ? frames - start : kBlock;
        // Both inputs read the same buffer x.
        float* in[2] = {x.data() + start, x.data() + start};
        float* out[2] = {y0.data() + start, y1.data() + start};
        process(in, out, n);
    }
    // Any channel other than 0 selects the second output.
    const std::vector<float>& y = channel == 0 ? y0 : y1;

    // Least squares: y ~ a sin + b cos over the measured frames.
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    // The first settle frames are skipped, so the filter's transient is left out of the fit.
    for (int i = settle; i < frames; ++i) {
        const double s = phasor[i].imag(), c = phasor[i].real();
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += y[i] * s;
        yc += y[i] * c;
    }
    // This solves the 2x2 normal equations by Cramer's rule. measure must be positive, or all sums
    // and det are 0.
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det;
    const double b = (yc * ss - ys * sc) / det;
    // The fitted amplitude is divided by the input's 0.5: an output amplitude of 0.25 returns 0.5.
    return std::hypot(a, b) / 0.5;
}

void TrackAmplitude(CFilter& filter, double hz, int frames, std::vector<double>& left,
                    std::vector<double>& right) {
    // The period is rounded to whole samples (48000 / 2000 = 24), so the tone is exactly periodic
    // at fs / period, which can differ from hz.
    const int period = static_cast<int>(std::lround(filter.GetSampleRate() / hz));
    const double w = 2.0 * kPi / period;
    std::vector<float> x(frames), y[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    for (int i = 0; i < frames; ++i) x[i] = static_cast<float>(0.5 * std::sin(w * i));
    Run(filter, x.data(), x.data(), y[0].data(), y[1].data(), frames);
    std::vector<double> sn(period), cs(period);
    for (int k = 0; k < period; ++k) {
        sn[k] = std::sin(w * k);
        cs[k] = std::cos(w * k);
    }
    std::vector<double>* tracks[2] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
        std::vector<double>& t = *tracks[c];
        t.assign(frames, 0.0);
        // Frames before the first whole period stay 0. Each later frame correlates the last period
        // samples with the table, a single DFT bin, at a cost of frames times period.
        for (int i = period; i < frames; ++i) {
            double re = 0.0, im = 0.0;
            for (int k = i - period + 1; k <= i; ++k) {
                re += y[c][k] * sn[k % period];
                im += y[c][k] * cs[k % period];
            }
            // 2 / period turns the correlation into an amplitude, and / 0.5 makes it relative to
            // the input.
            t[i] = 2.0 * std::hypot(re, im) / period / 0.5;
        }
    }
}

double FallsBelow(const std::vector<double>& track, double level, int start) {
    // Starts at 1 or later, so that i - 1 is valid. A track already below level must rise to level
    // again before a crossing counts.
    for (size_t i = start > 0 ? start : 1; i < track.size(); ++i) {
        if (track[i - 1] >= level && track[i] < level) {
            // For neighbours 0.6 and 0.4 at level 0.5, the result is (i - 1) + 0.5.
            return (i - 1) + (track[i - 1] - level) / (track[i - 1] - track[i]);
        }
    }
    return -1.0;
}

std::vector<float> Noise(int frames, float amplitude, uint32_t seed) {
    std::vector<float> v(frames);
    uint32_t state = seed;
    for (float& s : v) {
        // Linear congruential step; unsigned wraparound makes it modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 up to just under 2, so the sample lies in
        // -amplitude up to just under +amplitude.
        s = amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return v;
}

double FrequencyParam(double hz, double top) {
    // hz = 10 gives 0, and hz = 10 * top gives 1.
    return (std::log10(hz) - 1.0) / std::log10(top);
}

}  // namespace iirtest
