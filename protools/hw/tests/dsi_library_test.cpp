// The binding against real libraries found with LoadLibrary and GetProcAddress (Windows only).
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DAEError.h"
#include "DSIBinding.h"
#include "DsiModuleLoader.h"
#include "DsiWorld.h"

namespace {

// Loads the named stand-in in place of "DSI.dll" through the system loader.
class RenamingLoader : public IDsiModuleLoader {
public:
    // Keeps the pointer rather than a copy of the string, so the target must outlive the loader;
    // the tests pass string literals.
    explicit RenamingLoader(const char* target) : m_target(target) {}
    // Ignores the requested name and loads the fixed target, so a binding that asks for the DSI
    // library gets one of the test libraries instead.
    void* Load(const char*) override { return GetSystemDsiModuleLoader().Load(m_target); }
    void* FindExport(void* module, const char* name) override {
        return GetSystemDsiModuleLoader().FindExport(module, name);
    }
    void Release(void* module) override { GetSystemDsiModuleLoader().Release(module); }

private:
    const char* m_target;
};

class DsiLibrary : public ::testing::Test {
protected:
    // Unbinds first, while the renaming loader is still installed. It then restores the default
    // loader and the accessor setting, so the next test binds from scratch.
    void TearDown() override {
        UnbindDSIFunctions();
        SetDsiModuleLoader(nullptr);
        SetUseDSIAccessorsForTesting(false);
    }
    int16_t BindTo(const char* target) {
        loader.reset(new RenamingLoader(target));
        SetDsiModuleLoader(loader.get());
        return BindDSIFunctions();
    }
    std::string TakeLog() {
        // GetModuleHandleA takes no load reference, so this handle is valid only while the binding
        // keeps the partial library loaded.
        HMODULE module = GetModuleHandleA("fake_dsi_partial.dll");
        auto log = reinterpret_cast<const char* (*)()>(
            GetSystemDsiModuleLoader().FindExport(module, "FakeDsiLibraryLog"));
        auto clear = reinterpret_cast<void (*)()>(
            GetSystemDsiModuleLoader().FindExport(module, "FakeDsiLibraryClearLog"));
        std::string text = log();
        clear();
        return text;
    }

    DsiWorld world;
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
    std::unique_ptr<RenamingLoader> loader;
};

TEST_F(DsiLibrary, MissingLibrary) {
    EXPECT_EQ(BindTo("no_such_dsi.dll"), kDAEErrNilPointer);
    DsiBoolean flag = 0;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), -1);
}

TEST_F(DsiLibrary, LibraryWithoutHandlerExport) {
    EXPECT_EQ(BindTo("fake_dsi_nohandler.dll"), kDAEErrNilPointer);
    DsiBoolean flag = 0;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), -1);
    EXPECT_FALSE(UseDSIAccessors());
}

TEST_F(DsiLibrary, BoundAndMissingExports) {
    ASSERT_EQ(BindTo("fake_dsi_partial.dll"), 0);
    EXPECT_TRUE(UseDSIAccessors());  // no card of type 18
    DsiBoolean flag = 0;
    EXPECT_EQ(DsiIsDSP321(dsp, &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(DsiIsPresto(dsp, &flag), -1);
    UnbindDSIFunctions();
    EXPECT_EQ(GetModuleHandleA("fake_dsi_partial.dll"), nullptr);
}

TEST_F(DsiLibrary, FallbacksUseTheLibrarysPrimitives) {
    ASSERT_EQ(BindTo("fake_dsi_partial.dll"), 0);
    // Drains whatever the binding itself logged, so the next comparison sees only the command's
    // primitives.
    TakeLog();
    EXPECT_EQ(DsiDoHostCommandOnEmptyHostPort(dsp, 9, 77), 0);
    // The fallback built from the library's primitives waits on the port and then issues the
    // command, each with the caller's timeout of 77.
    EXPECT_EQ(TakeLog(), "wait 2 1 77;command 9 77;");
    const int32_t arguments[] = {4, 5};
    int32_t reply = 0;
    EXPECT_EQ(DsiDoHostCommandWithDataList(dsp, 9, 0, 1, &reply, 2, arguments), 0);
    // Without a caller timeout the list form uses 1000000000. It sends each of the two arguments
    // as its own word, then reads one reply for the reply count of 1.
    EXPECT_EQ(TakeLog(), "wait 2 1 1000000000;command 9 1000000000;send 4;send 5;get;");
    EXPECT_EQ(reply, 0x42);
}

}  // namespace
