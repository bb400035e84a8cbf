// The knob editor as a host meets it: an effect library whose pack's central is installed
// reports an editor, opens it in the host's window, and the editor drives the effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "EditorHostPaths.h"
#include "TestHost.h"
#include "TestSupport.h"

namespace {

// One effect library under test: the library file to load, the product name whose registry key
// tells the effect where its central is, and the file the screenshot test writes for it.
struct PackLibrary {
    const char* path;
    const char* productKey;
    const char* screenshot;
};
const PackLibrary kEcho = {LIBRARY_ECHO, "Tidemar Audio Mirelle for Windows",
                           "screenshots\\Echo.png"};
const PackLibrary kFilterSweep = {LIBRARY_FILTER_SWEEP, "Tidemar Audio Tonvale for Windows",
                                  "screenshots\\Filter Sweep.png"};
const PackLibrary kGraphicEQ = {LIBRARY_GRAPHIC_EQ, "Tidemar Audio Tonvale for Windows",
                                "screenshots\\Graphic EQ.png"};
const PackLibrary kNoiseReducer = {LIBRARY_NOISE_REDUCER, "Tidemar Audio Purlane for Windows",
                                   "screenshots\\Noise Reducer.png"};
const PackLibrary kDualCompressor = {LIBRARY_DUAL_COMPRESSOR, "Tidemar Audio Workhaven for Windows",
                                     "screenshots\\Dual Compressor.png"};

// Pixels of a rectangle that differ from its top-left pixel, the background there: the ink of a
// text, whatever font draws it, with or without antialiasing.
size_t InkPixels(const Image& image, int left, int top, int right, int bottom) {
    // The top-left pixel counts as the background, so a rectangle must start on a pixel that is
    // not ink.
    const uint32_t background = image.at(left, top);
    size_t ink = 0;
    // Both loops stop at the image's edge as well as the rectangle's, so a rectangle reaching past
    // the image counts only the pixels that exist.
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = left; x < right && x < image.width; ++x) ink += image.at(x, y) != background;
    return ink;
}

std::string WindowsPath(std::string path) {
    // Build paths use forward slashes, while the registry value and the help command compared
    // below carry backslashes.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void InstallCentral(const PackLibrary& lib) {
    // Writes the central's folder under the pack's product key in the current user's hive, the
    // value the effect reads on load; SetUp and TearDown clear that registry again.
    SetInstallPath(HKEY_CURRENT_USER, lib.productKey, "Install Path 64",
                   WindowsPath(CENTRAL_FOLDER).c_str());
}

LRESULT CALLBACK HostWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcW(h, m, w, l);
}

HWND MakeHostWindow(int width, int height) {
    // Registration is tried until it succeeds once; a failed registration leaves the flag false,
    // and CreateWindowExW then returns null for the unknown class.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = HostWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"EditorHostWindow";
        registered = RegisterClassW(&wc) != 0;
    }
    HWND h = CreateWindowExW(0, L"EditorHostWindow", L"Host", WS_POPUP | WS_VISIBLE, 0, 0, width,
                             height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(h);
    return h;
}

struct Box {
    int left, top, right, bottom;
};
Box KnobRect(int i) {
    // Each parameter takes a 68-pixel column; its knob is the 48 by 48 square 10 pixels in, from y
    // 35 to 83. For i = 1 that is x 78 to 126.
    return Box{10 + 68 * i, 35, 58 + 68 * i, 83};
}
Box DisplayRect(int i) {
    // The value display sits just under the knob in the same column, 15 pixels high, from y 87 to
    // 102.
    return Box{10 + 68 * i, 87, 58 + 68 * i, 102};
}

size_t Differences(const Image& a, const Image& b, const Box& r) {
    // No clamping: the rectangle must lie inside both images, which must be of the same size.
    size_t n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

class EditorHostTest : public ::testing::Test {
protected:
    // Each test starts from an empty registry and a fresh host state, so an install or host
    // setting of one test does not reach the next.
    void SetUp() override {
        ClearTidemarRegistry();
        TheHost() = HostState();
    }
    void TearDown() override {
        // The effect is closed before its library is released, since the effect's code lives in
        // that library; the window goes last.
        if (effect_) Close(effect_);
        library_.reset();
        if (host_) DestroyWindow(host_);
        ClearTidemarRegistry();
    }
    AEffect* Load(const PackLibrary& lib) {
        library_ = std::make_unique<CHostedLibrary>(lib.path);
        EXPECT_TRUE(library_->IsLoaded()) << lib.path;
        effect_ = library_->Open();
        return effect_;
    }
    bool HasEditor() const { return (effect_->flags & effFlagsHasEditor) != 0; }
    ERect Rect() {
        ERect* r = nullptr;
        EXPECT_EQ(Dispatch(effect_, effEditGetRect, 0, 0, &r), 1);
        // A dispatcher that leaves the pointer null yields a rectangle of all -1, which the size
        // checks then reject.
        return r ? *r : ERect{-1, -1, -1, -1};
    }
    // Opens the editor in a host window of its size.
    bool OpenEditor() {
        ERect r = Rect();
        // The host window takes the size the editor reports, e.g. 340 by 134 for an effect of five
        // parameters.
        host_ = MakeHostWindow(r.right - r.left, r.bottom - r.top);
        bool opened = Dispatch(effect_, effEditOpen, 0, 0, host_) == 1;
        // Lets the editor draw before its success is reported, so a screenshot right after
        // OpenEditor shows the knobs.
        Settle();
        return opened;
    }
    void CloseEditor() { Dispatch(effect_, effEditClose); }
    void Settle() {
        Dispatch(effect_, effEditIdle);
        PumpMessages(100);
    }
    Image Shot() {
        Settle();
        return CaptureWindow(host_);
    }
    // The editor's own window is the host window's first child; mouse input is posted there, not
    // to the host window.
    HWND Frame() const { return GetWindow(host_, GW_CHILD); }
    void PostMouse(UINT msg, int x, int y) {
        // Every message but button-up carries MK_LBUTTON, so a posted move reads as a drag with
        // the button held.
        PostMessageW(Frame(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }

    std::unique_ptr<CHostedLibrary> library_;
    AEffect* effect_ = nullptr;
    HWND host_ = nullptr;
};

TEST_F(EditorHostTest, InstalledCentralGivesAnEditorOfTheEffectsSize) {
    const struct {
        PackLibrary lib;
    } cases[] = {{kEcho}, {kFilterSweep}, {kGraphicEQ}, {kNoiseReducer}, {kDualCompressor}};
    for (const auto& c : cases) {
        // Each case clears the registry first, so only this case's central is installed.
        ClearTidemarRegistry();
        InstallCentral(c.lib);
        ASSERT_NE(Load(c.lib), nullptr) << c.lib.path;
        EXPECT_TRUE(HasEditor()) << c.lib.path;
        ERect r = Rect();
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 134);
        // The width has a floor of three columns: an effect of two parameters still gets 204
        // pixels, one of five gets 340.
        EXPECT_EQ(r.right, 68 * std::max(3, static_cast<int>(effect_->numParams))) << c.lib.path;
        // The fixture holds one effect at a time, so each case releases its effect and library
        // before the next loads.
        Close(effect_);
        effect_ = nullptr;
        library_.reset();
    }
}

TEST_F(EditorHostTest, PinnacleHostGetsNoEditor) {
    InstallCentral(kEcho);
    // The host identity is set before the load, because the effect decides at opening whether it
    // offers an editor; for a host reporting this vendor and product it offers none and refuses
    // the editor's rectangle.
    TheHost().vendor = "Pinnacle Systems";
    TheHost().product = "Studio Plus";
    ASSERT_NE(Load(kEcho), nullptr);
    EXPECT_FALSE(HasEditor());
    ERect* r = nullptr;
    EXPECT_EQ(Dispatch(effect_, effEditGetRect, 0, 0, &r), 0);
}

// The same input gives the same output whether the pack's central is installed or not.
TEST_F(EditorHostTest, WithoutCentralTheEffectRunsAsBefore) {
    auto render = [this](bool installed) {
        ClearTidemarRegistry();
        if (installed) InstallCentral(kFilterSweep);
        Load(kFilterSweep);
        EXPECT_EQ(HasEditor(), installed);
        // Sample rate, block size and a resume are dispatched before any processing, in that
        // order, the same for both runs.
        Dispatch(effect_, effSetSampleRate, 0, 0, nullptr, 44100.f);
        Dispatch(effect_, effSetBlockSize, 0, 512);
        Dispatch(effect_, effMainsChanged, 0, 1);
        std::vector<float> inL(512), inR(512), outL(512), outR(512);
        for (int i = 0; i < 512; ++i) {
            inL[static_cast<size_t>(i)] = 0.5f * std::sin(0.05f * i);
            inR[static_cast<size_t>(i)] = 0.25f * std::cos(0.11f * i);
        }
        float* in[] = {inL.data(), inR.data()};
        float* out[] = {outL.data(), outR.data()};
        effect_->processReplacing(effect_, in, out, 512);
        Close(effect_);
        effect_ = nullptr;
        library_.reset();
        // Both channels go into one vector, so a single comparison covers left and right.
        outL.insert(outL.end(), outR.begin(), outR.end());
        return outL;
    };
    // The run with the central goes first, so the second run also shows that clearing the registry
    // and reloading leaves no trace of the first.
    std::vector<float> with = render(true);
    std::vector<float> without = render(false);
    EXPECT_EQ(with, without);
}

TEST_F(EditorHostTest, EditorShowsAndDrivesTheEffect) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    InstallCentral(kFilterSweep);
    ASSERT_NE(Load(kFilterSweep), nullptr);
    ASSERT_TRUE(OpenEditor());
    const int n = effect_->numParams;
    ASSERT_GE(n, 2);
    RECT frame;
    GetClientRect(Frame(), &frame);
    EXPECT_EQ(frame.right, 68 * std::max(3, n));
    EXPECT_EQ(frame.bottom, 134);
    Image before = Shot();
    // One knob and one value display per parameter, and a name below.
    for (int i = 0; i < n; ++i) {
        EXPECT_GT(DistinctColours(before, 10 + 68 * i, 35, 58 + 68 * i, 83), 20u) << "knob " << i;
        EXPECT_GT(DistinctColours(before, 10 + 68 * i, 87, 58 + 68 * i, 102), 4u)
            << "display " << i;
        // A name of a few letters: more ink than a stray line, less than a filled row.
        const size_t ink = InkPixels(before, 68 * i, 104, 68 * i + 68, 116);
        EXPECT_GT(ink, 20u) << "name " << i;
        // The name row is 68 by 12 pixels, so the bound is half of its 816 pixels, 408.
        EXPECT_LT(ink, 68u * 12u / 2u) << "name " << i;
    }

    // A change from the host moves the knob and its text at the next idle.
    float old1 = effect_->getParameter(effect_, 1);
    // The new value is moved to the far side of the range, so the knob's change is large enough to
    // count pixels.
    effect_->setParameter(effect_, 1, old1 < 0.5f ? 0.95f : 0.05f);
    Image after = Shot();
    EXPECT_GT(Differences(before, after, KnobRect(1)), 20u);
    EXPECT_GT(Differences(before, after, DisplayRect(1)), 3u);
    // Knob 0 must not change, so the redraw is limited to the changed parameter.
    EXPECT_EQ(Differences(before, after, KnobRect(0)), 0u);

    // A drag on knob 0 straight to the left of its centre: a sixth of the range, told to the host.
    TheHost().automateCalls = 0;
    // Knob 0's centre is at (34, 59): the press lands near its top and the move ends 30 pixels
    // left of the centre at the centre's height.
    PostMouse(WM_LBUTTONDOWN, 34, 40);
    PostMouse(WM_MOUSEMOVE, 4, 59);
    PostMouse(WM_LBUTTONUP, 4, 59);
    Settle();
    EXPECT_GT(TheHost().automateCalls, 0);
    EXPECT_EQ(TheHost().lastAutomatedIndex, 0);
    EXPECT_NEAR(TheHost().lastAutomatedValue, 1.f / 6.f, 1e-4);
    EXPECT_NEAR(effect_->getParameter(effect_, 0), 1.f / 6.f, 1e-4);

    // A program change from the host refreshes the knobs.
    Image beforeProgram = Shot();
    // Program index 2 is chosen here; the menu below then selects index 1, so the two steps do not
    // leave the same program.
    Dispatch(effect_, effSetProgram, 0, 2);
    Image afterProgram = Shot();
    size_t changed = 0;
    for (int i = 0; i < n; ++i)
        changed += Differences(beforeProgram, afterProgram, KnobRect(i)) > 0;
    EXPECT_GT(changed, 0u);

    // The preset menu selects the second program and pushes every parameter to the host.
    ASSERT_GE(effect_->numPrograms, 3);
    TheHost().automateCalls = 0;
    const int width = 68 * std::max(3, n);
    // "#32768" is the window class of a popup menu; the handler moves two rows down and confirms,
    // taking the second program, index 1.
    DialogDriver driver(L"#32768", nullptr, {[](HWND menu) {
                            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                            return true;
                        }});
    // The press lands 14 pixels into the area that starts 31 pixels from the editor's right edge;
    // the menu then runs while the button is held.
    PostMouse(WM_LBUTTONDOWN, width - 31 + 14, 14);
    // Pumps in rounds of 50 until the menu handler has run, at most 100 rounds.
    for (int i = 0; i < 100 && !driver.Finished(); ++i) PumpMessages(50);
    PostMouse(WM_LBUTTONUP, width - 31 + 14, 14);
    Settle();
    EXPECT_EQ(Dispatch(effect_, effGetProgram), 1);
    // One automate call per parameter, since every parameter of the new program is told to the
    // host.
    EXPECT_EQ(TheHost().automateCalls, n);
    CloseEditor();
}

TEST_F(EditorHostTest, HelpButtonOpensTheEffectsTopicInThePacksHelp) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(FakeHhInstalled());
    ResetHhLog();
    InstallCentral(kFilterSweep);
    ASSERT_NE(Load(kFilterSweep), nullptr);
    ASSERT_TRUE(OpenEditor());
    const int width = 68 * std::max(3, static_cast<int>(effect_->numParams));
    // The help button's area starts 56 pixels from the right edge, left of the preset button.
    PostMouse(WM_LBUTTONDOWN, width - 56 + 14, 14);
    PostMouse(WM_LBUTTONUP, width - 56 + 14, 14);
    std::vector<std::string> log = WaitForHhLog(1);
    ASSERT_EQ(log.size(), 1u);
    // The help command is expected to name topic 4 inside the pack's help file in the central's
    // folder.
    EXPECT_EQ(log[0], "-mapid 4 ms-its:" + WindowsPath(CENTRAL_FOLDER) + "\\Tidemar Tonvale.chm");
    CloseEditor();
}

TEST_F(EditorHostTest, ScreenshotOfAnEditorPerPack) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    for (const PackLibrary& lib :
         {kEcho, kGraphicEQ, kNoiseReducer, kDualCompressor, kFilterSweep}) {
        ClearTidemarRegistry();
        InstallCentral(lib);
        ASSERT_NE(Load(lib), nullptr) << lib.path;
        ASSERT_TRUE(OpenEditor()) << lib.path;
        Image shot = Shot();
        // More than 50 colours across the whole editor, so a blank or failed window is not saved
        // as a screenshot.
        EXPECT_GT(DistinctColours(shot, 0, 0, shot.width, shot.height), 50u) << lib.path;
        EXPECT_TRUE(WritePng(lib.screenshot, shot)) << lib.screenshot;
        CloseEditor();
        Close(effect_);
        effect_ = nullptr;
        library_.reset();
        // The window is destroyed here and host_ nulled, like effect_, so TearDown does not close
        // either twice.
        DestroyWindow(host_);
        host_ = nullptr;
    }
}

}  // namespace
