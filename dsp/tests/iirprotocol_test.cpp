// The block protocol of the IIR filters: in place, accumulate, null channels, Clone, Create and
// Reset, for each class with settings that make its output depend on its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BiQuadFilter.h"
#include "FilterResponse.h"
#include "MultiFilter.h"
#include "RandomSource.h"
#include "SteroidFilter.h"
#include "ToneRemove.h"

namespace {

// SetUp installs this fixed draw, so filters with random LFO motion produce the same samples on
// every run, and exact comparisons between separate runs can hold.
int FixedDraw() {
    return 5;
}

// Per class: settings with memory and LFO motion, and whether a null channel 0 also stops
// channel 1 (the swept filters stop at the first null channel).
template <class F>
struct Traits;
template <>
struct Traits<CBiQuadFilter> {
    static void Configure(CFilter& f) {
        f.SetParameter(0, 0.6875f);
        f.SetParameter(2, 0.7f);
        f.SetParameter(3, 0.8f);
    }
    static constexpr bool kNullStopsLaterChannels = false;
};
template <>
struct Traits<CToneRemove> {
    static void Configure(CFilter& f) {
        f.SetParameter(0, 0.45f);
        f.SetParameter(1, 0.5f);
        f.SetParameter(2, 0.1f);
    }
    static constexpr bool kNullStopsLaterChannels = false;
};
template <>
struct Traits<CMultiFilter> {
    static void Configure(CFilter& f) {
        f.SetParameter(2, 0.7f);
        f.SetParameter(4, 1.0f);  // random
        f.SetParameter(5, 1.0f);
        f.SetParameter(6, 1.0f);
        f.SetParameter(8, 0.7f);
    }
    // When true, NullChannelsAreSkipped expects channel 1's output to keep the zeros it was filled
    // with once channel 0 is null.
    static constexpr bool kNullStopsLaterChannels = true;
};
template <>
struct Traits<CSteroidFilter> {
    static void Configure(CFilter& f) {
        f.SetParameter(0, 0.55f);
        f.SetParameter(5, 1.0f);
        f.SetParameter(6, 1.0f);
        f.SetParameter(8, 0.5f);
        f.SetParameter(9, 0.8f);
    }
    static constexpr bool kNullStopsLaterChannels = true;
};

template <class F>
class IirProtocol : public ::testing::Test {
protected:
    // With the 512-frame blocks used by the accumulate test, this splits into 512, 512 and 476
    // frames, so filter memory must carry across block boundaries.
    static constexpr int kFrames = 1500;  // three blocks, the last one short

    // The previous random source is kept so TearDown can restore it for other suites. The two
    // seeds give each channel different noise, so swapped or mixed channels would change the
    // output.
    void SetUp() override {
        m_previous = SetRandomSource(&FixedDraw);
        m_left = iirtest::Noise(kFrames, 0.8f, 7);
        m_right = iirtest::Noise(kFrames, 0.8f, 11);
    }
    void TearDown() override { SetRandomSource(m_previous); }

    // Every test builds its filters here, so each one starts with the Traits settings and no
    // memory from earlier runs.
    std::unique_ptr<F> Make() {
        std::unique_ptr<F> f(new F);
        Traits<F>::Configure(*f);
        return f;
    }
    // Stereo output of a fresh configured filter.
    void Reference(std::vector<float>& left, std::vector<float>& right) {
        left.assign(kFrames, 0.0f);
        right.assign(kFrames, 0.0f);
        std::unique_ptr<F> f = Make();
        iirtest::Run(*f, m_left.data(), m_right.data(), left.data(), right.data(), kFrames);
    }

    std::vector<float> m_left, m_right;

private:
    RandomSourceFn m_previous = nullptr;
};

using Filters = ::testing::Types<CBiQuadFilter, CToneRemove, CMultiFilter, CSteroidFilter>;
TYPED_TEST_SUITE(IirProtocol, Filters);

// Copies are used as in-place buffers so that m_left and m_right stay intact as inputs.
TYPED_TEST(IirProtocol, InPlaceGivesTheSameResult) {
    std::vector<float> left, right;
    this->Reference(left, right);
    std::vector<float> a = this->m_left, b = this->m_right;
    std::unique_ptr<TypeParam> f = this->Make();
    iirtest::Run(*f, a.data(), b.data(), a.data(), b.data(), this->kFrames);
    EXPECT_EQ(a, left);
    EXPECT_EQ(b, right);
}

TYPED_TEST(IirProtocol, AccumulateAddsToTheOutputs) {
    std::vector<float> left, right;
    this->Reference(left, right);
    // The outputs start at non-zero constants, so accumulating must add the filter output to them
    // rather than overwrite them.
    std::vector<float> a(this->kFrames, 0.5f), b(this->kFrames, -0.25f);
    std::unique_ptr<TypeParam> f = this->Make();
    for (int start = 0; start < this->kFrames; start += 512) {
        const int n = std::min(512, this->kFrames - start);
        float* in[2] = {this->m_left.data() + start, this->m_right.data() + start};
        float* out[2] = {a.data() + start, b.data() + start};
        EXPECT_TRUE(f->Process(in, out, n, true));
    }
    for (int i = 0; i < this->kFrames; ++i) {
        // Exact equality holds only if accumulating adds the same samples the plain run writes,
        // with no other change.
        ASSERT_EQ(a[i], 0.5f + left[i]) << i;
        ASSERT_EQ(b[i], -0.25f + right[i]) << i;
    }
}

TYPED_TEST(IirProtocol, NullChannelsAreSkipped) {
    std::vector<float> left, right;
    this->Reference(left, right);
    const std::vector<float> untouched(this->kFrames, 3.0f);

    // Channel 1 missing: channel 0 as in stereo, channel 1's output untouched.
    std::vector<float> a(this->kFrames), b = untouched;
    std::unique_ptr<TypeParam> f = this->Make();
    // Output b is pre-filled with 3.0, so any write to channel 1 while its input is null is
    // detected.
    iirtest::Run(*f, this->m_left.data(), nullptr, a.data(), b.data(), this->kFrames);
    EXPECT_EQ(a, left);
    EXPECT_EQ(b, untouched);

    // Channel 0 missing: channel 1 is processed, except by the swept filters.
    a = untouched;
    // Zeros here make a swept filter's stopped channel 1 read as all zeros, while the other
    // filters must replace them with the reference right channel.
    b.assign(this->kFrames, 0.0f);
    std::unique_ptr<TypeParam> g = this->Make();
    iirtest::Run(*g, nullptr, this->m_right.data(), a.data(), b.data(), this->kFrames);
    EXPECT_EQ(a, untouched);
    if (Traits<TypeParam>::kNullStopsLaterChannels) {
        EXPECT_EQ(b, std::vector<float>(this->kFrames, 0.0f));
    } else {
        EXPECT_EQ(b, right);
    }
}

// When channel 0 writes the buffer that channel 1 reads, channel 1 sees channel 0's output.
TYPED_TEST(IirProtocol, ChannelOneMayReadWhatChannelZeroWrote) {
    std::vector<float> left, right, unused(this->kFrames);
    this->Reference(left, right);
    std::vector<float> expected(this->kFrames);
    std::unique_ptr<TypeParam> r = this->Make();
    // The expected channel 1 output is that of a filter fed channel 0's reference output as its
    // channel 1 input.
    iirtest::Run(*r, this->m_left.data(), left.data(), unused.data(), expected.data(),
                 this->kFrames);

    std::vector<float> shared(this->kFrames), b(this->kFrames);
    std::unique_ptr<TypeParam> f = this->Make();
    // The shared buffer starts at zero, so channel 1 matches expected only if it reads each block
    // after channel 0 has written it.
    iirtest::Run(*f, this->m_left.data(), shared.data(), shared.data(), b.data(), this->kFrames);
    EXPECT_EQ(shared, left);
    EXPECT_EQ(b, expected);
}

TYPED_TEST(IirProtocol, CloneCopiesSettingsAndCreateGivesDefaults) {
    std::unique_ptr<TypeParam> f = this->Make();
    // 44100 differs from the 48000 that Create must give, so a clone that copied nothing would
    // fail the rate check.
    f->SetSampleRate(44100);
    std::unique_ptr<TypeParam> clone(static_cast<TypeParam*>(f->Clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSampleRate(), 44100);
    TypeParam fresh;
    // Create is called on the configured filter, yet its parameters must equal a
    // default-constructed one's, so it must not copy settings.
    std::unique_ptr<TypeParam> created(static_cast<TypeParam*>(f->Create()));
    ASSERT_NE(created, nullptr);
    for (int i = 0; i < f->GetNumParams(); ++i) {
        EXPECT_EQ(clone->GetParameter(i), f->GetParameter(i)) << i;
        EXPECT_EQ(created->GetParameter(i), fresh.GetParameter(i)) << i;
    }
    EXPECT_EQ(created->GetSampleRate(), 48000);

    std::vector<float> a(this->kFrames), b(this->kFrames), c(this->kFrames), d(this->kFrames);
    // Both filters start processing here, so equal outputs show the clone reproduces the
    // original's settings.
    iirtest::Run(*f, this->m_left.data(), this->m_right.data(), a.data(), b.data(), this->kFrames);
    iirtest::Run(*clone, this->m_left.data(), this->m_right.data(), c.data(), d.data(),
                 this->kFrames);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
}

TYPED_TEST(IirProtocol, ResetClearsTheMemory) {
    std::vector<float> left, right;
    this->Reference(left, right);
    std::unique_ptr<TypeParam> f = this->Make();
    std::vector<float> a(this->kFrames), b(this->kFrames);
    iirtest::Run(*f, this->m_left.data(), this->m_right.data(), a.data(), b.data(), this->kFrames);
    EXPECT_TRUE(f->Reset());
    // The second run overwrites a and b, so they can match the fresh reference only if Reset
    // cleared all memory from the first run.
    iirtest::Run(*f, this->m_left.data(), this->m_right.data(), a.data(), b.data(), this->kFrames);
    EXPECT_EQ(a, left);
    EXPECT_EQ(b, right);
}

}  // namespace
