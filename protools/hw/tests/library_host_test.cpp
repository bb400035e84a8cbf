// The library's own DSP host services, answered through the installed host toolbox: block sizes,
// the plug-in resource file's resources (made current for each request and restored after) and
// the debugger string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DSPHost.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"

TEST(LibraryDSPHost, AnswersThroughTheToolboxAndThePlugInResourceFile) {
    CFakeHostToolbox toolbox;
    toolbox.currentFile = 3;
    toolbox.AddResource(FourCharCode("PEN "), "", {1});
    toolbox.AddResource(FourCharCode("SACD"), "", {1, 2, 3, 4, 5, 6}, 7);
    toolbox.AddResource(FourCharCode("SACD"), "", {9}, 8);
    IDSPHost& host = GetDSPHost();

    struct Count {
        uint32_t type;
        int32_t count;
    };
    for (const Count& c : {Count{FourCharCode("PEN "), 1}, Count{FourCharCode("SACD"), 2},
                           Count{FourCharCode("DSPC"), 0}}) {
        toolbox.log.clear();
        EXPECT_EQ(host.CountPlugInResources(c.type), c.count);
        EXPECT_EQ(toolbox.log, "forkuse(7)closefork(7)use(3)");
    }

    toolbox.log.clear();
    HostHandle code = host.GetPlugInResource(FourCharCode("SACD"), 7);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(toolbox.log, "forkuse(7)get(7)use(3)");  // the fork stays open for the resource
    EXPECT_EQ(host.GetHandleSize(code), 6);
    EXPECT_EQ(std::vector<char>(*code, *code + 6), (std::vector<char>{1, 2, 3, 4, 5, 6}));
    toolbox.log.clear();
    EXPECT_EQ(host.GetPlugInResource(FourCharCode("SACD"), 9), nullptr);
    EXPECT_EQ(toolbox.log, "use(7)get(9)use(3)");  // nested: the open fork is reused
    toolbox.log.clear();
    host.ReleaseResource(code);
    EXPECT_EQ(toolbox.log, "releaseclosefork(7)use(3)");

    HostHandle block = host.NewHandle(12);
    EXPECT_EQ(host.GetHandleSize(block), 12);

    const unsigned char text[] = {5, 'h', 'e', 'l', 'l', 'o'};
    host.DebugStr(text);
    EXPECT_EQ(toolbox.debugTexts, std::vector<std::string>{"hello"});
}

// A resource fork that cannot be opened answers as a file without the resource; without a toolbox
// every service answers as a host without it.
TEST(LibraryDSPHost, WithoutTheFileOrTheToolboxNothingIsFound) {
    {
        CFakeHostToolbox toolbox;
        toolbox.forkReference = 0;
        toolbox.AddResource(FourCharCode("PEN "), "", {1});
        EXPECT_EQ(GetDSPHost().CountPlugInResources(FourCharCode("PEN ")), 0);
        EXPECT_EQ(GetDSPHost().GetPlugInResource(FourCharCode("PEN "), 0), nullptr);
    }
    IDSPHost& host = GetDSPHost();
    EXPECT_EQ(host.CountPlugInResources(FourCharCode("PEN ")), 0);
    EXPECT_EQ(host.GetPlugInResource(FourCharCode("PEN "), 0), nullptr);
    EXPECT_EQ(host.GetHandleSize(nullptr), 0);
    const unsigned char text[] = {1, 'x'};
    host.DebugStr(text);  // nowhere to go
}
