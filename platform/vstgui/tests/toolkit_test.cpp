// The view toolkit on its own: knob geometry, menus, and a frame driven with posted mouse messages.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "vstgui.h"

namespace {

// Records each listener notice as a tag and value pair, in arrival order, and counts modifier
// clicks.
struct Recorder : CControlListener {
    std::vector<std::pair<long, float>> changes;
    // This is returned for modifier clicks; a value other than 0 tells the menu the click was
    // consumed.
    long modifierAnswer = 0;
    int modifierClicks = 0;
    void valueChanged(CDrawContext*, CControl* c) override {
        changes.emplace_back(c->getTag(), c->getValue());
    }
    long controlModifierClicked(CDrawContext*, CControl*, long) override {
        ++modifierClicks;
        return modifierAnswer;
    }
};

TEST(ToolkitTest, CircularKnobValueFollowsTheAngle) {
    Recorder r;
    CAnimKnob knob(CRect(0, 0, 48, 48), &r, 0, 45, 48, nullptr);
    const struct {
        CCoord x, y;
        float value;
    } cases[] = {
        {0, 24, 1.f / 6.f},   // left: 45 of 270 degrees past bottom left
        {24, 0, 0.5f},        // top
        {48, 24, 5.f / 6.f},  // right
        {4, 44, 0.f},         // bottom left
        {44, 44, 1.f},        // bottom right
        {20, 47, 0.f},        // in the gap, nearer the minimum
        {28, 47, 1.f},        // in the gap, nearer the maximum
    };
    for (const auto& c : cases)
        EXPECT_NEAR(knob.valueFromPoint(CPoint(c.x, c.y)), c.value, 1e-4) << c.x << "," << c.y;
    // The knob's centre has no angle, so the point maps to -1.
    EXPECT_EQ(knob.valueFromPoint(CPoint(24, 24)), -1.f);
}

TEST(ToolkitTest, OptionMenuEntriesAreBounded) {
    COptionMenu menu(CRect(0, 0, 28, 28), nullptr, 7);
    EXPECT_EQ(menu.getCurrent(), -1);
    menu.addEntry("First");
    menu.addEntry("-");
    // This 400-character entry checks that getEntry cuts text to 255 characters.
    menu.addEntry(std::string(400, 'x').c_str());
    EXPECT_EQ(menu.getNbEntries(), 3);
    char text[256];
    ASSERT_TRUE(menu.getEntry(2, text));
    EXPECT_EQ(std::strlen(text), 255u);
    EXPECT_FALSE(menu.getEntry(3, text));
    EXPECT_FALSE(menu.setCurrent(3));
    EXPECT_TRUE(menu.setCurrent(2));
    EXPECT_EQ(menu.getCurrent(), 2);
    EXPECT_FLOAT_EQ(menu.getValue(), 2.f);
}

TEST(ToolkitTest, MissingBitmapDrawsNothing) {
    // The test expects no loadable bitmap under this id, and so an unloaded bitmap with zero
    // width.
    CBitmap* bitmap = new CBitmap(4242);
    EXPECT_FALSE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getWidth(), 0);
    // The bitmap is released through its reference count rather than deleted.
    bitmap->forget();
}

// --- A frame in a window ----------------------------------------------------------------------

bool HaveDisplay() {
    // The frame tests run only when DISPLAY is set and its value fits in the buffer:
    // GetEnvironmentVariableA returns the needed size when the buffer is too small.
    char display[256];
    DWORD n = GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    return n > 0 && n < sizeof display;
}

// Dispatches queued messages for 20 rounds with 5 ms sleeps, about 100 ms, so that posted mouse
// messages reach the frame.
void Pump() {
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display, the test is skipped before any window is created.
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        host_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        frame_ = new CFrame(CRect(0, 0, 200, 100), host_, nullptr);
    }
    void TearDown() override {
        delete frame_;
        if (host_) DestroyWindow(host_);
    }
    void Post(UINT msg, int x, int y, WPARAM keys = 0) {
        // MK_LBUTTON is added to every message except the button-up, so posted moves arrive as
        // drags with the button held.
        PostMessageW(frame_->getSystemWindow(), msg, keys | (msg == WM_LBUTTONUP ? 0 : MK_LBUTTON),
                     MAKELPARAM(x, y));
    }
    HWND host_ = nullptr;
    CFrame* frame_ = nullptr;
    Recorder recorder_;
};

TEST_F(FrameTest, LaterViewsLieOnTop) {
    // The two buttons overlap at x 25 to 27. A click at x 26 lands in both, and the later-added
    // one should take it.
    auto* below = new CKickButton(CRect(0, 0, 28, 28), &recorder_, 1, 28, nullptr);
    auto* above = new CKickButton(CRect(25, 0, 53, 28), &recorder_, 2, 28, nullptr);
    frame_->addView(below);
    frame_->addView(above);
    Post(WM_LBUTTONDOWN, 26, 10);
    Post(WM_LBUTTONUP, 26, 10);
    Post(WM_LBUTTONDOWN, 10, 10);
    Post(WM_LBUTTONUP, 10, 10);
    Pump();
    // Each click gives a press notice (1) and a release-inside notice (0), first from the top
    // button, then from the lower one.
    std::vector<std::pair<long, float>> expected = {{2, 1.f}, {2, 0.f}, {1, 1.f}, {1, 0.f}};
    EXPECT_EQ(recorder_.changes, expected);
}

TEST_F(FrameTest, KickButtonReleasedOutsideCancels) {
    auto* button = new CKickButton(CRect(0, 0, 28, 28), &recorder_, 5, 28, nullptr);
    frame_->addView(button);
    Post(WM_LBUTTONDOWN, 10, 10);
    Post(WM_MOUSEMOVE, 100, 10);
    Post(WM_LBUTTONUP, 100, 10);
    Pump();
    // Releasing outside the button leaves only the press notice, while the value still returns to
    // 0.
    std::vector<std::pair<long, float>> expected = {{5, 1.f}};
    EXPECT_EQ(recorder_.changes, expected);
    EXPECT_EQ(button->getValue(), 0.f);
}

TEST_F(FrameTest, LinearKnobFollowsVerticalDrags) {
    AEffGUIEditor editor(nullptr);
    // The knob mode is process-wide, so it is set back to circular at the end of the test.
    editor.setKnobMode(kLinearMode);
    auto* knob = new CAnimKnob(CRect(100, 20, 148, 68), &recorder_, 3, 45, 48, nullptr);
    knob->setValue(0.5f);
    frame_->addView(knob);
    Post(WM_LBUTTONDOWN, 120, 40);
    Post(WM_MOUSEMOVE, 180, 20);   // 20 pixels up, sideways ignored: +0.1
    Post(WM_MOUSEMOVE, 120, 340);  // far down: clamped at the minimum
    Post(WM_LBUTTONUP, 120, 340);
    Pump();
    // The two moves give two notices: 0.5 + 0.1, then the clamped minimum 0.
    ASSERT_EQ(recorder_.changes.size(), 2u);
    EXPECT_NEAR(recorder_.changes[0].second, 0.6f, 1e-6);
    EXPECT_EQ(recorder_.changes[1].second, 0.f);
    editor.setKnobMode(kCircularMode);
}

TEST_F(FrameTest, DisabledAndModifierClicksOnAMenu) {
    auto* menu = new COptionMenu(CRect(0, 0, 28, 28), &recorder_, 9);
    frame_->addView(menu);
    // With the answer 1, the shift-click goes to the listener and no pop-up opens.
    recorder_.modifierAnswer = 1;
    Post(WM_LBUTTONDOWN, 5, 5, MK_SHIFT);  // consumed by the listener: no pop-up
    Post(WM_LBUTTONUP, 5, 5);
    Pump();
    EXPECT_EQ(recorder_.modifierClicks, 1);
    // A disabled menu returns before asking the listener, so the count stays at 1.
    menu->setMouseEnabled(false);
    Post(WM_LBUTTONDOWN, 5, 5, MK_SHIFT);
    Post(WM_LBUTTONUP, 5, 5);
    Pump();
    EXPECT_EQ(recorder_.modifierClicks, 1);
    EXPECT_TRUE(recorder_.changes.empty());
}

}  // namespace
