// The plug-in module's file record.
#include "PlugInModuleFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeModulePath.h"
#include "FakeViewHost.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Two calls make only one path request to the host, so the spec is built once. On Windows the path
// is the process module's file name; elsewhere it is empty.
TEST(PlugInFileSpecTest, MadeOnceFromTheModulePathAndReplaceable) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    const HostFileSpec& spec = GetPlugInFileSpec();
    GetPlugInFileSpec();
    ASSERT_EQ(host.fileSpecPaths.size(), 1u);
#ifdef _WIN32
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    EXPECT_EQ(host.fileSpecPaths[0], std::string(path, length));
#else
    EXPECT_EQ(host.fileSpecPaths[0], "");
#endif
    EXPECT_EQ(spec.volume, -1);
    // The name is a length-prefixed text: length 1, then 'x'. Replacing the spec makes no new path
    // request.
    HostFileSpec other{3, 4, {1, 'x'}};
    SetPlugInFileSpec(other);
    EXPECT_EQ(GetPlugInFileSpec().volume, 3);
    EXPECT_EQ(GetPlugInFileSpec().name[1], 'x');
    EXPECT_EQ(host.fileSpecPaths.size(), 1u);
}

TEST(PlugInFileSpecTest, PathsOfUpTo255CharactersAreTaken) {
    struct Case {
        size_t length;
        bool taken;
    };
    const Case cases[] = {{1, true},    {254, true},  {255, true},
                          {256, false}, {257, false}, {300, false}};
    for (const Case& c : cases) {
        // Paths of 8 or more characters are "C:\" + p's + ".dpm", so 3 + (length - 7) + 4 equals
        // length. Shorter ones are made of x's.
        const std::string modulePath = c.length < 8
                                           ? std::string(c.length, 'x')
                                           : "C:\\" + std::string(c.length - 7, 'p') + ".dpm";
        ASSERT_EQ(modulePath.size(), c.length);
        uint8_t text[256];
        // Fills the buffer with 0xAA so a length byte left unwritten shows up as a failure.
        std::memset(text, 0xAA, sizeof text);
        // A path is taken while it fits the length byte (up to 255 characters). Longer paths
        // return false and leave an empty text.
        EXPECT_EQ(ReadModulePathText(ReaderOf(modulePath), text), c.taken) << c.length;
        if (c.taken) {
            EXPECT_EQ(text[0], c.length);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), modulePath);
        } else {
            EXPECT_EQ(text[0], 0) << c.length;
        }
    }
}

TEST(PlugInFileSpecTest, NoPathGivesAnEmptyText) {
    uint8_t text[256] = {7};
    // A reader that returns 0 characters gives false and overwrites the seeded 7 with a zero
    // length.
    EXPECT_FALSE(ReadModulePathText([](char*, uint32_t) { return uint32_t(0); }, text));
    EXPECT_EQ(text[0], 0);
}

}  // namespace
