// The dialog item record in which a description travels.
#include "DialogItemRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The record holds the rect as four int16 values at offsets 4 to 11, in top, left, bottom, right
// order. The type byte sits at 12, the data length at 13 and the data from 14, followed by 2 more
// bytes. A type with its high bit set, here 0x88, marks the item disabled.
TEST(DialogItemRecordTest, FieldsSitAtTheirOffsets) {
    const char text[] = "!Background[('abcd')]";
    std::vector<uint8_t> record =
        DialogItem::Build(Rect{-2, 300, 0x1234, -32768}, 0x88, text, sizeof text - 1);
    ASSERT_EQ(record.size(), 14 + (sizeof text - 1) + 2);
    int16_t top, left, bottom, right;
    std::memcpy(&top, &record[4], 2);
    std::memcpy(&left, &record[6], 2);
    std::memcpy(&bottom, &record[8], 2);
    std::memcpy(&right, &record[10], 2);
    EXPECT_EQ(top, -2);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(bottom, 0x1234);
    EXPECT_EQ(right, -32768);
    EXPECT_EQ(record[12], 0x88);
    EXPECT_EQ(record[13], sizeof text - 1);
    EXPECT_EQ(std::memcmp(&record[14], text, sizeof text - 1), 0);
    EXPECT_TRUE(DialogItem::IsDisabled(record.data()));
    EXPECT_EQ(DialogItem::ReadRect(record.data()), (Rect{-2, 300, 0x1234, -32768}));
}

TEST(DialogItemRecordTest, ReadsARecordAtAnOddAddress) {
    uint8_t buffer[32] = {0};
    // Using buffer + 1 checks that the rect is written and read without assuming 2-byte alignment.
    DialogItem::WriteRect(buffer + 1, Rect{1, 2, 3, 4});
    EXPECT_EQ(DialogItem::ReadRect(buffer + 1), (Rect{1, 2, 3, 4}));
}

TEST(DialogItemRecordTest, ItemsOfAListArePaddedToEvenLength) {
    std::vector<uint8_t> odd = DialogItem::Build(Rect{}, 8, "abc", 3);
    std::vector<uint8_t> even = DialogItem::Build(Rect{}, 8, "ab", 2);
    // The span rounds 14 plus the data length up to an even number: 14 + 3 = 17 becomes 18, and 14
    // + 2 = 16 stays 16.
    EXPECT_EQ(DialogItem::ItemSpan(odd.data()), 18u);
    EXPECT_EQ(DialogItem::ItemSpan(even.data()), 16u);
    EXPECT_FALSE(DialogItem::IsDisabled(even.data()));
}

TEST(DialogItemRecordTest, DataIsCutAt255Bytes) {
    std::string text(300, 'x');
    std::vector<uint8_t> record = DialogItem::Build(Rect{}, 8, text.data(), text.size());
    // The length byte holds at most 255, so 300 bytes of data are cut to 255 and the record is 14
    // + 255 + 2 bytes long.
    EXPECT_EQ(DialogItem::DataLength(record.data()), 255);
    EXPECT_EQ(record.size(), 14u + 255u + 2u);
}

}  // namespace
