// The resource description text: each kind of value gives the bytes the classic layout stores
// (big-endian numbers, length-prefixed and zero-terminated strings), and faults name their line.
#include "ResourceDescription.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Packs four characters into one number, the first character in the top byte, so the value reads
// like the characters as a big-endian 32-bit word; the uint8_t casts keep characters above 0x7F
// from sign-extending into the higher bytes.
constexpr uint32_t Code(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint8_t(c[3]);
}

// Parses text as a file named "t.rdesc" with an empty folder. The error is cleared first, so any
// message belongs to this call. A failed parse must leave the output empty, so every fault case
// also checks that callers get all resources or none.
std::vector<SResourceEntry> Parse(const std::string& text, std::string& error) {
    std::vector<SResourceEntry> resources;
    error.clear();
    if (!ParseResourceDescription(text, "t.rdesc", "", resources, error)) {
        EXPECT_TRUE(resources.empty());
    }
    return resources;
}

TEST(ResourceDescription, ValuesGiveTheirBigEndianBytes) {
    const struct {
        const char* line;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"u8 0 255 -1", {0x00, 0xFF, 0xFF}},
        {"i16 -1 0x1234", {0xFF, 0xFF, 0x12, 0x34}},
        {"u16 65535 -32768", {0xFF, 0xFF, 0x80, 0x00}},
        {"u32 0x01008000", {0x01, 0x00, 0x80, 0x00}},
        {"i32 -2", {0xFF, 0xFF, 0xFF, 0xFE}},
        {"i16le -2 0x1234", {0xFE, 0xFF, 0x34, 0x12}},
        {"u32le 0x01008000", {0x00, 0x80, 0x00, 0x01}},
        {"ostype 'TdFx' 'PEN '", {'T', 'd', 'F', 'x', 'P', 'E', 'N', ' '}},
        {"pstr \"ab\" \"\"", {2, 'a', 'b', 0}},
        {"pstr \"a\\\"\\\\\"  # \"quoted\"", {3, 'a', '"', '\\'}},
        {"cstr \"hi\"", {'h', 'i', 0}},
        {"bytes 00 7f Ff", {0x00, 0x7F, 0xFF}},
        {"zeros 3", {0, 0, 0}},
        {"zeros 0", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto resources =
            Parse(std::string("resource 'TEST' 1\n  ") + c.line + "\nend\n", error);
        ASSERT_EQ(resources.size(), 1u) << c.line << ": " << error;
        EXPECT_EQ(resources[0].data, c.bytes) << c.line;
    }
}

// Alignment counts from the start of the resource's data. Three bytes, then align 4 adds one zero
// (length 4), and u8 9 makes it 5. Align 2 adds one zero (6), and align 4 adds two more (8).
TEST(ResourceDescription, AlignPadsTheResourceToAMultiple) {
    std::string error;
    const auto resources =
        Parse("resource 'TEST' 1\n u8 1 2 3\n align 4\n u8 9\n align 2\n align 4\nend\n", error);
    ASSERT_EQ(resources.size(), 1u) << error;
    EXPECT_EQ(resources[0].data, (std::vector<uint8_t>{1, 2, 3, 0, 9, 0, 0, 0}));
}

// A comment line and a blank line between resources are skipped. An id may be negative and
// attributes may be hex. A resource with no name gets an empty name, and one with no value lines
// gets empty data.
TEST(ResourceDescription, ResourcesKeepTypeIdNameAttributesAndOrder) {
    std::string error;
    const auto resources = Parse(
        "# two resources\n"
        "resource 'STR ' -128 \"Name\" attributes 0x20\n  pstr \"x\"\nend\n\n"
        "resource 'ppat' 1001\nend\n",
        error);
    ASSERT_EQ(resources.size(), 2u) << error;
    EXPECT_EQ(resources[0].type, Code("STR "));
    EXPECT_EQ(resources[0].id, -128);
    EXPECT_EQ(resources[0].name, "Name");
    EXPECT_EQ(resources[0].attributes, 0x20);
    EXPECT_EQ(resources[1].type, Code("ppat"));
    EXPECT_EQ(resources[1].id, 1001);
    EXPECT_EQ(resources[1].name, "");
    EXPECT_TRUE(resources[1].data.empty());
}

TEST(ResourceDescription, FaultsNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"resource 'TEST' 1\n u8 256\nend\n", "t.rdesc:2: number out of range: 256"},
        {"resource 'TEST' 1\n u16le 65536\nend\n", "t.rdesc:2: number out of range: 65536"},
        {"resource 'TEST' 1\n i16 -32769\nend\n", "t.rdesc:2: number out of range: -32769"},
        {"resource 'TEST' 1\n u32 4294967296\nend\n", "t.rdesc:2: number out of range: 4294967296"},
        {"resource 'TEST' 1\n u8 12x\nend\n", "t.rdesc:2: not a number: 12x"},
        {"resource 'TEST' 1\n u8\nend\n", "t.rdesc:2: 'u8' needs a value"},
        {"resource 'TEST' 1\n float 1\nend\n",
         "t.rdesc:2: unknown value kind 'float' (or a missing 'end')"},
        {"resource 'TEST' 1\n pstr \"open\nend\n", "t.rdesc:2: string without its closing quote"},
        {"resource 'TEST' 1\n pstr \"a\\n\"\nend\n", "t.rdesc:2: only \\\" and \\\\ are escapes"},
        {"resource 'TES' 1\nend\n", "t.rdesc:1: a four-character code has four characters: 'TES'"},
        {"resource 'TEST' 32768\nend\n", "t.rdesc:1: number out of range: 32768"},
        {"resource 'TEST' 1 \"\"\nend\n", "t.rdesc:1: a resource name has 1 to 255 characters"},
        {"resource 'TEST' 1 \"n\" locked\nend\n",
         "t.rdesc:1: only 'attributes n' may follow the name"},
        {"resource 'TEST' 1\nend\nresource 'TEST' 1\nend\n",
         "t.rdesc:3: 'TEST' 1 is described twice"},
        {"\n\nresource 'TEST' 1\n u8 1\n", "t.rdesc:3: resource without 'end'"},
        {"u8 1\n", "t.rdesc:1: 'include' or 'resource' expected, not 'u8'"},
        {"resource 'TEST' 1\n bytes 1\nend\n", "t.rdesc:2: bytes are two hex digits each: 1"},
        {"resource 'TEST' 1\n align 0\nend\n", "t.rdesc:2: number out of range: 0"},
        {"resource 'TEST' 1\n cstr \"a\" 'abcd'\nend\n", "t.rdesc:2: cstr takes \"strings\""},
        {"include \"absent.rdesc\"\n", "t.rdesc:1: absent.rdesc: cannot be read"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(Parse(c.text, error).empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // 256 characters is the first length past the 255 a length prefix can hold.
    std::string error;
    EXPECT_TRUE(
        Parse(std::string("resource 'TEST' 1\n pstr \"") + std::string(256, 'a') + "\"\nend\n",
              error)
            .empty());
    EXPECT_EQ(error, "t.rdesc:2: a length-prefixed string holds at most 255 characters");
}

// An included file's resources come where the include stands; a file that includes itself is
// stopped at the nesting limit.
TEST(ResourceDescription, IncludesAreReadRelativeToTheIncludingFile) {
    // RESOURCE_DESCRIPTION_DIR comes from the build; the shared file must give one 'BBBB' resource
    // holding the byte 0xBB, placed between the two inline resources.
    const std::string folder = RESOURCE_DESCRIPTION_DIR "/tests/";
    const std::string shared = "rsrcdesc_shared.rdesc";
    const std::string loop = "rsrcdesc_loop.rdesc";
    std::string error;
    std::vector<SResourceEntry> resources;
    ASSERT_TRUE(ParseResourceDescription(
        "resource 'AAAA' 1\nend\ninclude \"" + shared + "\"\nresource 'CCCC' 3\nend\n", "t.rdesc",
        folder, resources, error))
        << error;
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[1].type, Code("BBBB"));
    EXPECT_EQ(resources[1].data, (std::vector<uint8_t>{0xBB}));
    EXPECT_EQ(resources[2].type, Code("CCCC"));

    // A file that includes itself has to fail with the nesting message rather than recurse without
    // end.
    EXPECT_FALSE(ReadResourceDescription(folder + loop, resources, error));
    EXPECT_NE(error.find("includes nested too deeply"), std::string::npos) << error;
}

}  // namespace
