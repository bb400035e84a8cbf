// Running out of memory in the picture cache: a picture the cache cannot list is not kept.
#include <gtest/gtest.h>

#include "CCachedPicture.h"
#include "FailingAllocation.h"
#include "FakeViewHost.h"

namespace {

// Each allocation of AcquirePicture fails in turn, while the list is full with one picture; a
// failed call keeps no block, and the list and the other picture are as before.
TEST(PictureCacheOutOfMemoryTest, APictureTheCacheCannotListIsNotKept) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    host.pictures[128] = true;
    CCachedPictureManager manager;
    CCachedPicture* first = manager.AcquirePicture(128);
    first->Load(128);
    int failures = 0;
    for (long succeeding = 0; succeeding < 10; ++succeeding) {
        const long live = failing_allocation::Live();
        failing_allocation::FailAfter(succeeding);
        try {
            manager.AcquirePicture(129);
        } catch (const std::bad_alloc&) {
            ++failures;
            failing_allocation::Disarm();
            EXPECT_EQ(failing_allocation::Live(), live) << succeeding;
            EXPECT_EQ(manager.GetPictureCount(), 1) << succeeding;
            continue;
        }
        failing_allocation::Disarm();
        break;
    }
    EXPECT_GE(failures, 2);  // the picture and the longer list each failed once
    EXPECT_EQ(manager.GetPictureCount(), 2);
    EXPECT_EQ(manager.AcquirePicture(128), first);
    EXPECT_EQ(first->GetUseCount(), 2);
}

}  // namespace
