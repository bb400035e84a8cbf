// The embedded editor of a Pro Tools process opens in the host's window: the host hands the
// process a port (selector 47) whose window the library finds through the toolbox (ordinal 7),
// and the knob editor appears there as a child window of class "Local"; a null port takes it away.
#include <windows.h>
#include <gtest/gtest.h>

#include "ProToolsHostPaths.h"
#include "ProToolsTestHost.h"

namespace {

constexpr uint32_t kSelSetViewPort = 47;

HWND FindEditor(HWND parent) {
    return FindWindowExA(parent, nullptr, "Local", nullptr);
}

TEST(ProToolsEditor, OpensInTheWindowOfTheHostsPort) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ProToolsTestHostWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Host", WS_OVERLAPPEDWINDOW, 0, 0,
                                  640, 400, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    {
        CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
        ASSERT_TRUE(host.LoadLibrary(PROTOOLS_LIBRARY_Mirelle)) << host.Error();
        ASSERT_EQ(host.Open(), 0);
        const pthost::CRoutines routines = host.Routines();
        ASSERT_EQ(routines.MarkProcessTypesAvailable(1), 0);
        const auto types = routines.ListTypes();
        ASSERT_FALSE(types.empty());
        const uint32_t key = types.front().type;

        int32_t instance = 0;
        ASSERT_EQ(routines.CreateProcess(key, &instance), 0);
        void* port = host.NewPort(window);
        ASSERT_EQ(routines.Call(kSelSetViewPort, key, instance, port), 0);
        EXPECT_NE(host.DigiExtLog().find("GetPortWindowHandle"), std::string::npos);
        HWND editor = FindEditor(window);
        ASSERT_NE(editor, nullptr);
        RECT client;
        GetClientRect(editor, &client);
        EXPECT_GT(client.right, 0);
        EXPECT_GT(client.bottom, 0);

        EXPECT_EQ(routines.Call(kSelSetViewPort, key, instance, static_cast<void*>(nullptr)), 0);
        EXPECT_EQ(FindEditor(window), nullptr);
        EXPECT_EQ(routines.DeleteProcess(key, instance), 0);
        host.DisposePort(port);
        EXPECT_EQ(host.Close(), 0);
        EXPECT_TRUE(host.FreeLibrary());
        EXPECT_EQ(host.DigiExtBalance().handlesLive, 0);
        EXPECT_EQ(host.DigiExtBalance().resForksOpen, 0);
    }
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
