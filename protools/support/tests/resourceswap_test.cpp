/*
 * Tests SwapResourceCallback, which reverses the bytes of each field of "thng" and "cfrg"
 * resources in place. It returns 1 when it converted and 0 otherwise. The data comes from blocks
 * made by the fake toolbox's NewHandle, so the swap can compare the block's size with the
 * structure's size; one case also passes plain memory. MakeResourceFilePath is checked for its
 * suffix and its truncation.
 */
#include "ResourceSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeHostToolbox.h"
#include "FourCharCode.h"

namespace {

// Byte i holds i, so any moved byte shows.
std::vector<unsigned char> Counting(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = (unsigned char)i;
    return bytes;
}

// Offsets a swap should have touched, as (start, length) pieces.
std::vector<unsigned char> Expected(size_t size, std::vector<std::pair<size_t, size_t>> pieces) {
    std::vector<unsigned char> bytes = Counting(size);
    // Each piece is reversed: the piece (24, 2) becomes 25, 24.
    for (auto [start, length] : pieces)
        for (size_t i = 0; i < length; ++i)
            bytes[start + i] = (unsigned char)(start + length - 1 - i);
    return bytes;
}

// The host hands the callback the bytes of a block of its memory manager.
class ResourceSwapTest : public ::testing::Test {
protected:
    // Copies the contents into a new handle of the fake toolbox and returns the handle's bytes.
    unsigned char* Block(const std::vector<unsigned char>& contents) {
        char** handle = toolbox.NewHandle(int32_t(contents.size()));
        std::copy(contents.begin(), contents.end(), *handle);
        return reinterpret_cast<unsigned char*>(*handle);
    }
    static std::vector<unsigned char> Bytes(const unsigned char* data, size_t size) {
        return std::vector<unsigned char>(data, data + size);
    }
    CFakeHostToolbox toolbox;
};

}  // namespace

TEST_F(ResourceSwapTest, ThngConverts44Bytes) {
    unsigned char* data = Block(Counting(64));
    EXPECT_EQ(SwapResourceCallback(0, FourCharCode("thng"), 0, data), 1);
    // A thng has six 4-byte fields, then 2- and 4-byte fields in turn up to offset 44; bytes 44 to
    // 63 are left as they were.
    EXPECT_EQ(Bytes(data, 64), Expected(64, {{0, 4},
                                             {4, 4},
                                             {8, 4},
                                             {12, 4},
                                             {16, 4},
                                             {20, 4},
                                             {24, 2},
                                             {26, 4},
                                             {30, 2},
                                             {32, 4},
                                             {36, 2},
                                             {38, 4},
                                             {42, 2}}));
}

TEST_F(ResourceSwapTest, CfrgConvertsFourBytesAt32) {
    unsigned char* data = Block(Counting(64));
    // The other arguments (7 and 9) do not change the result: only the four bytes at offset 32
    // swap.
    EXPECT_EQ(SwapResourceCallback(7, FourCharCode("cfrg"), 9, data), 1);
    EXPECT_EQ(Bytes(data, 64), Expected(64, {{32, 4}}));
}

TEST_F(ResourceSwapTest, OtherTypesAreUntouched) {
    // Types match exactly and by case, so "THNG" is not converted.
    for (const char* type : {"PICT", "STR#", "gfrc", "THNG"}) {
        unsigned char* data = Block(Counting(64));
        uint32_t code = (uint32_t(uint8_t(type[0])) << 24) | (uint32_t(uint8_t(type[1])) << 16) |
                        (uint32_t(uint8_t(type[2])) << 8) | uint32_t(uint8_t(type[3]));
        EXPECT_EQ(SwapResourceCallback(0, code, 0, data), 0) << type;
        EXPECT_EQ(Bytes(data, 64), Counting(64)) << type;
    }
    // Null data is not converted.
    EXPECT_EQ(SwapResourceCallback(0, FourCharCode("thng"), 0, nullptr), 0);
}

// The swap converts exactly the structure's bytes, so a resource of that size is converted and a
// byte less leaves it alone. Memory whose size the host cannot tell is converted as the structure
// says: such a host hands only the resources of the library's own file.
TEST_F(ResourceSwapTest, AResourceTooShortForItsStructureIsLeftAlone) {
    constexpr uint32_t kCfrg = FourCharCode("cfrg"), kThng = FourCharCode("thng");
    struct Case {
        uint32_t type;
        size_t size;
        bool converted;
    };
    // A cfrg needs 36 bytes (32 + 4) and a thng 44. One byte less, or an empty block, gives 0 and
    // leaves every byte unchanged.
    for (const Case& c : {Case{kCfrg, 36, true}, Case{kCfrg, 35, false}, Case{kCfrg, 0, false},
                          Case{kThng, 44, true}, Case{kThng, 43, false}, Case{kThng, 20, false}}) {
        std::vector<unsigned char> contents = Counting(c.size);
        unsigned char* data = Block(contents);
        EXPECT_EQ(SwapResourceCallback(0, c.type, 0, data), c.converted ? 1 : 0) << c.size;
        if (!c.converted) {
            EXPECT_EQ(Bytes(data, c.size), contents) << c.size;
        }
    }
    std::vector<unsigned char> loose = Counting(64);
    // Memory not taken from a handle is still converted as the structure says.
    EXPECT_EQ(SwapResourceCallback(0, FourCharCode("cfrg"), 0, loose.data()), 1);
    EXPECT_EQ(loose, Expected(64, {{32, 4}}));
}

TEST(ResourceSwap, ResourceFilePathAppendsRsr) {
    char path[260];
    // ".rsr" is appended. A long name is cut to 255 characters before the suffix, and an 8-byte
    // buffer holds 7 characters plus the terminator, giving "abcdef.".
    MakeResourceFilePath("C:\\Plug-Ins\\Mirelle.dpm", path, sizeof path);
    EXPECT_STREQ(path, "C:\\Plug-Ins\\Mirelle.dpm.rsr");
    const std::string longName(300, 'x');
    MakeResourceFilePath(longName.c_str(), path, sizeof path);
    EXPECT_EQ(std::string(path), std::string(255, 'x') + ".rsr");
    char small[8];
    MakeResourceFilePath("abcdef", small, sizeof small);
    EXPECT_STREQ(small, "abcdef.");
}
