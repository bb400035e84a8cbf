// The plug-in central libraries as an effect uses them: host detection, the editor's size, and
// the editor opened in a host window and driven with posted mouse messages.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "CControl.h"
#include "CFrame.h"
#include "CTextLabel.h"
#include "CentralCases.h"
#include "DialogDriver.h"
#include "FixtureEffect.h"
#include "GUIEditor.h"
#include "TestSupport.h"

namespace {

using central_cases::kCommonKey;
using central_cases::kTonvale;
using central_cases::ProductKey;

// Builds the path from TD_CENTRAL_DIR and loads the library, returning null if it fails to load or
// lacks the CreatePlugCentral export. The module is never freed, so it stays loaded for the rest
// of the process, and CentralsCarryTheirResources relies on that when it calls GetModuleHandleA by
// file name.
CreatePlugCentralProc LoadCentral(const char* file) {
    std::string path = std::string(TD_CENTRAL_DIR) + "/" + file;
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return nullptr;
    // GetProcAddress returns a generic FARPROC, so it is cast through void* to the factory's
    // function type.
    return reinterpret_cast<CreatePlugCentralProc>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreatePlugCentral")));
}

// Expects the effect to answer effEditGetRect with 1 and a pointer. If the pointer stays null, it
// returns a rectangle of -1s, so the caller's checks fail instead of dereferencing null.
ERect EditorRect(FixtureEffect& effect) {
    ERect* rect = nullptr;
    EXPECT_EQ(effect.dispatch(effEditGetRect, 0, &rect), 1);
    return rect ? *rect : ERect{-1, -1, -1, -1};
}

class CentralTest : public ::testing::Test {
protected:
    // Clears stored preferences and resets the recorded host state before each test. It then loads
    // the 64-bit Tonvale central, and the ASSERT stops the test if that library or its export is
    // missing.
    void SetUp() override {
        ClearTidemarRegistry();
        gHost = HostRecord();
        create_ = LoadCentral(kTonvale.file64);
        ASSERT_NE(create_, nullptr);
    }
    // Clears the registry again so preferences a test writes, such as the vertical-drag option, do
    // not carry into the next test.
    void TearDown() override { ClearTidemarRegistry(); }
    CreatePlugCentralProc create_ = nullptr;
};

// Vendor and product are set before each effect is built. Host detection is therefore checked at
// creation: both the editor pointer and the effect's editor flag must match the case's
// expectation.
TEST_F(CentralTest, HostDetectionDecidesTheEditor) {
    for (const auto& c : central_cases::kHosts) {
        gHost.vendor = c.vendor;
        gHost.product = c.product;
        FixtureEffect effect(create_, kTonvale.packName, FilterSweep());
        ASSERT_NE(effect.central(), nullptr);
        EXPECT_EQ(effect.central()->GetEditor() != nullptr, c.editor)
            << c.vendor << " " << c.product;
        EXPECT_EQ(effect.hasEditorFlag(), c.editor) << c.vendor << " " << c.product;
    }
}

TEST_F(CentralTest, NoEffectGivesACentralWithoutEditor) {
    // A central created with no effect still exists but has no editor, and vertical dragging is
    // off. Nothing else owns it, so the test releases it.
    IPlugCentral* central = create_(nullptr, kTonvale.packName);
    ASSERT_NE(central, nullptr);
    EXPECT_EQ(central->GetEditor(), nullptr);
    EXPECT_FALSE(central->GetKnobsDragVertical());
    central->Release();
}

// The rectangle always starts at the origin and has a fixed height. Only the width changes with
// the number of parameters, as the case table gives it.
TEST_F(CentralTest, EditorRectangleFollowsTheParameterCount) {
    for (const auto& c : central_cases::kEditorWidths) {
        FixtureEffect effect(create_, kTonvale.packName, WithParams(c.params));
        ERect r = EditorRect(effect);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, central_cases::kEditorHeight);
        EXPECT_EQ(r.right, c.width) << c.params << " parameters";
    }
}

TEST_F(CentralTest, EveryInstanceGetsItsOwnEditor) {
    FixtureEffect a(create_, kTonvale.packName, FilterSweep());
    FixtureEffect b(create_, kTonvale.packName, FilterSweep());
    ASSERT_NE(a.central()->GetEditor(), nullptr);
    ASSERT_NE(b.central()->GetEditor(), nullptr);
    // Two effects created from the same factory must not share one editor object.
    EXPECT_NE(a.central()->GetEditor(), b.central()->GetEditor());
}

// The help map id comes from the effect name. The lower-case spelling of Filter Sweep gets 11, not
// 4, so the lookup is case-sensitive.
TEST_F(CentralTest, HelpMapIdFromThePackTable) {
    const struct {
        const char* name;
        int mapId;
    } cases[] = {{"Tidemar Adjust Highs", 2},
                 {"Tidemar Filter Sweep", 4},
                 {"Tidemar Tone Eliminator", 10},
                 {"Tidemar Echo", 11},
                 {"tidemar filter sweep", 11}};
    for (const auto& c : cases) {
        FixtureSpec spec = FilterSweep();
        spec.effectName = c.name;
        FixtureEffect effect(create_, kTonvale.packName, spec);
        // The cast to CGUIEditor is needed to reach getHelpMapId, which the central's editor
        // interface does not expose.
        EXPECT_EQ(static_cast<CGUIEditor*>(effect.central()->GetEditor())->getHelpMapId(), c.mapId)
            << c.name;
    }
}

// Every central carries its pack's data: help through the central opens that pack's help file.
TEST_F(CentralTest, EachCentralOpensItsPacksHelp) {
    ASSERT_TRUE(FakeHhInstalled());
    ResetHhLog();
    // Every pack gets the same install path under HKEY_LOCAL_MACHINE, so the only difference in
    // each expected help line comes from the pack itself.
    for (const auto& c : central_cases::kPacks)
        SetRegString(HKEY_LOCAL_MACHINE, ProductKey(c).c_str(), "Install Path 64", "D:\\Packs");
    size_t line = 0;
    for (const auto& c : central_cases::kPacks) {
        CreatePlugCentralProc create = LoadCentral(c.file64);
        ASSERT_NE(create, nullptr) << c.file64;
        FixtureEffect effect(create, c.packName, FilterSweep());
        // Values above 32 count as success. The 7 is passed through and must appear in the logged
        // help arguments.
        EXPECT_GT(effect.central()->ShowHelp(nullptr, 7), 32) << c.file64;
        // The log keeps growing, so line counts the total entries so far. Each pack must add
        // exactly one entry, and the newest entry is compared.
        std::vector<std::string> log = WaitForHhLog(++line);
        ASSERT_EQ(log.size(), line);
        EXPECT_EQ(log.back(), central_cases::HelpArguments(7, "D:\\Packs", c));
    }
}

// The bitmaps and the options dialog are resources of every central.
TEST_F(CentralTest, CentralsCarryTheirResources) {
    // Expected width and height for each bitmap resource id, checked in every pack's library.
    const struct {
        int id;
        LONG width, height;
    } bitmaps[] = {{114, 48, 2160}, {117, 28, 56}, {118, 28, 28},   {119, 28, 28},
                   {120, 48, 15},   {129, 28, 56}, {5237, 165, 135}};
    for (const auto& pack : central_cases::kPacks) {
        const char* file = pack.file64;
        // Loading the library leaves it mapped, so GetModuleHandleA can then find the module by
        // its bare file name.
        ASSERT_NE(LoadCentral(file), nullptr) << file;
        HMODULE module = GetModuleHandleA(file);
        ASSERT_NE(module, nullptr) << file;
        for (const auto& b : bitmaps) {
            // LR_CREATEDIBSECTION keeps the bitmap in its stored format instead of converting it
            // to the display's, so bmBitsPixel reports the depth the resource holds.
            auto bitmap = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(b.id),
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(bitmap, nullptr) << file << " " << b.id;
            BITMAP info = {};
            GetObjectW(bitmap, sizeof info, &info);
            EXPECT_EQ(info.bmWidth, b.width) << b.id;
            EXPECT_EQ(info.bmHeight, b.height) << b.id;
            EXPECT_EQ(info.bmBitsPixel, 32) << b.id;
            // Each bitmap is deleted inside the loop so GDI handles do not pile up across the
            // packs.
            DeleteObject(bitmap);
        }
        EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1115), MAKEINTRESOURCEW(5)), nullptr)
            << file;  // RT_DIALOG
    }
}

// --- The editor in a window -------------------------------------------------------------------

LRESULT CALLBACK HostWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The host window has no behaviour of its own; every message gets the default handling.
    return DefWindowProcW(h, m, w, l);
}

// The static flag registers the window class once. If registration fails, the flag stays false and
// the next call tries again. A borderless popup at the origin makes the client area equal the
// requested size, and UpdateWindow paints it at once.
HWND MakeHostWindow(int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = HostWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"EditorTestHost";
        registered = RegisterClassW(&wc) != 0;
    }
    HWND h = CreateWindowExW(0, L"EditorTestHost", L"Editor", WS_POPUP | WS_VISIBLE, 0, 0, width,
                             height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(h);
    return h;
}

// One editor open in a host window.
class OpenEditor {
public:
    // The effect is built first. The host window is then sized to the editor rectangle, and
    // effEditOpen parents the editor to it. opened records whether the open returned 1, and Settle
    // lets the first paint happen before the test looks at pixels.
    OpenEditor(CreatePlugCentralProc create, const char* packName, FixtureSpec spec)
        : effect(create, packName, std::move(spec)) {
        ERect r = EditorRect(effect);
        host = MakeHostWindow(r.right, r.bottom);
        opened = effect.dispatch(effEditOpen, 0, host) == 1;
        Settle();
    }
    ~OpenEditor() {
        // The editor is closed before its parent window is destroyed, so the editor tears down its
        // own frame window first.
        effect.dispatch(effEditClose);
        DestroyWindow(host);
    }
    CGUIEditor* editor() { return static_cast<CGUIEditor*>(effect.central()->GetEditor()); }
    // The frame window is the host's first child, created by the editor on effEditOpen.
    HWND frameWindow() { return GetWindow(host, GW_CHILD); }
    // The host's idle call, then time for painting.
    void Settle() {
        effect.dispatch(effEditIdle);
        // The idle dispatch lets the editor pick up parameter and program changes. Pumping then
        // delivers posted mouse input and paint messages.
        PumpMessages(100);
    }
    Image Shot() {
        Settle();
        // Settles first so the capture shows everything up to the latest change.
        return CaptureWindow(host);
    }
    // The control whose rectangle is r.
    CControl* ControlAt(const CRect& r) {
        // Scans the frame's views in order and returns the first view whose size exactly equals r.
        // It returns null when no frame is open or nothing matches, and it assumes the view at
        // that rectangle is a control.
        CFrame* frame = editor()->getFrame();
        for (long i = 0; frame && i < frame->getNbViews(); ++i)
            if (frame->getView(i)->getViewSize() == r)
                return static_cast<CControl*>(frame->getView(i));
        return nullptr;
    }
    // Knobs are 48-pixel squares in columns 68 pixels apart, starting at x=10. For example, knob 2
    // spans (146,35)-(194,83) with its centre at (170,59). Each value display sits below its knob
    // in the same column.
    static CRect KnobRect(int i) { return CRect(10 + 68 * i, 35, 58 + 68 * i, 83); }
    static CRect DisplayRect(int i) { return CRect(10 + 68 * i, 87, 58 + 68 * i, 102); }
    void PostMouse(UINT msg, int x, int y) {
        // Coordinates are relative to the frame window. Down and move carry MK_LBUTTON and up
        // carries none, so a posted down-move-up sequence looks like a drag. The messages are only
        // handled once messages are pumped.
        PostMessageW(frameWindow(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Click(int x, int y) {
        PostMouse(WM_LBUTTONDOWN, x, y);
        PostMouse(WM_LBUTTONUP, x, y);
    }

    FixtureEffect effect;
    HWND host = nullptr;
    bool opened = false;
};

// Counts the pixels that differ between two captures inside r, treating the right and bottom edges
// as exclusive.
size_t Differences(const Image& a, const Image& b, const CRect& r) {
    size_t n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

class EditorWindowTest : public CentralTest {
protected:
    void SetUp() override {
        // The skip comes before the base SetUp, so no central is loaded when there is no display.
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        CentralTest::SetUp();
    }
};

TEST_F(EditorWindowTest, ShowsOneKnobDisplayAndNamePerParameter) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    ASSERT_TRUE(e.opened);
    RECT rc;
    GetClientRect(e.frameWindow(), &rc);
    // Five parameters give a client area of 340 by 134.
    EXPECT_EQ(rc.right, 340);
    EXPECT_EQ(rc.bottom, 134);
    CFrame* frame = e.editor()->getFrame();
    ASSERT_NE(frame, nullptr);
    // Title, help, options, presets; then per parameter knob, display and one or two name lines:
    // "Center Frequency", "16 kHz" and "Sweep Rate" take two lines, "Resonance" and " Mix" one.
    EXPECT_EQ(frame->getNbViews(), 4 + 5 * 3 + 3);
    EXPECT_STREQ(static_cast<CTextLabel*>(frame->getView(0))->getText(), "Filter Sweep");
    const char* lines[] = {"Center",    "Frequency", "16",    "kHz",
                           "Resonance", " Mix",      "Sweep", "Rate"};
    size_t next = 0;
    // Name labels are picked out by their top edge at or below 104. Their texts must appear in
    // view order and total exactly eight.
    for (long i = 4; i < frame->getNbViews(); ++i) {
        CView* v = frame->getView(i);
        if (v->getViewSize().top >= 104) {
            ASSERT_LT(next, 8u);
            EXPECT_STREQ(static_cast<CTextLabel*>(v)->getText(), lines[next++]);
        }
    }
    EXPECT_EQ(next, 8u);
    // Program 0 of the FilterSweep fixture; each knob must show the preset's value when the editor
    // opens.
    const float preset0[] = {0.2f, 0.5f, 0.3f, 0.7f, 0.1f};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(e.ControlAt(OpenEditor::KnobRect(i)), nullptr) << i;
        EXPECT_FLOAT_EQ(e.ControlAt(OpenEditor::KnobRect(i))->getValue(), preset0[i]);
        ASSERT_NE(e.ControlAt(OpenEditor::DisplayRect(i)), nullptr) << i;
    }
    Image shot = e.Shot();
    for (int i = 0; i < 5; ++i) {
        // The colour thresholds separate drawn knob bitmaps from blank space and drawn value text
        // from an empty display.
        EXPECT_GT(DistinctColours(shot, 10 + 68 * i, 35, 58 + 68 * i, 83), 20u) << "knob " << i;
        EXPECT_GT(DistinctColours(shot, 10 + 68 * i, 87, 58 + 68 * i, 102), 4u) << "display " << i;
    }
    // After the capture, no region of the frame may still be waiting to repaint.
    EXPECT_FALSE(GetUpdateRect(e.frameWindow(), nullptr, FALSE));
}

TEST_F(EditorWindowTest, ParameterChangeMovesTheKnobAndItsText) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    Image before = e.Shot();
    // A host-side change to parameter 2 must redraw knob 2 and its display. Knob 1 must stay
    // identical pixel for pixel, so only the changed control repaints.
    e.effect.setParameter(2, 0.95f);
    Image after = e.Shot();
    EXPECT_FLOAT_EQ(e.ControlAt(OpenEditor::KnobRect(2))->getValue(), 0.95f);
    EXPECT_GT(Differences(before, after, OpenEditor::KnobRect(2)), 20u);
    EXPECT_GT(Differences(before, after, OpenEditor::DisplayRect(2)), 5u);
    EXPECT_EQ(Differences(before, after, OpenEditor::KnobRect(1)), 0u);
}

TEST_F(EditorWindowTest, ProgramChangeFromTheHostRefreshesEveryKnob) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // The idle dispatch inside Settle is what carries the new program's values to all five knobs.
    e.effect.setProgram(1);
    e.Settle();
    const float preset1[] = {0.8f, 0.25f, 0.6f, 1.0f, 0.9f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(e.ControlAt(OpenEditor::KnobRect(i))->getValue(), preset1[i]);
}

TEST_F(EditorWindowTest, DraggingAKnobAutomatesTheParameter) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // Circular mode: the pointer straight left of the centre is 45 of 270 degrees from the minimum.
    e.PostMouse(WM_LBUTTONDOWN, 34, 40);
    e.PostMouse(WM_MOUSEMOVE, 4, 59);
    e.PostMouse(WM_LBUTTONUP, 4, 59);
    e.Settle();
    ASSERT_FALSE(gHost.automated.empty());
    EXPECT_EQ(gHost.automated.back().first, 0);
    EXPECT_NEAR(gHost.automated.back().second, 1.f / 6.f, 1e-4);
    EXPECT_NEAR(e.effect.getParameter(0), 1.f / 6.f, 1e-4);
    EXPECT_NEAR(e.ControlAt(OpenEditor::KnobRect(0))->getValue(), 1.f / 6.f, 1e-4);
    EXPECT_EQ(gHost.beginEdits, std::vector<int>{0});
    EXPECT_EQ(gHost.endEdits, std::vector<int>{0});
}

TEST_F(EditorWindowTest, OptionsButtonSwitchesKnobsToVerticalDragging) {
    {
        OpenEditor e(create_, kTonvale.packName, FilterSweep());
        // The driver waits for the options dialog by class and title. It clicks item 2230 and then
        // OK, and Finished reports that both steps ran.
        DialogDriver driver(L"#32770", L"Tidemar Audio Tonvale for Windows",
                            {[](HWND d) {
                                 SendMessageW(GetDlgItem(d, 2230), BM_CLICK, 0, 0);
                                 return true;
                             },
                             [](HWND d) {
                                 SendMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
                                 return true;
                             }});
        // 273,14 lies in the header row, 81 pixels in from the right edge.
        e.Click(340 - 81 + 14, 14);  // the options button; the dialog runs inside this pump
        for (int i = 0; i < 100 && !driver.Finished(); ++i) PumpMessages(50);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "yes");
        EXPECT_TRUE(e.effect.central()->GetKnobsDragVertical());
    }
    // The preference takes effect when an editor opens next: 50 pixels up is a quarter of the
    // range.
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // x=102 is knob 1's centre. Dragging from y=59 to y=9 moves 50 pixels up, and parameter 1 goes
    // from 0.5 to 0.75. A quarter of the range per 50 pixels means 200 pixels span the whole
    // range.
    e.PostMouse(WM_LBUTTONDOWN, 102, 59);
    e.PostMouse(WM_MOUSEMOVE, 102, 9);
    e.PostMouse(WM_LBUTTONUP, 102, 9);
    e.Settle();
    EXPECT_NEAR(e.effect.getParameter(1), 0.75f, 1e-5);
}

TEST_F(EditorWindowTest, PresetMenuSelectsAProgram) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // #32768 is the window class of a popup menu. Two down-arrows and Return pick the entry that
    // selects program 1.
    DialogDriver driver(L"#32768", nullptr, {[](HWND menu) {
                            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                            return true;
                        }});
    e.PostMouse(WM_LBUTTONDOWN, 340 - 31 + 14, 14);
    for (int i = 0; i < 100 && !driver.Finished(); ++i) PumpMessages(50);
    // The button-up is posted only after the menu has closed, as a real click would finish.
    e.PostMouse(WM_LBUTTONUP, 340 - 31 + 14, 14);
    e.Settle();
    EXPECT_EQ(e.effect.getProgram(), 1);
    const float preset1[] = {0.8f, 0.25f, 0.6f, 1.0f, 0.9f};
    // Choosing the preset must automate all five parameters, in index order, with program 1's
    // values.
    ASSERT_EQ(gHost.automated.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gHost.automated[static_cast<size_t>(i)].first, i);
        EXPECT_FLOAT_EQ(gHost.automated[static_cast<size_t>(i)].second, preset1[i]);
        EXPECT_FLOAT_EQ(e.ControlAt(OpenEditor::KnobRect(i))->getValue(), preset1[i]);
    }
}

TEST_F(EditorWindowTest, ClosingOneEditorLeavesTheOtherRefreshing) {
    // Destroying the first editor while the second is open must not stop the second from taking
    // updates on idle.
    auto first = std::make_unique<OpenEditor>(create_, kTonvale.packName, FilterSweep());
    OpenEditor second(create_, kTonvale.packName, FilterSweep());
    first.reset();
    second.effect.setParameter(4, 0.75f);
    second.Settle();
    EXPECT_FLOAT_EQ(second.ControlAt(OpenEditor::KnobRect(4))->getValue(), 0.75f);
}

TEST_F(EditorWindowTest, WheelOverAKnobStepsItsValue) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    POINT centre = {34 + 68 * 2, 59};
    // WM_MOUSEWHEEL carries screen coordinates, so the knob 2 centre is converted from
    // frame-client coordinates.
    ClientToScreen(e.frameWindow(), &centre);
    PostMessageW(e.frameWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA),
                 MAKELPARAM(centre.x, centre.y));
    e.Settle();
    // Two notches at 0.02 each take parameter 2 from 0.3 to 0.34. They must arrive as a single
    // edit wrapped in one begin and one end.
    EXPECT_NEAR(e.effect.getParameter(2), 0.3f + 2 * 0.02f, 1e-6);
    ASSERT_FALSE(gHost.automated.empty());
    EXPECT_EQ(gHost.automated.back().first, 2);
    EXPECT_EQ(gHost.beginEdits, std::vector<int>{2});
    EXPECT_EQ(gHost.endEdits, std::vector<int>{2});
}

TEST_F(EditorWindowTest, EditorClosedWhileThePresetMenuIsOpen) {
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // Closes the editor from inside the menu's own message loop, then still makes a selection in
    // the menu.
    DialogDriver driver(L"#32768", nullptr, {[&e](HWND menu) {
                            e.effect.dispatch(effEditClose);
                            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                            return true;
                        }});
    e.PostMouse(WM_LBUTTONDOWN, 340 - 31 + 14, 14);
    for (int i = 0; i < 100 && !driver.Finished(); ++i) PumpMessages(50);
    PumpMessages(200);
    EXPECT_TRUE(driver.Finished());
    // After that close, the frame is gone and the menu choice is dropped, so the program stays 0.
    EXPECT_EQ(e.editor()->getFrame(), nullptr);
    EXPECT_EQ(e.effect.getProgram(), 0);
    // The editor opens again as new.
    EXPECT_EQ(e.effect.dispatch(effEditOpen, 0, e.host), 1);
    EXPECT_NE(e.editor()->getFrame(), nullptr);
}

TEST_F(EditorWindowTest, HelpButtonOpensTheEffectsTopic) {
    ASSERT_TRUE(FakeHhInstalled());
    ResetHhLog();
    SetRegString(HKEY_CURRENT_USER, ProductKey(kTonvale).c_str(), "Install Path 64",
                 "C:\\Packs\\Tonvale");
    OpenEditor e(create_, kTonvale.packName, FilterSweep());
    // 298,14 is the help button, 56 pixels in from the right. The logged line must carry map id 4
    // for Filter Sweep and the install path stored under HKEY_CURRENT_USER.
    e.Click(340 - 56 + 14, 14);
    std::vector<std::string> log = WaitForHhLog(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "-mapid 4 ms-its:C:\\Packs\\Tonvale\\Tidemar Tonvale.chm");
}

TEST_F(EditorWindowTest, ParameterChangesFromAnotherThreadWhileOpeningAndClosing) {
    FixtureEffect effect(create_, kTonvale.packName, FilterSweep());
    HWND host = MakeHostWindow(340, 134);
    std::atomic<bool> stop{false};
    // The worker keeps setting parameters 0 to 4 with values stepping by 0.01 until told to stop.
    // Meanwhile the main thread opens, idles and closes the editor thirty times.
    std::thread automation([&] {
        for (int n = 0; !stop.load(); ++n)
            effect.setParameter(n % 5, static_cast<float>(n % 100) / 100.f);
    });
    for (int i = 0; i < 30; ++i) {
        effect.dispatch(effEditOpen, 0, host);
        effect.dispatch(effEditIdle);
        effect.dispatch(effEditClose);
    }
    // The worker is stopped and joined before the effect and window go out of scope, because it
    // captures both by reference.
    stop.store(true);
    automation.join();
    // A change made while closed shows once the editor opens again.
    effect.setParameter(3, 0.05f);
    // No idle dispatch follows this open, so knob 3 showing 0.05 means the editor takes current
    // parameter values at open time.
    effect.dispatch(effEditOpen, 0, host);
    auto* editor = static_cast<CGUIEditor*>(effect.central()->GetEditor());
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    bool found = false;
    for (long i = 0; i < frame->getNbViews(); ++i)
        if (frame->getView(i)->getViewSize() == OpenEditor::KnobRect(3)) {
            EXPECT_FLOAT_EQ(static_cast<CControl*>(frame->getView(i))->getValue(), 0.05f);
            found = true;
        }
    EXPECT_TRUE(found);
    // Closes before destroying the host, in the same order as OpenEditor's destructor.
    effect.dispatch(effEditClose);
    DestroyWindow(host);
}

// One editor per pack, saved for review.
TEST_F(EditorWindowTest, ScreenshotPerPack) {
    // Each entry names a pack library, its pack name, the output image, and a fixture giving an
    // effect name, parameter names and named programs.
    const struct {
        const char* file;
        const char* packName;
        const char* png;
        FixtureSpec spec;
    } packs[] = {
        {"MRL64.pkc",
         "Tidemar Mirelle",
         "screenshots\\editor_mirelle.png",
         {"Tidemar Echo",
          {"Delay Time", "Feedback", "Mix"},
          {{"Canyon", {0.4f, 0.55f, 0.3f}}, {"Short", {0.1f, 0.2f, 0.5f}}}}},
        {"TNV64.pkc",
         "Tidemar Tonvale",
         "screenshots\\editor_tonvale.png",
         {"Tidemar Graphic EQ",
          {"31 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "16 kHz"},
          {{"Flat", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
           {"Smile", {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.45f, 0.6f, 0.7f, 0.85f}}}}},
        {"PRL64.pkc",
         "Tidemar Purlane",
         "screenshots\\editor_purlane.png",
         {"Tidemar Noise Reducer",
          {"Noise Floor", "Reduction", "Attack Time", "Release Time"},
          {{"Gentle", {0.3f, 0.4f, 0.2f, 0.6f}}}}},
        {"WKH64.pkc",
         "Tidemar Workhaven",
         "screenshots\\editor_workhaven.png",
         {"Tidemar Dual Compressor",
          {"Low Threshold", "Low Ratio", "High Threshold", "High Ratio", "Crossover Frequency",
           "Output Gain"},
          {{"Vocal", {0.6f, 0.3f, 0.55f, 0.4f, 0.35f, 0.5f}}}}},
    };
    for (const auto& p : packs) {
        CreatePlugCentralProc create = LoadCentral(p.file);
        ASSERT_NE(create, nullptr) << p.file;
        // Each pack is loaded with its own factory, so the editor built for it uses that library's
        // resources.
        OpenEditor e(create, p.packName, p.spec);
        ASSERT_TRUE(e.opened) << p.file;
        Image shot = e.Shot();
        // More than 50 colours across the whole capture shows the editor actually drew. WritePng
        // must succeed writing into the screenshots folder.
        EXPECT_GT(DistinctColours(shot, 0, 0, shot.width, shot.height), 50u) << p.file;
        EXPECT_TRUE(WritePng(p.png, shot)) << p.png;
    }
}

}  // namespace
