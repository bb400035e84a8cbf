// Spectral noise reduction: identity, the gain law on packed spectra, the strength-0 response
// worked out from the window formulas (latency 1024 samples), homogeneity of the expansion, block
// handling through the FIFOs, reset, channels, in-place and accumulating use, non-finite input.
#include "NoiseReduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "SampleFifo.h"

namespace {

constexpr int N = 512;   // transform size
constexpr int L = 1024;  // window length
constexpr int kHop = 256;
constexpr double kPi = 3.14159265358979323846;

std::vector<float> Noise(int length, unsigned seed, float amplitude = 0.5f) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    std::vector<float> x(length);
    for (float& v : x) v = uniform(rng);
    return x;
}

// Runs channel 0 of a filter over x in blocks whose sizes cycle through `blocks`; channel 1 null.
std::vector<float> RunFilter(CNoiseReduction& filter, const std::vector<float>& x,
                             const std::vector<int>& blocks = {512}) {
    std::vector<float> in = x;
    std::vector<float> out(x.size(), 0.0f);
    size_t pos = 0;
    for (size_t b = 0; pos < x.size(); ++b) {
        const int frames =
            static_cast<int>(std::min<size_t>(blocks[b % blocks.size()], x.size() - pos));
        float* inputs[2] = {in.data() + pos, nullptr};
        float* outputs[2] = {out.data() + pos, nullptr};
        EXPECT_TRUE(filter.Process(inputs, outputs, frames, false));
        pos += frames;
    }
    return out;
}

std::vector<float> RunFresh(float strength, const std::vector<float>& x,
                            const std::vector<int>& blocks = {512}) {
    CNoiseReduction filter;
    filter.SetParameter(0, strength);
    return RunFilter(filter, x, blocks);
}

// Sample-exact equality, reporting the first difference.
::testing::AssertionResult Identical(const std::vector<float>& actual,
                                     const std::vector<float>& expected) {
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "lengths differ";
    for (size_t i = 0; i < actual.size(); ++i) {
        if (!(actual[i] == expected[i])) {
            return ::testing::AssertionFailure()
                   << "sample " << i << ": " << actual[i] << " instead of " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

double MaxAbs(const std::vector<float>& x) {
    double m = 0.0;
    for (float v : x) m = std::max(m, std::fabs(static_cast<double>(v)));
    return m;
}

TEST(NoiseReduction, IdentityAndParameter) {
    CNoiseReduction f;
    char text[64];
    f.GetName(text);
    EXPECT_STREQ(text, "NoiseReduction");
    EXPECT_EQ(f.GetID(), FourCC("TDnr"));
    EXPECT_EQ(f.GetNumParams(), 1);
    EXPECT_FLOAT_EQ(f.GetParameter(0), 0.5f);
    f.GetParameterName(0, text);
    EXPECT_STREQ(text, "Noise Reduction");
    std::strcpy(text, "x");
    f.GetParameterName(1, text);
    EXPECT_STREQ(text, "x");
    f.GetParameterLabel(0, text);
    EXPECT_STREQ(text, "");
    f.GetParameterDisplay(0, text);
    EXPECT_STREQ(text, "0.50");
    f.SetParameter(0, 0.257f);
    f.GetParameterDisplay(0, text);
    EXPECT_STREQ(text, "0.26");
}

// Gain e * m^(e - 1), e = 1 + 0.8 * strength, m = 512 * |pair|, worked out in double.
TEST(NoiseReduction, SpectralGainFollowsTheMagnitude) {
    struct Case {
        float strength;
        int pair;
        double re, im;
        double gain;
    };
    const Case cases[] = {
        {1.0f, 5, 1.0, 0.0, 1.8},                             // m = 1
        {1.0f, 5, 0.006, -0.008, 1.8 * std::pow(0.01, 0.8)},  // m = 0.01: about 0.045
        {0.5f, 100, -1.2, 1.6, 1.4 * std::pow(2.0, 0.4)},     // m = 2
        {0.0f, 17, 0.3, 0.1, 1.0},                            // strength 0: exactly 1
        {1.0f, 0, 0.6, 0.8, 1.8},                             // DC and Nyquist as one bin, m = 1
        {0.25f, 255, 0.0, 0.05, 1.2 * std::pow(0.05, 0.2)},
    };
    for (const Case& c : cases) {
        std::vector<float> spectrum(N, 0.0f);
        spectrum[2 * c.pair] = static_cast<float>(c.re / N);
        spectrum[2 * c.pair + 1] = static_cast<float>(c.im / N);
        CNoiseReduction::ApplySpectralGain(spectrum.data(), c.strength);
        for (int i = 0; i < N; ++i) {
            const int pair = i / 2;
            const double original = pair == c.pair ? (i % 2 ? c.im : c.re) / N : 0.0;
            ASSERT_NEAR(spectrum[i], original * c.gain, 1e-5 * std::fabs(original) + 1e-12)
                << "strength " << c.strength << " pair " << c.pair << " element " << i;
        }
        if (c.strength == 0.0f) {
            EXPECT_EQ(spectrum[2 * c.pair], static_cast<float>(c.re / N));
        }
    }
}

// At strength 0 every bin has gain 1, so the filter is its windows and FIFOs: frame j windows
// input-FIFO samples 256j .. 256j + 1023 (the FIFO starts with 1024 zeros), folds them onto 512,
// and adds the unfolded frame through the synthesis window at output samples 256j .. 256j + 1023.
// The response to an impulse at sample n0 is therefore, in double from the window formulas,
// sum over j, and over i, r = n0 + 1024 - 256j in 0 .. 1023 with i = r (mod 512), of
// synthesis(i) * analysis(r) at output sample 256j + i.
TEST(NoiseReduction, StrengthZeroResponseIsTheWindowsDelayedBy1024) {
    std::vector<double> analysis(L), synthesis(L);
    double sum = 0.0;
    for (int i = 0; i < L; ++i) {
        const double h = 0.54 - 0.46 * std::cos(2.0 * kPi * i / (L - 1));
        const double b = i - (L - 1) / 2.0;
        analysis[i] = h * N * std::sin(kPi * b / N) / (kPi * b);
        synthesis[i] = h * kHop * std::sin(kPi * b / kHop) / (kPi * b);
        sum += analysis[i];
    }
    for (int i = 0; i < L; ++i) {
        analysis[i] *= 2.0 / sum;
        synthesis[i] *= sum / 2.0;
    }

    for (int n0 : {0, 100, 128, 700}) {
        const int length = n0 + 3 * L;
        std::vector<double> expected(length, 0.0);
        for (int j = 0; kHop * j < length; ++j) {
            const int r = n0 + L - kHop * j;
            if (r < 0 || r >= L) continue;
            for (int i = r % N; i < L; i += N) {
                if (kHop * j + i < length) expected[kHop * j + i] += synthesis[i] * analysis[r];
            }
        }
        std::vector<float> x(length, 0.0f);
        x[n0] = 1.0f;
        const std::vector<float> y = RunFresh(0.0f, x);
        for (int q = 0; q < length; ++q) {
            ASSERT_NEAR(y[q], expected[q], 2e-6) << "impulse at " << n0 << ", sample " << q;
        }
        const auto peak = std::max_element(
            y.begin(), y.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_EQ(peak - y.begin(), n0 + 1024) << "impulse at " << n0;
    }
}

// Every bin's output is e * m^(e - 1) times the bin, so scaling the input by k scales the output
// by k^e, e = 1 + 0.8 * strength.
TEST(NoiseReduction, OutputScalesWithThePowerOfTheStrength) {
    const std::vector<float> x = Noise(6000, 11, 0.25f);
    for (float strength : {0.25f, 0.5f, 1.0f}) {
        const std::vector<float> reference = RunFresh(strength, x);
        const double peak = MaxAbs(reference);
        ASSERT_GT(peak, 0.0);
        for (float k : {2.0f, 0.25f, 3.0f}) {
            std::vector<float> scaled = x;
            for (float& v : scaled) v *= k;
            const std::vector<float> y = RunFresh(strength, scaled);
            const double factor = std::pow(static_cast<double>(k), 1.0 + 0.8 * strength);
            for (size_t i = 0; i < x.size(); ++i) {
                ASSERT_NEAR(y[i], factor * reference[i], 2e-5 * factor * peak)
                    << "strength " << strength << " k " << k << " sample " << i;
            }
        }
    }
}

TEST(NoiseReduction, AnyBlockSizesUpToTheBlockSizeGiveTheSameStream) {
    const std::vector<float> x = Noise(5000, 3);
    const std::vector<float> reference = RunFresh(0.7f, x);
    const std::vector<int> patterns[] = {{100, 512}, {1}, {37, 300, 2, 511}, {256}};
    for (const std::vector<int>& blocks : patterns) {
        EXPECT_TRUE(Identical(RunFresh(0.7f, x, blocks), reference))
            << "block pattern starting " << blocks[0];
    }
    CNoiseReduction larger;
    larger.SetParameter(0, 0.7f);
    larger.SetBlockSize(2048);
    EXPECT_TRUE(Identical(RunFilter(larger, x, {2048, 700}), reference)) << "block size 2048";
}

TEST(NoiseReduction, BlockLongerThanTheBlockSizeIsRefused) {
    CNoiseReduction f;
    std::vector<float> in(513, 0.5f), out(513, 9.0f);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {out.data(), out.data()};
    EXPECT_FALSE(f.Process(inputs, outputs, 513, false));
    EXPECT_FALSE(f.Process(inputs, outputs, -1, false));
    for (float v : out) ASSERT_EQ(v, 9.0f);
    EXPECT_TRUE(f.Process(inputs, outputs, 512, false));
}

TEST(NoiseReduction, ResetRestartsFromSilence) {
    std::vector<float> impulse(3000, 0.0f);
    impulse[10] = 1.0f;
    const std::vector<float> fresh = RunFresh(0.5f, impulse);

    CNoiseReduction f;
    RunFilter(f, Noise(1500, 5));
    EXPECT_TRUE(f.Reset());
    EXPECT_TRUE(Identical(RunFilter(f, impulse), fresh));

    // SetBlockSize also restarts.
    RunFilter(f, Noise(1500, 6));
    f.SetBlockSize(512);
    EXPECT_TRUE(Identical(RunFilter(f, impulse), fresh)) << "after SetBlockSize";
}

// Stereo, in place and accumulating, against two mono runs of fresh filters.
TEST(NoiseReduction, ChannelsAreIndependentInPlaceAndAccumulating) {
    const std::vector<float> left = Noise(3000, 21), right = Noise(3000, 22);
    const std::vector<float> monoLeft = RunFresh(0.6f, left), monoRight = RunFresh(0.6f, right);
    for (bool accumulate : {false, true}) {
        for (bool inPlace : {false, true}) {
            CNoiseReduction f;
            f.SetParameter(0, 0.6f);
            std::vector<float> inL = left, inR = right;
            std::vector<float> outL(left.size(), 0.125f), outR(right.size(), 0.125f);
            float* base[2] = {inPlace ? inL.data() : outL.data(),
                              inPlace ? inR.data() : outR.data()};
            for (size_t pos = 0; pos < left.size(); pos += 500) {
                const int frames = static_cast<int>(std::min<size_t>(500, left.size() - pos));
                float* inputs[2] = {inL.data() + pos, inR.data() + pos};
                float* outputs[2] = {base[0] + pos, base[1] + pos};
                ASSERT_TRUE(f.Process(inputs, outputs, frames, accumulate));
            }
            // Accumulating adds onto what the outputs held: 0.125, or the input itself in place.
            for (size_t i = 0; i < left.size(); ++i) {
                const float heldL = accumulate ? (inPlace ? left[i] : 0.125f) : 0.0f;
                const float heldR = accumulate ? (inPlace ? right[i] : 0.125f) : 0.0f;
                ASSERT_EQ(base[0][i], heldL + monoLeft[i])
                    << "in place " << inPlace << " accumulate " << accumulate << " sample " << i;
                ASSERT_EQ(base[1][i], heldR + monoRight[i])
                    << "in place " << inPlace << " accumulate " << accumulate << " sample " << i;
            }
        }
    }
}

TEST(NoiseReduction, NonFiniteInputReadsAsZero) {
    std::vector<float> x = Noise(4000, 9);
    std::vector<float> zeroed = x;
    for (int i : {5, 700, 701, 2222}) {
        zeroed[i] = 0.0f;
        x[i] = i % 2 ? INFINITY : NAN;
    }
    x[3000] = -INFINITY;
    zeroed[3000] = 0.0f;
    EXPECT_TRUE(Identical(RunFresh(0.5f, x), RunFresh(0.5f, zeroed)));
}

TEST(NoiseReduction, ProcessAllocatesNothing) {
    if (!alloc_counter::Supported()) GTEST_SKIP() << "allocation counting is native only";
    CNoiseReduction f;
    std::vector<float> l = Noise(512, 1), r = Noise(512, 2);
    float* io[2] = {l.data(), r.data()};
    alloc_counter::Begin();
    for (int block = 0; block < 20; ++block) f.Process(io, io, block % 2 ? 512 : 77, false);
    EXPECT_EQ(alloc_counter::End(), 0u);
}

TEST(NoiseReduction, CloneKeepsStrengthAndBlockSize) {
    CNoiseReduction original;
    original.SetParameter(0, 0.9f);
    original.SetBlockSize(1024);
    std::unique_ptr<CNoiseReduction> copy(static_cast<CNoiseReduction*>(original.Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetParameter(0), 0.9f);
    const std::vector<float> x = Noise(4096, 4);
    EXPECT_TRUE(Identical(RunFilter(*copy, x, {1024}), RunFresh(0.9f, x)));
}

// Fewer samples held than asked for: they land at the end, after zeroed (or, accumulating,
// untouched) leading positions.
TEST(SampleFifo, PopIntoShortFillAlignsToTheEnd) {
    CSampleFifo fifo;
    ASSERT_TRUE(fifo.Allocate(8));
    fifo.SetWrite(0);
    const float samples[3] = {1.0f, 2.0f, 3.0f};
    for (bool accumulate : {false, true}) {
        fifo.Push(samples, 3);
        float out[5] = {10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
        fifo.PopInto(out, 5, accumulate);
        const float expected[2][5] = {{0.0f, 0.0f, 1.0f, 2.0f, 3.0f},
                                      {10.0f, 10.0f, 11.0f, 12.0f, 13.0f}};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], expected[accumulate][i]) << i;
        EXPECT_EQ(fifo.GetFill(), 0);
    }
}

}  // namespace
