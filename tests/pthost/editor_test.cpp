// The embedded editor in the host's window: a pack's x86_64 twin, loaded beside the stand-in host
// libraries, gets a drawing port over a window of the test (the stand-in DigiExt.dll's port, whose
// window the library finds through ordinal 7); the process's view port then opens the knob editor
// in a child window 80 pixels below the top of the host's window. The window is kept as a
// screenshot in the build tree; taking the port away closes the editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/ProToolsHost.h"
// Last: they bring in the system headers.
#include "ProToolsHostPaths.h"
#include "ProToolsTestHost.h"
#include "TestSupport.h"

#ifndef PTHOST_SCREENSHOT
#error "PTHOST_SCREENSHOT names the screenshot file"
#endif

namespace {

constexpr uint32_t kSelGetViewRect = 4;
constexpr uint32_t kSelSetViewPort = 47;

constexpr uint32_t Code(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// The view rectangle as the host reads it: top, left, bottom, right.
struct SHostRect {
    int16_t top, left, bottom, right;
};

// A top-level window standing for the host's plug-in window.
class CHostWindow {
public:
    CHostWindow(int width, int height) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "PTHostWindow";
        RegisterClassA(&windowClass);
        RECT frame{0, 0, width, height};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        window_ =
            CreateWindowExA(0, "PTHostWindow", "Pro Tools host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            40, 40, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
        PumpMessages(200);
    }
    ~CHostWindow() {
        if (window_) DestroyWindow(window_);
        UnregisterClassA("PTHostWindow", GetModuleHandleA(nullptr));
    }
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
};

TEST(EmbeddedEditor, OpensInTheHostsWindowThroughThePort) {
    CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
    ASSERT_TRUE(host.LoadLibrary(PROTOOLS_LIBRARY_Mirelle)) << host.Error();
    ASSERT_EQ(host.Open(), 0);
    const pthost::CRoutines routines = host.Routines();
    ASSERT_EQ(routines.MarkProcessTypesAvailable(1), 0);

    const uint32_t echo = Code("tdec");  // 3 knobs: an editor 204 x 134
    int32_t inst = 0;
    ASSERT_EQ(routines.CreateProcess(echo, &inst), 0);
    SHostRect rect{-1, -1, -1, -1};
    ASSERT_EQ(routines.Call(kSelGetViewRect, echo, inst, &rect), 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 134);
    EXPECT_EQ(rect.right, 204);

    {
        CHostWindow window(400, 240);
        ASSERT_NE(window.Handle(), nullptr);
        void* port = host.NewPort(window.Handle());
        ASSERT_NE(port, nullptr);
        ASSERT_EQ(routines.Call(kSelSetViewPort, echo, inst, port), 0);
        PumpMessages(200);

        HWND child = FindWindowExA(window.Handle(), nullptr, "Local", nullptr);
        ASSERT_NE(child, nullptr) << "no editor window in the host's window";
        RECT placed{};
        GetWindowRect(child, &placed);
        MapWindowPoints(HWND_DESKTOP, window.Handle(), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.top, 80);
        EXPECT_EQ(placed.right - placed.left, 204);
        EXPECT_EQ(placed.bottom - placed.top, 134);

        const Image shot = CaptureWindow(window.Handle());
        EXPECT_TRUE(WritePng(PTHOST_SCREENSHOT, shot)) << PTHOST_SCREENSHOT;
        ASSERT_EQ(shot.width, 400);
        // The knobs, their texts and the plate: many colours where the editor stands, one above it.
        EXPECT_GT(DistinctColours(shot, 0, 80, 204, 214), 8u);
        EXPECT_EQ(DistinctColours(shot, 0, 0, 400, 79), 1u);

        ASSERT_EQ(routines.Call(kSelSetViewPort, echo, inst, static_cast<void*>(nullptr)), 0);
        PumpMessages(200);
        EXPECT_EQ(FindWindowExA(window.Handle(), nullptr, "Local", nullptr), nullptr);
        host.DisposePort(port);
    }

    ASSERT_EQ(routines.DeleteProcess(echo, inst), 0);
    ASSERT_EQ(host.Close(), 0);
    EXPECT_TRUE(host.FreeLibrary());
    EXPECT_EQ(host.DigiExtBalance().handlesLive, 0);
    WNDCLASSA windowClass;
    EXPECT_FALSE(GetClassInfoA(nullptr, "Local", &windowClass));
}

}  // namespace
