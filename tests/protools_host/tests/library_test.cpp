// Each pack's x86_64 twin loaded as the Pro Tools host loads it, beside the tests' stand-in host
// libraries: the library registers its open and close routines with the engine at load, opens
// when the engine asks, lists the pack's effect types in factory order, and closes and unloads
// leaving nothing behind.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PackTypes.h"
#include "ProToolsHostPaths.h"
#include "ProToolsTestHost.h"
#include "ResourceFork.h"

namespace {

struct SPackCase {
    const char* pack;
    const char* library;
};

const SPackCase kPacks[] = {
    {"Mirelle", PROTOOLS_LIBRARY_Mirelle},
    {"Tonvale", PROTOOLS_LIBRARY_Tonvale},
    {"Purlane", PROTOOLS_LIBRARY_Purlane},
    {"Workhaven", PROTOOLS_LIBRARY_Workhaven},
};

void ExpectTypes(const SPackCase& pack, const std::vector<pthost::CRoutines::SType>& types) {
    ExpectPackTypes(pack.pack, types);
}

// After the last close and the unload: the stand-ins hold nothing of the library, and the window
// class of the editor is gone.
void ExpectBalanced(const CProToolsTestHost& host) {
    ExpectStandInsBalanced(host);
    WNDCLASSA windowClass;
    EXPECT_FALSE(GetClassInfoA(nullptr, "Local", &windowClass));
}

class ProToolsLibrary : public testing::TestWithParam<SPackCase> {};

TEST_P(ProToolsLibrary, LoadsListsItsTypesAndUnloadsCleanly) {
    const SPackCase& pack = GetParam();
    CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
    ASSERT_TRUE(host.LoadLibrary(pack.library)) << host.Error();
    // At load the library only hands the engine its routines.
    EXPECT_TRUE(host.HasRegisteredOpenClose());
    EXPECT_EQ(host.DAEBalance().registrations, 1);
    EXPECT_EQ(host.DSILog(), "");

    ASSERT_EQ(host.Open(), 0);
    EXPECT_NE(host.DigiExtLog().find(std::string(pack.pack) + ".dpm.rsr)"), std::string::npos)
        << host.DigiExtLog();
    EXPECT_NE(host.DAELog().find("NewNamedLock("), std::string::npos) << host.DAELog();
    const pthost::CRoutines routines = host.Routines();
    EXPECT_EQ(routines.MarkProcessTypesAvailable(1), 0);
    int32_t status = -1;
    const auto types = routines.ListTypes(&status);
    EXPECT_EQ(status, 0);
    ExpectTypes(pack, types);

    EXPECT_EQ(host.Close(), 0);
    EXPECT_NE(host.DigiExtLog().find("ClosePlugInResFile("), std::string::npos);
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

TEST_P(ProToolsLibrary, OpensThroughWinPlugInOpen) {
    const SPackCase& pack = GetParam();
    CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
    ASSERT_TRUE(host.LoadLibrary(pack.library)) << host.Error();
    EXPECT_EQ(host.WinPlugInOpen(72), -1);
    const pthost::CRoutines routines = host.Routines();
    EXPECT_EQ(routines.Call(pthost::kSelGetNumProcessTypes, static_cast<int16_t*>(nullptr)),
              -7003);  // nothing opened
    ASSERT_EQ(host.WinPlugInOpen(73), 0);
    EXPECT_EQ(routines.MarkProcessTypesAvailable(1), 0);
    ExpectTypes(pack, routines.ListTypes());
    EXPECT_EQ(host.WinPlugInClose(), 0);
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

// The resource file beside the library is opened with the library's swap callback, which the
// toolbox calls for every resource on load: the library converts 'cfrg' and 'thng' (answering 1)
// and leaves the other types (answering 0).
TEST(ProToolsLibraryResources, TheResourceFileIsSwappedOnLoad) {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string folder = std::string(temp) + "protools_host_rsrc";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string library = folder + "\\Mirelle.dpm";
    ASSERT_TRUE(CopyFileA(PROTOOLS_LIBRARY_Mirelle, library.c_str(), FALSE));
    std::vector<SResourceEntry> resources(3);
    resources[0].type = FourCharCode("cfrg");
    resources[0].data.assign(64, 0);
    resources[0].data[35] = 1;  // big-endian 1 at offset 32
    resources[1].type = FourCharCode("thng");
    resources[1].id = 128;
    resources[1].data.assign(44, 0);
    resources[2].type = FourCharCode("STR#");
    resources[2].id = 1000;
    resources[2].data = {0, 1, 2, 'o', 'k'};
    {
        const std::vector<uint8_t> bytes = WriteResourceFork(resources);
        std::ofstream file(library + ".rsr", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
    ASSERT_TRUE(host.LoadLibrary(library)) << host.Error();
    ASSERT_EQ(host.Open(), 0);
    SDigiExtBalance balance = host.DigiExtBalance();
    EXPECT_EQ(balance.resFilesOpen, 1);
    EXPECT_EQ(balance.swapCalls, 3);
    EXPECT_EQ(balance.swapAnswers, 2);
    EXPECT_EQ(host.Close(), 0);
    EXPECT_TRUE(host.FreeLibrary());
    balance = host.DigiExtBalance();
    EXPECT_EQ(balance.resFilesOpen, 0);
    EXPECT_EQ(balance.handlesLive, 0);
    DeleteFileA((library + ".rsr").c_str());
    DeleteFileA(library.c_str());
    RemoveDirectoryA(folder.c_str());
}

// An engine that cannot take the open and close routines: the library opens while it loads and
// closes while it unloads.
TEST_P(ProToolsLibrary, OpensAtLoadWhenTheEngineCannotTakeItsRoutines) {
    const SPackCase& pack = GetParam();
    CProToolsTestHost host(PROTOOLS_STANDIN_NOREGISTRATION_FOLDER);
    ASSERT_TRUE(host.LoadLibrary(pack.library)) << host.Error();
    EXPECT_FALSE(host.HasRegisteredOpenClose());
    EXPECT_EQ(host.DigiExtBalance().resFilesOpen, 1);
    const pthost::CRoutines routines = host.Routines();
    EXPECT_EQ(routines.MarkProcessTypesAvailable(1), 0);
    ExpectTypes(pack, routines.ListTypes());
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

TEST_P(ProToolsLibrary, CarriesItsFileVersion) {
    const SPackCase& pack = GetParam();
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(pack.library, &unused);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(pack.library, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);  // .0.0
}

INSTANTIATE_TEST_SUITE_P(Packs, ProToolsLibrary, testing::ValuesIn(kPacks),
                         [](const testing::TestParamInfo<SPackCase>& info) {
                             return std::string(info.param.pack);
                         });

}  // namespace
