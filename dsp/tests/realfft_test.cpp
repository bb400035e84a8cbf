// The real FFT against spectra worked out in double: packing (DC and Nyquist in elements 0 and 1,
// then real/imaginary pairs), sign, the 1/N scaling of the forward transform, and inverse after
// forward returning the frame.
#include "RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <vector>

namespace {

// N comes from CRealFft, and every index below assumes it is even, so that bin N/2 is the Nyquist
// bin.
constexpr int N = CRealFft::kSize;
constexpr double kPi = 3.14159265358979323846;
using Bin = std::complex<double>;

// X[k] = (1/N) sum x[n] e^(-2 pi i k n / N), k = 0 .. N/2, straight from the definition.
std::vector<Bin> Dft(const std::vector<double>& x) {
    // Only bins 0 to N/2 are needed, because for a real frame the other bins are conjugates of
    // these.
    std::vector<Bin> bins(N / 2 + 1);
    for (int k = 0; k <= N / 2; ++k) {
        for (int n = 0; n < N; ++n) bins[k] += x[n] * std::polar(1.0, -2.0 * kPi * k * n / N);
        // Dividing by N matches the forward transform's scaling, so a unit impulse gives bins of
        // magnitude 1/N.
        bins[k] /= N;
    }
    return bins;
}

// The packed layout of a spectrum given bin by bin.
std::vector<double> Pack(const std::function<Bin(int)>& bin) {
    std::vector<double> packed(N);
    // Bins 0 and N/2 of a real frame have no imaginary part, so their real parts share the first
    // pair.
    packed[0] = bin(0).real();
    packed[1] = bin(N / 2).real();
    // Bin k fills elements 2k and 2k+1. For k = 3, the real part goes to element 6 and the
    // imaginary part to element 7.
    for (int k = 1; k < N / 2; ++k) {
        packed[2 * k] = bin(k).real();
        packed[2 * k + 1] = bin(k).imag();
    }
    return packed;
}

struct KnownSignal {
    const char* name;
    std::function<double(int)> sample;
    std::function<Bin(int)> bin;  // the spectrum worked out by hand
};

Bin Only(int k, int at, Bin value) {
    return k == at ? value : Bin(0.0, 0.0);
}

std::vector<KnownSignal> KnownSignals() {
    std::vector<KnownSignal> cases;
    for (int n0 : {0, 1, 37, 511}) {
        // A delay of n0 samples gives every bin magnitude 1/N and a phase of -2 pi k n0 / N. For
        // n0 = 0, every bin is 1/N and real.
        cases.push_back({"impulse", [n0](int n) { return n == n0 ? 1.0 : 0.0; },
                         [n0](int k) { return std::polar(1.0 / N, -2.0 * kPi * k * n0 / N); }});
    }
    for (int k0 : {1, 5, 100, 255}) {
        // A cosine of amplitude 0.8 splits between bins k0 and N - k0, so bin k0 holds 0.8 / 2 =
        // 0.4.
        cases.push_back({"cosine", [k0](int n) { return 0.8 * std::cos(2.0 * kPi * k0 * n / N); },
                         [k0](int k) { return Only(k, k0, Bin(0.4, 0.0)); }});
        // sin = (e^(i theta) - e^(-i theta)) / 2i, so bin k0 holds 0.8 times -i/2, which is -0.4i.
        cases.push_back({"sine", [k0](int n) { return 0.8 * std::sin(2.0 * kPi * k0 * n / N); },
                         [k0](int k) { return Only(k, k0, Bin(0.0, -0.4)); }});
    }
    cases.push_back(
        {"dc", [](int) { return -0.3; }, [](int k) { return Only(k, 0, Bin(-0.3, 0.0)); }});
    // Alternating plus and minus 0.6 is 0.6 e^(i pi n). It falls wholly in bin N/2 with no
    // halving.
    cases.push_back({"nyquist", [](int n) { return n % 2 ? -0.6 : 0.6; },
                     [](int k) { return Only(k, N / 2, Bin(0.6, 0.0)); }});
    return cases;
}

TEST(RealFft, ForwardOfKnownSignals) {
    const CRealFft fft;
    for (const KnownSignal& c : KnownSignals()) {
        std::vector<float> frame(N);
        for (int n = 0; n < N; ++n) frame[n] = static_cast<float>(c.sample(n));
        // Forward works in place: the samples are overwritten by the packed spectrum.
        fft.Forward(frame.data());
        const std::vector<double> expected = Pack(c.bin);
        for (int i = 0; i < N; ++i) {
            ASSERT_NEAR(frame[i], expected[i], 1e-6) << c.name << " element " << i;
        }
    }
}

TEST(RealFft, ForwardOfNoiseMatchesTheDefinitionAndInverseRestoresIt) {
    const CRealFft fft;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (int trial = 0; trial < 4; ++trial) {
        std::vector<float> frame(N);
        for (float& x : frame) x = uniform(rng);
        const std::vector<float> original = frame;
        // The reference is computed in double from the same float samples, so only the transform's
        // own rounding counts.
        const std::vector<Bin> bins = Dft(std::vector<double>(original.begin(), original.end()));
        const std::vector<double> expected = Pack([&](int k) { return bins[k]; });

        fft.Forward(frame.data());
        for (int i = 0; i < N; ++i) ASSERT_NEAR(frame[i], expected[i], 1e-6) << "element " << i;
        fft.Inverse(frame.data());
        // Inverse undoes Forward, including its 1/N. The tolerance is looser because two
        // transforms' roundings add up.
        for (int i = 0; i < N; ++i) ASSERT_NEAR(frame[i], original[i], 2e-6) << "sample " << i;
    }
}

TEST(RealFft, InverseOfSingleBinsGivesTheirWaves) {
    const CRealFft fft;
    struct Case {
        int element;
        double value;
        std::function<double(int)> wave;
    };
    // Inverse counts a middle bin twice, once for its mirror, so 0.5 in element 6 gives a cosine
    // of amplitude 1. Elements 0 and 1 pass their values unchanged. An imaginary part of -0.5
    // gives +sin, matching the forward sine's sign.
    const Case cases[] = {
        {0, 0.25, [](int) { return 0.25; }},
        {1, 0.25, [](int n) { return n % 2 ? -0.25 : 0.25; }},
        {2 * 3, 0.5, [](int n) { return std::cos(2.0 * kPi * 3 * n / N); }},
        {2 * 200 + 1, -0.5, [](int n) { return std::sin(2.0 * kPi * 200 * n / N); }},
    };
    for (const Case& c : cases) {
        std::vector<float> frame(N, 0.0f);
        frame[c.element] = static_cast<float>(c.value);
        fft.Inverse(frame.data());
        for (int n = 0; n < N; ++n) {
            ASSERT_NEAR(frame[n], c.wave(n), 1e-6) << "element " << c.element << " sample " << n;
        }
    }
}

}  // namespace
