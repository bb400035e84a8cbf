// Running out of memory in the DSP services: a call that cannot allocate throws std::bad_alloc and
// keeps nothing it read, and leaves no record it destroyed in use.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "DSIAccessors.h"
#include "DSP.h"
#include "DSPHost.h"
#include "DsiWorld.h"
#include "FailingAllocation.h"
#include "FakeDSPHost.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"

namespace {

// The resource is read, then the list of held resources cannot grow: the resource must not be
// left read and unheld, with the plug-in's fork open and current. Room is made before the read.
class ToolboxFailingAfterRead : public CFakeHostToolbox {
public:
    char** GetResource(uint32_t type, int16_t id) override {
        char** resource = CFakeHostToolbox::GetResource(type, id);
        if (failAfterRead) failing_allocation::FailAfter(0);
        return resource;
    }
    bool failAfterRead = false;
};

TEST(DSPOutOfMemoryTest, APlugInResourceIsHeldOrNotRead) {
    ToolboxFailingAfterRead toolbox;
    toolbox.currentFile = 3;
    toolbox.AddResource(FourCharCode("SACD"), "", {1, 2, 3}, 7);
    toolbox.log.reserve(256);  // the fake's own log needs no memory while allocations fail
    IDSPHost& host = GetDSPHost();

    toolbox.failAfterRead = true;
    HostHandle code = nullptr;
    try {
        code = host.GetPlugInResource(FourCharCode("SACD"), 7);
    } catch (const std::bad_alloc&) {
    }
    failing_allocation::Disarm();
    toolbox.failAfterRead = false;
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(toolbox.log, "forkuse(7)get(7)use(3)");
    EXPECT_EQ(toolbox.currentFile, 3);
    toolbox.log.clear();
    host.ReleaseResource(code);
    EXPECT_EQ(toolbox.log, "releaseclosefork(7)use(3)");

    // No room at all: nothing is read.
    toolbox.log.clear();
    HostHandle first = host.GetPlugInResource(FourCharCode("SACD"), 7);  // the list is full
    failing_allocation::FailAfter(0);
    EXPECT_THROW(host.GetPlugInResource(FourCharCode("SACD"), 7), std::bad_alloc);
    failing_allocation::Disarm();
    EXPECT_EQ(toolbox.log, "forkuse(7)get(7)use(3)");
    EXPECT_EQ(toolbox.currentFile, 3);
    host.ReleaseResource(first);
}

// Set up again when the new shell cannot be allocated: the object keeps no shell that was
// destroyed, so deleting it destroys nothing twice (the heap or the address sanitizer stops the
// program where it would).
TEST(DSPOutOfMemoryTest, ASetUpThatCannotMakeTheShellKeepsNoDestroyedShell) {
    FakeDsiModuleLoader loader;
    SetDsiModuleLoader(&loader);
    ASSERT_EQ(BindDSIFunctions(), 0);
    SetUseDSIAccessorsForTesting(false);
    FakeDSPHost host;
    DsiWorld world;
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));

    bool setUp = false;
    int failures = 0;
    for (long succeeding = 0; succeeding < 10 && !setUp; ++succeeding) {
        auto* object = new CDSP;
        object->SetUp(dsp);
        ASSERT_NE(object->GetShell(), nullptr);
        failing_allocation::FailAfter(succeeding);
        try {
            object->SetUp(dsp);
            setUp = true;
        } catch (const std::bad_alloc&) {
            ++failures;
        }
        failing_allocation::Disarm();
        delete object;
    }
    EXPECT_TRUE(setUp);
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(setUp);

    UnbindDSIFunctions();
    SetDsiModuleLoader(nullptr);
}

}  // namespace
