// The suite's own maths against the C library evaluated in double and rounded once to float
// (on glibc, whose results are within a fraction of an ulp of the exact ones), on large random
// sets of the arguments the filters pass; exact cases everywhere.
// DISABLED_WholeFloatRanges sweeps every float of the ranges in use (a few minutes):
// run it with --gtest_also_run_disabled_tests --gtest_filter='*WholeFloatRanges*'.
#include "SuiteMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace suite_math;

uint32_t g_seed = 20261213u;
uint32_t Next() {
    g_seed ^= g_seed << 13;
    g_seed ^= g_seed >> 17;
    g_seed ^= g_seed << 5;
    return g_seed;
}
float Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}
float FloatOfBits(uint32_t bits) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
// Any positive finite float, uniform in its bits.
float AnyPositive() {
    uint32_t bits;
    do bits = Next() & 0x7fffffffu;
    while (bits >= 0x7f800000u || bits == 0);
    return FloatOfBits(bits);
}
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
}

TEST(SuiteMath, ExactCases) {
    EXPECT_EQ(Exp10ToFloat(0.0f), 1.0f);
    EXPECT_EQ(Exp10ToFloat(2.0f), 100.0f);
    EXPECT_EQ(Exp10ToFloat(-1.0f), 0.1f);
    EXPECT_EQ(Exp10ToFloat(38.0f), 1e38f);
    EXPECT_EQ(Exp10ToFloat(39.0f), INFINITY);
    EXPECT_EQ(Exp10ToFloat(-46.0f), 0.0f);
    EXPECT_EQ(Exp10ToFloat(-INFINITY), 0.0f);
    EXPECT_TRUE(std::isnan(Exp10ToFloat(NAN)));
    EXPECT_EQ(Log10ToFloat(1.0f), 0.0f);
    EXPECT_EQ(Log10ToFloat(1000.0f), 3.0f);
    EXPECT_EQ(Log10ToFloat(1e-5f), -5.0f);
    EXPECT_EQ(Log10ToFloat(0.0f), -INFINITY);
    EXPECT_TRUE(std::isnan(Log10ToFloat(-1.0f)));
    EXPECT_EQ(PowToFloat(4.0f, 1.5f), 8.0f);
    EXPECT_EQ(PowToFloat(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(PowToFloat(0.25f, 0.5f), 0.5f);
    EXPECT_EQ(PowToFloat(123.456f, 1.0f), 123.456f);
    EXPECT_EQ(PowToFloat(0.0f, 1.5f), 0.0f);
    EXPECT_EQ(PowToFloat(7.0f, 0.0f), 1.0f);
    // 4097^2 = 16785409 lies halfway between two floats: ties to even.
    EXPECT_EQ(PowToFloat(4097.0f, 2.0f), 16785408.0f);
    EXPECT_EQ(HypotToFloat(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(HypotToFloat(0.0f, -0.0f), 0.0f);
    EXPECT_EQ(HypotToFloat(-5.0f, 12.0f), 13.0f);
    EXPECT_EQ(HypotToFloat(INFINITY, NAN), INFINITY);
    EXPECT_EQ(Cos(0.0), 1.0);
    EXPECT_EQ(Cos(1e-9), 1.0);
}

// The array forms against the single-value ones, bit for bit: random magnitudes with zeros,
// subnormals, negatives, infinities and NaNs mixed in (so that some groups take the single-value
// paths), odd lengths, and exponents on and off the usual path.
TEST(SuiteMath, ArrayFormsGiveTheSingleValueBits) {
    const float specials[] = {0.0f,     -0.0f,     1e-42f, 1.2e-38f, -2.5f,
                              INFINITY, -INFINITY, NAN,    3.4e38f};
    const float exponents[] = {1.0f, 1.4f,    1.8f,   1.2345f, -3.5f,
                               0.0f, 0x1p30f, 200.0f, -200.0f, NAN};
    constexpr int kLength = 1001;
    std::vector<float> x(kLength), y(kLength), out(kLength);
    int differing = 0;
    for (int trial = 0; trial < 200; ++trial) {
        for (int i = 0; i < kLength; ++i) {
            const uint32_t pick = Next();
            x[i] = pick % 97 == 0 ? specials[pick / 97 % 9]
                   : trial % 2    ? Uniform(0.0f, 2000.0f)
                                  : AnyPositive();
            y[i] = pick % 89 == 0 ? specials[pick / 89 % 9] : Uniform(-3000.0f, 3000.0f);
        }
        const int length = kLength - trial % 4;
        HypotToFloat(x.data(), y.data(), out.data(), length);
        for (int i = 0; i < length; ++i) {
            if (!Same(out[i], HypotToFloat(x[i], y[i])) && ++differing < 5)
                ADD_FAILURE() << "hypot " << x[i] << " " << y[i];
        }
        const float e = trial < 150 ? Uniform(1.0f, 1.8f) : exponents[trial % 10];
        PowToFloat(x.data(), e, out.data(), length);
        for (int i = 0; i < length; ++i) {
            if (!Same(out[i], PowToFloat(x[i], e)) && ++differing < 5)
                ADD_FAILURE() << "pow " << x[i] << " " << e;
        }
    }
    EXPECT_EQ(differing, 0);
}

#ifdef __GLIBC__
// name, arguments drawn, reference, function under test
struct UnaryCase {
    const char* name;
    float (*draw)();
    float (*reference)(float);
    float (*tested)(float);
};

float Exp10Reference(float x) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(x)));
}
float Log10Reference(float x) {
    return static_cast<float>(std::log10(static_cast<double>(x)));
}

TEST(SuiteMath, RandomArgumentsMatchTheLibraryRoundedOnce) {
    const UnaryCase cases[] = {
        {"exp10 of decibel twentieths", [] { return Uniform(-12.0f, 12.0f); }, Exp10Reference,
         Exp10ToFloat},
        {"exp10 of the float range", [] { return Uniform(-46.0f, 39.0f); }, Exp10Reference,
         Exp10ToFloat},
        {"log10 of envelopes", [] { return Uniform(0.001f, 30.0f); }, Log10Reference, Log10ToFloat},
        {"log10 of any float", AnyPositive, Log10Reference, Log10ToFloat},
    };
    for (const UnaryCase& c : cases) {
        int differing = 0;
        for (int i = 0; i < 1000000; ++i) {
            const float x = c.draw();
            if (!Same(c.tested(x), c.reference(x)) && ++differing < 5)
                ADD_FAILURE() << c.name << " at " << x;
        }
        EXPECT_EQ(differing, 0) << c.name;
    }

    int differing = 0;
    for (int i = 0; i < 1000000; ++i) {
        // Spectral magnitudes and the noise reduction's exponents, then any arguments.
        const float x = i % 2 ? Uniform(0.0f, 2000.0f) : AnyPositive();
        const float y = i % 2 ? Uniform(1.0f, 1.8f) : Uniform(-4.0f, 4.0f);
        const float expected =
            static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
        if (!Same(PowToFloat(x, y), expected) && ++differing < 5)
            ADD_FAILURE() << "pow " << x << " " << y;
        const float a = Uniform(-3000.0f, 3000.0f),
                    b = i % 3 ? Uniform(-3000.0f, 3000.0f) : AnyPositive();
        const float h =
            static_cast<float>(std::hypot(static_cast<double>(a), static_cast<double>(b)));
        if (!Same(HypotToFloat(a, b), h) && ++differing < 5)
            ADD_FAILURE() << "hypot " << a << " " << b;
    }
    EXPECT_EQ(differing, 0);

    // The chorus keeps float(cos(phase) * depth); the double itself is compared too.
    int floatDiffering = 0, doubleDiffering = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double phase =
            (static_cast<double>(Next()) / 4294967296.0 - 0.25) * 9.0 + Next() * 0x1p-60;
        const double depth = 1.0 + (Next() >> 12) * 0x1p-10;
        doubleDiffering += Cos(phase) != std::cos(phase);
        if (static_cast<float>(Cos(phase) * depth) != static_cast<float>(std::cos(phase) * depth) &&
            ++floatDiffering < 5)
            ADD_FAILURE() << "cos " << phase;
    }
    EXPECT_EQ(floatDiffering, 0);
    EXPECT_LT(doubleDiffering, 10000) << "double results off by an ulp in more than 1 case in 100";
}

TEST(SuiteMath, DISABLED_WholeFloatRanges) {
    const UnaryCase cases[] = {
        {"exp10", nullptr, Exp10Reference, Exp10ToFloat},
        {"log10", nullptr, Log10Reference, Log10ToFloat},
    };
    for (const UnaryCase& c : cases) {
        int differing = 0;
        for (uint32_t bits = 0; bits < 0x7f800000u; ++bits) {
            for (uint32_t sign : {0u, 0x80000000u}) {
                const float x = FloatOfBits(bits | sign);
                if (c.tested == Exp10ToFloat && !(std::fabs(x) < 40.0f)) continue;
                if (!Same(c.tested(x), c.reference(x)) && ++differing < 10)
                    ADD_FAILURE() << c.name << " at " << x;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}
#endif

}  // namespace
