// The circular delay line: push/read conventions, fractional reads, resizing.
#include "DelayLine.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DelayLine, ReadGivesTheSamplePushedSizeMinusTwoBefore) {
    for (unsigned size : {1u, 2u, 3u, 5u, 16u}) {
        CDelayLine d;
        d.Resize(size);
        d.Allocate();
        for (int n = 1; n <= 40; ++n) {
            d.Push(static_cast<float>(n));
            // Sizes 1 and 2 both read the sample just pushed, while size 5 reads the one pushed 3
            // earlier (push 10 reads 7). Until that many samples have been pushed, the zero-filled
            // buffer yields 0.
            const int lag = size <= 2 ? 0 : static_cast<int>(size) - 2;
            const float expected = n - lag >= 1 ? static_cast<float>(n - lag) : 0.0f;
            ASSERT_EQ(d.Read(), expected) << "size " << size << " push " << n;
        }
    }
}

TEST(DelayLine, WithoutBufferReadsZeroAndDropsPushes) {
    CDelayLine d;
    d.Resize(10);
    EXPECT_EQ(d.GetSize(), 10u);
    EXPECT_FALSE(d.HasBuffer());
    d.Push(1.0f);
    EXPECT_EQ(d.Read(), 0.0f);
    EXPECT_EQ(d.ReadFractional(3.5f), 0.0f);
    d.Allocate();
    // Allocate zero-fills size + 1 floats, and index 10 is that extra slot.
    for (unsigned i = 0; i <= 10; ++i) EXPECT_EQ(d.Buffer()[i], 0.0f);
}

TEST(DelayLine, ReadFractionalInterpolates) {
    CDelayLine d;
    d.Resize(8);
    d.Allocate();
    for (int n = 1; n <= 20; ++n) d.Push(static_cast<float>(n));
    // Distance 2 is the newest sample. Distance 2.5 averages 20 and 19, and 4 gives 18. Distances
    // beyond the size act like 8, and NaN acts like 2.
    EXPECT_FLOAT_EQ(d.ReadFractional(2.5f), 19.5f);  // average of the latest and the one before
    EXPECT_FLOAT_EQ(d.ReadFractional(2.0f), 20.0f);
    EXPECT_FLOAT_EQ(d.ReadFractional(0.5f), 20.0f);  // below 2 counts as 2
    EXPECT_FLOAT_EQ(d.ReadFractional(4.0f), 18.0f);
    EXPECT_FLOAT_EQ(d.ReadFractional(1e9f), d.ReadFractional(8.0f));
    EXPECT_FLOAT_EQ(d.ReadFractional(NAN), 20.0f);
}

TEST(DelayLine, ShrinkKeepsTheNewestBlendingTheSeam) {
    CDelayLine d;
    d.Resize(100);
    d.Allocate();
    for (int n = 1; n <= 100; ++n) d.Push(static_cast<float>(n));  // oldest 1 .. newest 100
    // After shrinking, the position is 0 and the buffer holds the newest 50 oldest-first. At j =
    // 10, t = 0.5, so the expected value is 11 * 0.5 + 61 * 0.5 = 36.
    d.Resize(50);
    ASSERT_EQ(d.GetPosition(), 0u);
    const float* b = d.Buffer();
    // newest 50 are 51..100, newest last; the first 20 fade in from the oldest dropped (1..20).
    for (int j = 0; j < 50; ++j) {
        const float kept = static_cast<float>(51 + j);
        float expected = kept;
        if (j < 20) {
            const float t = j / 20.0f;
            expected = static_cast<float>(1 + j) * (1.0f - t) + t * kept;
        }
        EXPECT_FLOAT_EQ(b[j], expected) << j;
    }
    // The extra slot at index size repeats b[0].
    EXPECT_EQ(b[50], b[0]);
}

TEST(DelayLine, GrowMovesTheNewestToTheEndWithASoftGap) {
    CDelayLine d;
    d.Resize(10);
    d.Allocate();
    for (int n = 1; n <= 10; ++n) d.Push(static_cast<float>(n));
    d.Resize(30);
    const float* b = d.Buffer();
    // newest 10 at [20..29]; index = min(20, 15) = 15, count = 15: [0..14] fade out copies of
    // [15..29] and [15..29] fade in.
    for (int j = 0; j < 15; ++j) {
        const float t = j / 15.0f;
        // After growth, indices 20 to 29 hold 1 to 10 and indices 15 to 19 hold zeros. At j = 10,
        // t = 2/3 and the original is 6, so b[10] is 2 and b[25] is 4.
        const float original = 15 + j >= 20 ? static_cast<float>(15 + j - 19) : 0.0f;
        EXPECT_FLOAT_EQ(b[j], original * (1.0f - t)) << j;
        EXPECT_FLOAT_EQ(b[15 + j], t * original) << j;
    }
    EXPECT_EQ(b[30], b[0]);
}

TEST(DelayLine, SizeStaysWithinBounds) {
    CDelayLine d;
    // Resize keeps the size between 1 and kMaxSize. ClampSize truncates 961.7 to 961 and maps
    // negatives and NaN to 1.
    d.Resize(0);
    EXPECT_EQ(d.GetSize(), 1u);
    d.Resize(0xFFFFFFFFu);
    EXPECT_EQ(d.GetSize(), CDelayLine::kMaxSize);
    EXPECT_EQ(CDelayLine::ClampSize(-5.0), 1u);
    EXPECT_EQ(CDelayLine::ClampSize(NAN), 1u);
    EXPECT_EQ(CDelayLine::ClampSize(1e30), CDelayLine::kMaxSize);
    EXPECT_EQ(CDelayLine::ClampSize(961.7), 961u);
}
