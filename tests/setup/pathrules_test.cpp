/*
 * Checks IsAcceptedPath against a table of path forms that must be accepted or refused, plus a
 * path with an embedded NUL, and checks IsRootPath on drive and share roots. Accepted paths are
 * absolute drive or share paths that hold no relative parts, device prefixes, wildcards, streams
 * or control characters.
 */
#include "PathRules.h"

#include <gtest/gtest.h>

namespace {

// One table row: the path given to IsAcceptedPath and the result expected from it.
struct PathCase {
    const TDWideChar* path;
    bool accepted;
};

class AcceptedPath : public testing::TestWithParam<PathCase> {};

TEST_P(AcceptedPath, OnlyAbsoluteDriveAndSharePathsWithoutTricks) {
    EXPECT_EQ(IsAcceptedPath(TDUnicodeString(GetParam().path)), GetParam().accepted);
}

// Each PathCase runs as its own test, so a refused form reports its own failure.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedPath,
    testing::Values(
        PathCase{TDW("C:\\Audio\\Plugins"), true}, PathCase{TDW("c:\\"), true},
        PathCase{TDW("D:\\VST\\sub\\"), true}, PathCase{TDW("C:/Audio/VST"), true},
        PathCase{TDW("C:\\a\\\\b"), true},  // a doubled separator stays harmless
        PathCase{TDW("\\\\server\\share\\VST"), true}, PathCase{TDW("\\\\server\\share"), true},
        PathCase{TDW("C:\\Program Files\\Tidemar\\x.dll"), true},
        PathCase{TDW("C:\\a\\b.c\\.hidden"), true}, PathCase{TDW("C:\\Caf\u00e9"), true},
        // Relative, drive-relative and root-relative forms.
        PathCase{TDW(""), false}, PathCase{TDW("VST"), false}, PathCase{TDW("C:VST"), false},
        PathCase{TDW("C:"), false}, PathCase{TDW("\\VST"), false}, PathCase{TDW("..\\VST"), false},
        // Device and raw namespaces, incomplete shares.
        PathCase{TDW("\\\\?\\C:\\VST"), false}, PathCase{TDW("\\\\.\\PhysicalDrive0"), false},
        PathCase{TDW("\\\\..\\share\\x"), false}, PathCase{TDW("\\\\server"), false},
        PathCase{TDW("\\\\server\\"), false}, PathCase{TDW("//server/share/x"), false},
        // Leftover parent and current references, with either separator.
        PathCase{TDW("C:\\..\\Windows"), false}, PathCase{TDW("C:\\a\\.."), false},
        PathCase{TDW("C:\\a\\.\\b"), false}, PathCase{TDW("C:\\a/../b"), false},
        PathCase{TDW("C:\\a\\...\\b"), false},
        // Wildcards, streams, control characters.
        PathCase{TDW("C:\\VST\\*"), false}, PathCase{TDW("C:\\VST\\?.dll"), false},
        PathCase{TDW("C:\\VST\\x.dll:stream"), false}, PathCase{TDW("C:\\VST\nD:\\x"), false},
        PathCase{TDW("C:\\a<b"), false}, PathCase{TDW("C:\\a|b"), false}));

TEST(AcceptedPath, EmbeddedNulIsRefused) {
    // The length of 6 passes the NUL and the "b" after it, so the check must cover the whole
    // counted string and not stop at the NUL.
    const TDWideChar text[] = {'C', ':', '\\', 'a', 0, 'b'};
    EXPECT_FALSE(IsAcceptedPath(TDUnicodeString(text, 6)));
}

// "C:" counts as a root here, although IsAcceptedPath refuses it as a path.
TEST(RootPath, DriveAndShareRootsOnly) {
    EXPECT_TRUE(IsRootPath(TDUnicodeString(TDW("C:\\"))));
    EXPECT_TRUE(IsRootPath(TDUnicodeString(TDW("C:"))));
    EXPECT_TRUE(IsRootPath(TDUnicodeString(TDW("\\\\server\\share"))));
    EXPECT_TRUE(IsRootPath(TDUnicodeString(TDW("\\\\server\\share\\"))));
    EXPECT_FALSE(IsRootPath(TDUnicodeString(TDW("C:\\a"))));
    EXPECT_FALSE(IsRootPath(TDUnicodeString(TDW("\\\\server\\share\\a"))));
}

}  // namespace
