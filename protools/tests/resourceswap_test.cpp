/*
 * Tests SwapResourceCallback on plain vector memory: thng and cfrg resources have their fields
 * byte-reversed in place and return 1, while any other type, or null data, returns 0 untouched.
 * MakeResourceFilePath is checked for its ".rsr" suffix and its truncation.
 */
#include "FourCharCode.h"
#include "ResourceSwap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Byte i holds i, so a reversed field shows its offsets in reverse.
std::vector<unsigned char> Counting(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (unsigned char)i;
    return bytes;
}

// Offsets a swap should have touched, as (start, length) pieces.
std::vector<unsigned char> Expected(size_t size, std::vector<std::pair<size_t, size_t>> pieces) {
    std::vector<unsigned char> bytes = Counting(size);
    // Each (start, length) piece is reversed in place: (30, 2) becomes 31, 30.
    for (auto [start, length] : pieces)
        for (size_t i = 0; i < length; ++i)
            bytes[start + i] = (unsigned char)(start + length - 1 - i);
    return bytes;
}

}  // namespace

TEST(ResourceSwap, ThngConverts44Bytes) {
    std::vector<unsigned char> bytes = Counting(64);
    EXPECT_EQ(SwapResourceCallback(0, FourCharCode("thng"), 0, bytes.data()), 1);
    // Six 4-byte fields, then 2- and 4-byte fields in turn, up to offset 44; the rest is
    // untouched.
    EXPECT_EQ(bytes, Expected(64, {{0, 4}, {4, 4}, {8, 4}, {12, 4}, {16, 4}, {20, 4}, {24, 2},
                                   {26, 4}, {30, 2}, {32, 4}, {36, 2}, {38, 4}, {42, 2}}));
}

TEST(ResourceSwap, CfrgConvertsFourBytesAt32) {
    std::vector<unsigned char> bytes = Counting(64);
    // Only the type selects the layout: the arguments 7 and 9 leave the result as with 0.
    EXPECT_EQ(SwapResourceCallback(7, FourCharCode("cfrg"), 9, bytes.data()), 1);
    EXPECT_EQ(bytes, Expected(64, {{32, 4}}));
}

TEST(ResourceSwap, OtherTypesAreUntouched) {
    // Matching is exact and by case, so "THNG" and the other types return 0.
    for (const char* type : {"PICT", "STR#", "gfrc", "THNG"}) {
        std::vector<unsigned char> bytes = Counting(64);
        uint32_t code = (uint32_t(uint8_t(type[0])) << 24) | (uint32_t(uint8_t(type[1])) << 16) |
                        (uint32_t(uint8_t(type[2])) << 8) | uint32_t(uint8_t(type[3]));
        EXPECT_EQ(SwapResourceCallback(0, code, 0, bytes.data()), 0) << type;
        EXPECT_EQ(bytes, Counting(64)) << type;
    }
    // Null data returns 0.
    EXPECT_EQ(SwapResourceCallback(0, FourCharCode("thng"), 0, nullptr), 0);
}

TEST(ResourceSwap, ResourceFilePathAppendsRsr) {
    char path[260];
    // The path is cut to 255 characters before ".rsr", and a small buffer keeps only what fits
    // with its terminator.
    MakeResourceFilePath("C:\\Plug-Ins\\Mirelle.dpm", path, sizeof path);
    EXPECT_STREQ(path, "C:\\Plug-Ins\\Mirelle.dpm.rsr");
    const std::string longName(300, 'x');
    MakeResourceFilePath(longName.c_str(), path, sizeof path);
    EXPECT_EQ(std::string(path), std::string(255, 'x') + ".rsr");
    char small[8];
    MakeResourceFilePath("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "abcdef.");
}
