/*
 * Checks the writer's layout byte by byte, a round trip of a sample whose two resources of one
 * type are not adjacent, the empty file, refusal of damaged files, and the writer's throws. The
 * sample covers a named resource, attributes, a negative id and empty data.
 */
#include "ResourceFork.h"

#include <gtest/gtest.h>

#include "FourCharCode.h"

namespace {

SResourceEntry Entry(uint32_t type, int16_t id, std::string name, std::vector<uint8_t> data,
                     uint8_t attributes = 0) {
    SResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.name = std::move(name);
    entry.data = std::move(data);
    entry.attributes = attributes;
    return entry;
}

std::vector<SResourceEntry> Sample() {
    return {Entry(FourCharCode("thng"), 128, "Mirelle", std::vector<uint8_t>(44, 0x11)),
            Entry(FourCharCode("ppat"), 1001, "", {1, 2, 3}, 0x20),
            Entry(FourCharCode("thng"), -5, "", {}),
            Entry(FourCharCode("cfrg"), 0, "", std::vector<uint8_t>(100, 7))};
}

}  // namespace

TEST(ResourceForkTest, WrittenFileHasTheClassicLayout) {
    const std::vector<uint8_t> file = WriteResourceFork(Sample());
    // Header: data at 256, its length the four entries each with a 4-byte length.
    ASSERT_GE(file.size(), 256u);
    EXPECT_EQ(file[0] << 24 | file[1] << 16 | file[2] << 8 | file[3], 256);
    const uint32_t dataLength = file[8] << 24 | file[9] << 16 | file[10] << 8 | file[11];
    // 44 + 3 + 0 + 100 bytes of data plus four 4-byte lengths make 163, so the map sits at 419.
    EXPECT_EQ(dataLength, 44u + 3u + 0u + 100u + 4u * 4u);
    const uint32_t mapOffset = file[4] << 24 | file[5] << 16 | file[6] << 8 | file[7];
    EXPECT_EQ(mapOffset, 256u + dataLength);
    // The map starts with a copy of the header; its type list holds three types (count - 1 = 2).
    for (int i = 0; i < 16; ++i) EXPECT_EQ(file[mapOffset + i], file[i]);
    // Type list offset 28: the type list follows the map header directly.
    EXPECT_EQ(file[mapOffset + 24] << 8 | file[mapOffset + 25], 28);
    EXPECT_EQ(file[mapOffset + 28] << 8 | file[mapOffset + 29], 2);
    // First type thng with two references.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[mapOffset + 30]), 4), "thng");
    // Stored as count minus one: thng's two references give 1.
    EXPECT_EQ(file[mapOffset + 34] << 8 | file[mapOffset + 35], 1);
}

TEST(ResourceForkTest, RoundTripKeepsEveryResource) {
    const std::vector<SResourceEntry> written = Sample();
    const std::vector<uint8_t> file = WriteResourceFork(written);
    std::vector<SResourceEntry> read;
    ASSERT_TRUE(ReadResourceFork(file.data(), file.size(), read));
    // Grouped by type in order of first appearance.
    const int order[] = {0, 2, 1, 3};
    ASSERT_EQ(read.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const SResourceEntry& want = written[order[i]];
        EXPECT_EQ(read[i].type, want.type);
        EXPECT_EQ(read[i].id, want.id);
        EXPECT_EQ(read[i].name, want.name);
        EXPECT_EQ(read[i].attributes, want.attributes);
        EXPECT_EQ(read[i].data, want.data);
    }
}

TEST(ResourceForkTest, EmptyFileRoundTrips) {
    // With no types the stored count wraps to 0xFFFF and reads back as none.
    const std::vector<uint8_t> file = WriteResourceFork({});
    std::vector<SResourceEntry> read;
    ASSERT_TRUE(ReadResourceFork(file.data(), file.size(), read));
    EXPECT_TRUE(read.empty());
}

TEST(ResourceForkTest, DamagedFilesAreRefusedWhole) {
    const std::vector<uint8_t> file = WriteResourceFork(Sample());
    std::vector<SResourceEntry> read;
    // Every truncation fails cleanly.
    for (size_t cut = 0; cut < file.size(); cut += 7)
        EXPECT_FALSE(ReadResourceFork(file.data(), cut, read)) << cut;
    EXPECT_TRUE(read.empty());
    // A resource length running past the data area.
    std::vector<uint8_t> bad = file;
    // Byte 256 is the high byte of the first resource's length, which becomes at least 0x7F000000,
    // far past the data area.
    bad[256] = 0x7F;
    EXPECT_FALSE(ReadResourceFork(bad.data(), bad.size(), read));
    // A map offset past the end.
    bad = file;
    // The high byte of the map offset, which becomes at least 0xFF000000.
    bad[4] = 0xFF;
    EXPECT_FALSE(ReadResourceFork(bad.data(), bad.size(), read));
    EXPECT_FALSE(ReadResourceFork(nullptr, 0, read));
}

TEST(ResourceForkTest, WriterRefusesWhatTheFormatCannotHold) {
    // A repeated type and id, a 256-byte name, and data one byte over 16 MiB each throw.
    EXPECT_THROW(WriteResourceFork({Entry(FourCharCode("STR "), 1, "", {}),
                                    Entry(FourCharCode("STR "), 1, "", {})}),
                 std::length_error);
    EXPECT_THROW(WriteResourceFork({Entry(FourCharCode("STR "), 1, std::string(256, 'a'), {})}),
                 std::length_error);
    EXPECT_THROW(WriteResourceFork({Entry(FourCharCode("STR "), 1, "",
                                          std::vector<uint8_t>((16u << 20) + 1, 0))}),
                 std::length_error);
}
