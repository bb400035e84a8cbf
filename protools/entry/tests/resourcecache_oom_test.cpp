// Running out of memory while a resource is copied out of the library's resource file: the
// resource, already detached from the file, is still unlocked and disposed of.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "FailingAllocation.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "ResourceCache.h"

namespace {

TEST(ResourceCacheOutOfMemoryTest, AResourceWhoseCopyCannotBeMadeIsDisposedOf) {
    CFakeHostToolbox toolbox;
    toolbox.AddResource(FourCharCode("PcTL"), "tdpl", std::vector<unsigned char>(1000, 7));
    const unsigned char name[] = {4, 't', 'd', 'p', 'l'};
    failing_allocation::FailSize(1002);  // the copy, two bytes longer than the resource
    EXPECT_THROW(CResourceCache::LoadResource(FourCharCode("PcTL"), name), std::bad_alloc);
    failing_allocation::Disarm();
    const std::string& log = toolbox.log;
    const size_t detached = log.find("detach");
    ASSERT_NE(detached, std::string::npos);
    EXPECT_EQ(log.substr(log.find("lock", detached)), "lockunlockdispose");

    toolbox.log.clear();
    auto bytes = CResourceCache::LoadResource(FourCharCode("PcTL"), name);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->size(), 1002u);
}

}  // namespace
