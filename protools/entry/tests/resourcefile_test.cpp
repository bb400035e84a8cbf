/*
 * Tests how the plug-in's resource file is opened and how CResourceCache loads resources, against
 * a fake toolbox that logs fork, use, fetch, detach and memory calls. UsePlugInResFile opens the
 * fork on first use, makes it current and returns the file that was current before.
 * RestoreResFile, given the file that was current before the outermost use, closes the fork. The
 * cache loads a detached copy padded with two zero bytes, holds ten entries and evicts the one
 * with the oldest tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "DAEError.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "PlugInEntry.h"
#include "ResourceCache.h"

namespace {

// Builds a length-prefixed name: byte 0 holds the length and the text follows, so "tdpl" gives {4,
// 't', 'd', 'p', 'l'}. Texts longer than 255 bytes do not fit.
struct PName {
    explicit PName(const std::string& text) {
        bytes[0] = (unsigned char)text.size();
        std::copy(text.begin(), text.end(), bytes + 1);
    }
    unsigned char bytes[256] = {0};
};

}  // namespace

// A nested use only switches files: the second call returns 7 and logs nothing new. Once file 4
// has been made current, the next use returns 4 and makes 7 current again. Restoring 4 and 7 only
// switches files, while restoring 3, the file current before the outermost use, closes the fork.
TEST(PlugInResFile, NestedUseOpensTheForkOnce) {
    CFakeHostToolbox toolbox;
    toolbox.currentFile = 3;
    EXPECT_EQ(UsePlugInResFile(), 3);
    EXPECT_EQ(toolbox.currentFile, 7);
    EXPECT_EQ(UsePlugInResFile(), 7);
    EXPECT_EQ(toolbox.log, "forkuse(7)");
    toolbox.UseResFile(4);  // another file made current in between
    EXPECT_EQ(UsePlugInResFile(), 4);
    EXPECT_EQ(toolbox.log, "forkuse(7)use(4)use(7)");
    toolbox.log.clear();
    RestoreResFile(4);
    RestoreResFile(7);
    EXPECT_EQ(toolbox.log, "use(4)use(7)");
    RestoreResFile(3);
    EXPECT_EQ(toolbox.log, "use(4)use(7)closefork(7)use(3)");
    EXPECT_EQ(toolbox.currentFile, 3);
}

// A fork reference of 0 makes UsePlugInResFile throw CDAEError -7400 and leaves the nesting depth
// at 0, so the next call opens the fork again.
TEST(PlugInResFile, AForkThatCannotBeOpenedThrows) {
    CFakeHostToolbox toolbox;
    toolbox.forkReference = 0;
    try {
        UsePlugInResFile();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7400);
    }
    toolbox.forkReference = 7;
    toolbox.currentFile = 2;
    EXPECT_EQ(UsePlugInResFile(), 2);  // the depth was left at 0: the fork is opened now
    RestoreResFile(2);
    EXPECT_EQ(toolbox.log, "forkforkuse(7)closefork(7)use(2)");
}

// The copy gets two trailing zero bytes, so {1,2,3} becomes {1,2,3,0,0}. The fork is closed and
// the earlier file made current again before the fetched memory is locked and disposed of. A name
// that is not present gives null.
TEST(ResourceCache, LoadsACopyWithTwoZeroBytes) {
    CFakeHostToolbox toolbox;
    toolbox.AddResource(FourCharCode("PcTL"), "tdpl", {1, 2, 3});
    auto bytes = CResourceCache::LoadResource(FourCharCode("PcTL"), PName("tdpl").bytes);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (ResourceBytes{1, 2, 3, 0, 0}));
    EXPECT_EQ(toolbox.log, "forkuse(7)nameddetachclosefork(7)use(1)lockunlockdispose");
    EXPECT_EQ(CResourceCache::LoadResource(FourCharCode("PcTL"), PName("tdxx").bytes), nullptr);
}

// The by-name fetch returns "other", so that result is released. The cache then fetches by index
// from the last: index 3 is released, and index 2 matches and is detached.
TEST(ResourceCache, FindsTheNameByIndexWhenTheNamedFetchAnswersAnother) {
    CFakeHostToolbox toolbox;
    const uint32_t type = FourCharCode("DgEQ");
    toolbox.AddResource(type, "other", {9});
    toolbox.AddResource(type, "tdpl", {5});
    toolbox.AddResource(type, "third", {7});
    toolbox.namedAnswer = 0;  // the by-name fetch answers "other"
    auto bytes = CResourceCache::LoadResource(type, PName("tdpl").bytes);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, (ResourceBytes{5, 0, 0}));
    EXPECT_EQ(toolbox.log,
              "forkuse(7)namedreleaseind(3)releaseind(2)detachclosefork(7)use(1)lockunlockdispose");
}

// Ticks advance before each access so that every entry gets its own use time. Ten types fill the
// cache. Refreshing the first type makes the second the oldest, so the eleventh type evicts the
// second, which then has to be loaded again.
TEST(ResourceCache, EvictsTheEntryUsedLongestAgo) {
    CFakeHostToolbox toolbox;
    PName name("tdpl");
    for (uint32_t i = 0; i < 11; ++i) toolbox.AddResource(0x41414100u + i, "tdpl", {uint8_t(i)});
    CResourceCache cache;
    for (uint32_t i = 0; i < 10; ++i) {
        ++toolbox.ticks;
        const ResourceBytes* bytes = cache.GetCachedResource(0x41414100u + i, name.bytes);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ((*bytes)[0], i);
    }
    EXPECT_EQ(toolbox.loads, 10);
    ++toolbox.ticks;
    cache.GetCachedResource(0x41414100u, name.bytes);  // refreshes the first type, no load
    EXPECT_EQ(toolbox.loads, 10);
    ++toolbox.ticks;
    cache.GetCachedResource(0x4141410Au, name.bytes);  // the eleventh type evicts the second
    EXPECT_EQ(toolbox.loads, 11);
    cache.GetCachedResource(0x41414100u, name.bytes);
    EXPECT_EQ(toolbox.loads, 11);
    cache.GetCachedResource(0x41414101u, name.bytes);
    EXPECT_EQ(toolbox.loads, 12);
}

// A null result is cached as well: after the resource is added, the same request still gives null
// and makes no toolbox call.
TEST(ResourceCache, AFailedLoadIsCachedToo) {
    CFakeHostToolbox toolbox;
    CResourceCache cache;
    PName name("tdpl");
    ++toolbox.ticks;
    EXPECT_EQ(cache.GetCachedResource(FourCharCode("BkSF"), name.bytes), nullptr);
    toolbox.AddResource(FourCharCode("BkSF"), "tdpl", {1});
    toolbox.log.clear();
    EXPECT_EQ(cache.GetCachedResource(FourCharCode("BkSF"), name.bytes), nullptr);
    EXPECT_EQ(toolbox.log, "");
}

// PreloadResources loads each of the ten kPreloadTypes once, with "PgTL" first and "BkSF" last.
TEST(ResourceCache, PreloadsTheTenTypes) {
    CFakeHostToolbox toolbox;
    for (uint32_t type : CResourceCache::kPreloadTypes) toolbox.AddResource(type, "tdpl", {1});
    CResourceCache cache;
    ++toolbox.ticks;
    cache.PreloadResources(PName("tdpl").bytes);
    EXPECT_EQ(toolbox.loads, 10);
    EXPECT_EQ(CResourceCache::kPreloadTypes[0], FourCharCode("PgTL"));
    EXPECT_EQ(CResourceCache::kPreloadTypes[9], FourCharCode("BkSF"));
}
