/*
 * Checks how CMeterValueCache serves meter values and clip flags to callers tagged by a
 * one-character reader. It re-reads its IMeterSource only when more than one tick of the fake
 * toolbox clock has passed since the last read, or when a reset is asked for. Between reads, every
 * reader gets the stored values. On a read by a reader other than the one that made the last
 * refresh, a stored value higher than the new reading is handed out once, while the store takes
 * the new reading. The fixture builds the cache in array mode with two meters; the last test fills
 * one with meter objects instead.
 */
#include "MeterValueCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "DAEError.h"
#include "FakeHostToolbox.h"

namespace {

// Copies as many values and clip flags as current holds, so the caller's arrays must be at least
// that long; reads counts each read the cache makes, which is how the tests tell a fresh reading
// from a stored one.
struct CFakeMeters : IMeterSource {
    void ReadMeterValues(int32_t* values, uint8_t* clips) override {
        ++reads;
        for (size_t i = 0; i < current.size(); ++i) {
            values[i] = current[i];
            clips[i] = clip[i];
        }
    }
    std::vector<int32_t> current = {0, 0};
    std::vector<uint8_t> clip = {0, 0};
    int reads = 0;
};

class MeterValueCache : public ::testing::Test {
protected:
    // Meter indices are 1-based; the single result starts at -1, so the 0 seen for an index
    // outside the meters is written by the cache.
    int32_t Single(char reader, int32_t index) {
        int32_t single = -1;
        cache.GetMeterValues(reader, values, clips, index, &single, false);
        return single;
    }

    CFakeHostToolbox toolbox;
    CFakeMeters process;
    CMeterValueCache cache{&process, 2};
    int32_t values[2] = {};
    uint8_t clips[2] = {};
};

}  // namespace

TEST_F(MeterValueCache, OtherReaderWithinTheTickGetsTheStoredValue) {
    process.current = {800, 100};
    EXPECT_EQ(Single('e', 1), 800);
    EXPECT_EQ(process.reads, 1);
    process.current = {300, 100};
    EXPECT_EQ(Single('i', 1), 800);
    EXPECT_EQ(process.reads, 1);
}

TEST_F(MeterValueCache, OtherReaderKeepsAHigherPeakOnce) {
    process.current = {800, 100};
    EXPECT_EQ(Single('e', 1), 800);
    toolbox.ticks += 2;
    process.current = {300, 100};
    EXPECT_EQ(Single('i', 1), 800);
    toolbox.ticks += 2;
    process.current = {200, 100};
    EXPECT_EQ(Single('i', 1), 200);
    EXPECT_EQ(process.reads, 3);
}

// One tick after a read still serves the store; only a gap of two ticks brings a new read.
TEST_F(MeterValueCache, RefreshNeedsMoreThanOneTick) {
    Single('e', 1);
    toolbox.ticks += 1;
    Single('e', 1);
    EXPECT_EQ(process.reads, 1);
    toolbox.ticks += 1;
    Single('e', 1);
    EXPECT_EQ(process.reads, 2);
}

TEST_F(MeterValueCache, AllMetersAtOnce) {
    process.current = {800, 500};
    process.clip = {1, 0};
    cache.GetMeterValues('e', values, clips, -1, nullptr, false);
    EXPECT_EQ(values[0], 800);
    EXPECT_EQ(values[1], 500);
    toolbox.ticks += 5;
    process.current = {300, 600};
    process.clip = {0, 0};
    cache.GetMeterValues('i', values, clips, -1, nullptr, false);
    EXPECT_EQ(values[0], 800);  // kept: 'e' took the last refresh and 300 is lower
    EXPECT_EQ(values[1], 600);
    EXPECT_EQ(clips[0], 0);
    // Within the tick: the stored values and clips.
    values[0] = values[1] = -1;
    cache.GetMeterValues('e', values, clips, -1, nullptr, false);
    EXPECT_EQ(values[0], 300);
    EXPECT_EQ(values[1], 600);
    EXPECT_EQ(process.reads, 2);
}

// The reset makes a second read within the same tick, so reads reaches 2 without the clock moving.
TEST_F(MeterValueCache, ResetInArrayModeZeroesTheCallerOnly) {
    process.current = {800, 500};
    Single('e', 1);
    cache.GetMeterValues('e', values, clips, -1, nullptr, true);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(process.reads, 2);
    EXPECT_EQ(Single('i', 2), 500);  // stored values untouched
}

TEST_F(MeterValueCache, IndexOutsideTheMeters) {
    EXPECT_EQ(Single('e', 3), 0);
    EXPECT_EQ(Single('e', 0), 0);
    EXPECT_EQ(process.reads, 0);
}

TEST(MeterValueCacheObjects, TypesAndReset) {
    CFakeHostToolbox toolbox;
    CFakeMeters process;
    CMeterValueCache cache;
    cache.SetProcess(&process);
    for (int32_t type : {7, 9, 7}) cache.AddMeter(new CPlugInMeter(type));
    process.current = {10, 20, 30};
    process.clip = {0, 1, 0};
    EXPECT_EQ(cache.GetNumMeters(), 3);
    EXPECT_EQ(cache.CountMetersOfType(7), 2);
    // Counted from 1 across all meters, the second meter of type 7 sits at index 3; a missing
    // match returns 0.
    EXPECT_EQ(cache.GetMeterIndexOfType(7, 2), 3);
    EXPECT_EQ(cache.GetMeterIndexOfType(7, 3), 0);
    EXPECT_EQ(cache.GetMeterIndexOfType(8, 1), 0);
    EXPECT_EQ(cache.GetMeter(4), nullptr);

    int32_t values[3];
    uint8_t clips[3];
    cache.GetMeterValues('e', values, clips, -1, nullptr, false);
    EXPECT_EQ(cache.GetMeter(2)->GetValue(), 20);
    EXPECT_EQ(cache.GetMeter(2)->GetClip(), 1);
    EXPECT_EQ(cache.GetMeter(2)->GetReader(), 'e');
    // With meter objects a reset clears each meter's value and clip and leaves the caller's arrays
    // as the source wrote them, the reverse of array mode.
    cache.GetMeterValues('e', values, clips, -1, nullptr, true);
    EXPECT_EQ(values[1], 20);  // the caller keeps what the process wrote
    EXPECT_EQ(cache.GetMeter(2)->GetValue(), 0);
    EXPECT_EQ(cache.GetMeter(2)->GetClip(), 0);

    try {
        cache.AddMeter(nullptr);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7053);
    }
}
