/*
 * Tests the stem-format table and the stem list. Formats 0 to 10 map to fixed channel counts, and
 * any other format fails with -7401. The list takes heap-allocated CAOSInfo entries and, on each
 * Add, answers the running channel total. It then maps host channels back to a stem and a
 * position, keeps a flag for each channel, and copies stem data into host records. ErrorOf turns a
 * thrown CDAEError into its code, so one expression can check a failure.
 */
#include "AOSInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DAEError.h"
#include "StemFormat.h"

namespace {

// Answers 0 when the action returns normally, so a success can be compared like any code;
// exceptions other than CDAEError pass through to the test.
int32_t ErrorOf(void (*action)()) {
    try {
        action();
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return 0;
}

}  // namespace

TEST(StemFormat, ChannelCounts) {
    const int32_t expected[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    for (int32_t format = 0; format <= 10; ++format)
        EXPECT_EQ(StemFormatChannels(format), expected[format]) << format;
    EXPECT_EQ(ErrorOf([] { StemFormatChannels(11); }), -7401);
    EXPECT_EQ(ErrorOf([] { StemFormatChannels(-1); }), -7401);
    // -100 is the format a default CAOSInfo holds, yet the constructor rejects it with the same
    // -7401 as any other out-of-range format.
    EXPECT_EQ(ErrorOf([] { CAOSInfo(-100, 0, "x", 1); }), -7401);
}

TEST(AOSInfoList, EmptyList) {
    CAOSInfoList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTotalChannels(), 0);
    // A channel that no stem covers reads flag 1, and an empty list covers none.
    EXPECT_EQ(list.GetChannelFlag(0), 1);
    EXPECT_EQ(list.GetChannelFlag(5), 1);
    SFicPlugInStemInfo record{7, 8, 9, "kept"};
    // An index with no stem leaves every field of the caller's record as it was.
    list.GetInfo(0, &record);
    EXPECT_EQ(record.fActive, 7);
    EXPECT_STREQ(record.fName, "kept");
    int32_t stem = 0, position = 0;
    EXPECT_FALSE(list.FindChannel(0, &stem, &position));
    EXPECT_EQ(stem, -1);
    EXPECT_EQ(position, -1);
    try {
        list.GetAt(0);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7103);
    }
}

TEST(AOSInfoList, ChannelsOfStems) {
    CAOSInfoList list;
    // Format 6 gives 6 channels, 2 to 7. Format 1 adds 2 channels starting at 7, so the total
    // becomes 8 and channel 7 lies in both stems.
    EXPECT_EQ(list.Add(new CAOSInfo(6, 2, "Surround", 5)), 6);
    EXPECT_EQ(list.Add(new CAOSInfo(1, 7, "Overlap", 1)), 8);
    for (int32_t channel = 2; channel <= 7; ++channel)
        EXPECT_TRUE(list.HasChannel(channel)) << channel;
    EXPECT_FALSE(list.HasChannel(1));
    int32_t stem = 0, position = 0;
    EXPECT_TRUE(list.FindChannel(7, &stem, &position));  // the first stem wins
    EXPECT_EQ(stem, 0);
    // Positions are zero-based: channel 7 in the stem starting at 2 is 7 - 2 = 5, and channel 8 in
    // the stem starting at 7 is 1.
    EXPECT_EQ(position, 5);
    EXPECT_TRUE(list.FindChannel(8, &stem, &position));
    EXPECT_EQ(stem, 1);
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list.HasChannel(9));

    EXPECT_EQ(list.GetChannelFlag(3), 0);
    EXPECT_EQ(list.SetChannelFlag(3, 9), 0);
    EXPECT_EQ(list.GetChannelFlag(3), 9);
    // Setting a flag on an uncovered channel still answers 0 but stores nothing, so the read below
    // gives the default 1.
    EXPECT_EQ(list.SetChannelFlag(40, 9), 0);
    EXPECT_EQ(list.GetChannelFlag(40), 1);
}

TEST(AOSInfoList, InfoRecords) {
    CAOSInfoList list;
    list.Add(new CAOSInfo(6, 2, "Surround", 5));
    list.Add(new CAOSInfo(0, 8, "Off", 0));
    const std::string longName(300, 'n');
    list.Add(new CAOSInfo(1, 9, longName.c_str(), 1));
    SFicPlugInStemInfo record;
    // The 0x55 fill shows which fields GetInfo leaves unwritten.
    std::memset(&record, 0x55, sizeof record);
    list.GetInfo(0, &record);
    EXPECT_EQ(record.fActive, 1);
    EXPECT_EQ(record.fFirstChannel, 2);
    EXPECT_EQ(record.fStemFormat, 6);
    EXPECT_STREQ(record.fName, "Surround");

    std::memset(&record, 0x55, sizeof record);
    list.GetInfo(1, &record);
    EXPECT_EQ(record.fActive, 0);
    EXPECT_EQ(record.fFirstChannel, 0x55555555);  // untouched for an inactive stem

    list.GetInfo(2, &record);
    // Names longer than the record's field are cut to 255 characters.
    EXPECT_EQ(std::string(record.fName), std::string(255, 'n'));

    CAOSInfo empty;
    EXPECT_EQ(empty.GetRecord().fActive, -1);
    EXPECT_EQ(empty.GetRecord().fFirstChannel, -1);
    EXPECT_EQ(empty.GetRecord().fStemFormat, -100);
    EXPECT_EQ(empty.GetChannelCount(), 0);
    try {
        list.Add(nullptr);
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7053);
    }
}
