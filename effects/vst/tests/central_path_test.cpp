// Composing the plug-in central's path from the install folder: one separator, bounded.
#include <gtest/gtest.h>

#include <string>

#include "CentralPath.h"

namespace {

// One folder, and the path ComposeCentralPath must write for it with the name PRL64.pkc.
struct PathCase {
    const char* folder;
    const char* expected;
};

// A backslash is inserted only when the folder does not already end in one; an empty folder yields
// the bare name.
TEST(CentralPath, SeparatorOnlyWhenNeeded) {
    const PathCase cases[] = {
        {"C:\\Packs\\Purlane", "C:\\Packs\\Purlane\\PRL64.pkc"},
        {"C:\\Packs\\Purlane\\", "C:\\Packs\\Purlane\\PRL64.pkc"},
        {"", "PRL64.pkc"},  // composed, but start-up takes no folder that is not absolute
    };
    for (const PathCase& c : cases) {
        char path[260];
        EXPECT_TRUE(ComposeCentralPath(c.folder, "PRL64.pkc", path, sizeof path)) << c.folder;
        EXPECT_STREQ(path, c.expected);
    }
}

// The size counts the terminator, so 15 characters need 16 bytes; on failure the buffer is left as
// an empty string.
TEST(CentralPath, TooLongMeansNoPath) {
    char path[16];
    EXPECT_TRUE(ComposeCentralPath("C:\\abcdef", "X.pkc", path, sizeof path));  // 15: fits exactly
    EXPECT_STREQ(path, "C:\\abcdef\\X.pkc");
    // 16: no room for the end
    EXPECT_FALSE(ComposeCentralPath("C:\\abcdefg", "X.pkc", path, sizeof path));
    EXPECT_STREQ(path, "");
    const std::string longFolder(300, 'a');
    char full[260];
    EXPECT_FALSE(ComposeCentralPath(longFolder.c_str(), "PRL64.pkc", full, sizeof full));
}

// Accepted: a letter drive with a separator, or two leading separators followed by a name.
// Rejected: relative or drive-relative paths, a rooted path without a drive, a digit drive, bare
// or tripled leading separators, and null.
TEST(CentralPath, OnlyAbsoluteFoldersNameOnePlace) {
    const struct {
        const char* folder;
        bool absolute;
    } cases[] = {
        {"C:\\Packs\\Purlane", true},
        {"c:/Packs", true},
        {"Z:\\", true},
        {"\\\\server\\share", true},
        {"//server/share", true},
        {"", false},
        {".", false},
        {"..\\Packs", false},
        {"Packs\\Purlane", false},
        {"C:", false},
        {"C:Packs", false},
        {"\\Packs", false},
        {"\\\\", false},
        {"\\\\\\x", false},
        {"1:\\Packs", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsoluteFolder(c.folder), c.absolute) << (c.folder ? c.folder : "null");
}

}  // namespace
