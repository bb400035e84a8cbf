// The plug-in module's file record.
#include "PlugInModuleFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FakeViewHost.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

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
    HostFileSpec other{3, 4, {1, 'x'}};
    SetPlugInFileSpec(other);
    EXPECT_EQ(GetPlugInFileSpec().volume, 3);
    EXPECT_EQ(GetPlugInFileSpec().name[1], 'x');
    EXPECT_EQ(host.fileSpecPaths.size(), 1u);
}

}  // namespace
