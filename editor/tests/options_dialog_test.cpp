// The options dialog (resource 1115) and its logo button, driven inside the modal loop.
#include <gtest/gtest.h>

#include <string>

#include "DialogDriver.h"
#include "PackOptions.h"
#include "SettingsStore.h"
#include "TestSupport.h"

namespace {

// These registry paths are used to seed and read values directly. kTitle is also the dialog
// caption that the driver matches on, the same text as the product title given to Init.
const char kCommonKey[] = "Software\\Tidemar\\Common";
const char kTonvaleKey[] = "Software\\Tidemar\\Tidemar Audio Tonvale for Windows";
const wchar_t kTitle[] = L"Tidemar Audio Tonvale for Windows";

// Counts calls of the web opener that Init injects. SetUp resets it so each test starts at zero.
int gWebOpens = 0;
// Takes the place of opening the maker's site: the dialog passes the address, which must equal
// kMakerWebAddress, and nothing is launched.
void RecordWebOpen(HWND, const wchar_t* address) {
    EXPECT_STREQ(address, kMakerWebAddress);
    ++gWebOpens;
}

// The zeroed buffer means a missing control or a failed read gives an empty string rather than
// leftover bytes.
std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// BM_CLICK is sent, not posted, so the dialog handles the click inside this tick and the step
// finishes in one tick.
DriverStep Click(int id) {
    return [id](HWND dialog) {
        SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return true;
    };
}

// Posts a mouse message to a window, in its client coordinates.
void PostMouse(HWND window, UINT msg, int x, int y) {
    // Posted messages queue up for the dialog's modal loop and arrive in order after the step
    // returns. Coordinates beyond the control's client area, such as x = 300, put the pointer
    // outside it.
    PostMessageW(window, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display the test is skipped. Registry keys and the viewer log are cleared
        // first, so values from one test never reach the next.
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        ClearTidemarRegistry();
        ResetHhLog();
        gWebOpens = 0;
    }
    void TearDown() override { ClearTidemarRegistry(); }

    // Init is left to each test, so a test can seed the registry before Init reads the preference.
    void Init() {
        options_.Init(GetModuleHandleW(nullptr), "Tidemar Tonvale.chm",
                      "Tidemar Audio Tonvale for Windows");
        options_.SetWebOpener(RecordWebOpen);
    }
    // The driver must exist before ShowOptionsDialog enters its modal loop, because its timer
    // fires inside that loop. Finished() fails the test when the dialog closed before every step
    // had run.
    long Run(std::vector<DriverStep> steps) {
        DialogDriver driver(L"#32770", kTitle, std::move(steps));
        long result = options_.ShowOptionsDialog(nullptr);
        EXPECT_TRUE(driver.Finished());
        return result;
    }
    CPackOptions options_;
};

TEST_F(OptionsDialogTest, ShowsTheTextsAndOkWritesThePreference) {
    Init();
    long result = Run({
        [](HWND dialog) {
            char caption[256] = {};
            GetWindowTextA(dialog, caption, sizeof caption);
            EXPECT_STREQ(caption, "Tidemar Audio Tonvale for Windows");
            EXPECT_EQ(ItemText(dialog, 2234), "Tidemar Audio Tonvale for Windows");
            EXPECT_EQ(ItemText(dialog, 2002),
                      "Version 1.3 Build " + std::to_string(GetBuildNumber()));
            EXPECT_FALSE(ItemText(dialog, 2023).empty());
            EXPECT_EQ(ItemText(dialog, 2230), "Up / Down mouse control of circular knobs");
            // With a cleared registry the box starts unchecked, so the click that follows checks
            // it.
            EXPECT_EQ(IsDlgButtonChecked(dialog, 2230), BST_UNCHECKED);
            // The logo control; the mouse test below presses it.
            HWND logo = GetDlgItem(dialog, 2150);
            EXPECT_NE(logo, nullptr);
            RECT rc = {};
            GetClientRect(logo, &rc);
            EXPECT_EQ(rc.right, 165);
            EXPECT_EQ(rc.bottom, 45);
            return true;
        },
        Click(2230),
        [](HWND dialog) {
            // The dialog and all its children are repainted synchronously before the capture. More
            // than 20 distinct colours tells a drawn dialog from a blank one.
            RedrawWindow(dialog, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Image shot = CaptureWindow(dialog);
            EXPECT_GT(DistinctColours(shot, 0, 0, shot.width, shot.height), 20u);
            EXPECT_TRUE(WritePng("screenshots\\options_dialog.png", shot));
            // Nothing asks for painting once the dialog has painted itself.
            EXPECT_FALSE(GetUpdateRect(dialog, nullptr, FALSE));
            EXPECT_FALSE(GetUpdateRect(GetDlgItem(dialog, 2150), nullptr, FALSE));
            return true;
        },
        Click(IDOK),
    });
    // OK returns 1 and stores the checked box both in the object and as "yes" under the current
    // user.
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(options_.GetKnobsDragVertical());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "yes");
}

TEST_F(OptionsDialogTest, OkWithTheBoxClearedWritesNo) {
    // A mixed-case "Yes" still reads as checked; after one click clears the box, the write stores
    // lowercase "no".
    SetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical", "Yes");
    Init();
    long result = Run({
        [](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, 2230), BST_CHECKED);
            return true;
        },
        Click(2230),
        Click(IDOK),
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(options_.GetKnobsDragVertical());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "no");
}

TEST_F(OptionsDialogTest, CancelWritesNothing) {
    SetRegString(HKEY_LOCAL_MACHINE, kCommonKey, "Knobs Drag Vertical", "yes");
    Init();
    long result = Run({Click(2230), Click(IDCANCEL)});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(options_.GetKnobsDragVertical());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "<none>");
}

// The first step opens the dialog again while one is already up; the nested call must return 1 at
// once, or the step would block. The help button (9) then starts the fake viewer. The next step
// returns false until the log has a line, so Cancel waits for the viewer.
TEST_F(OptionsDialogTest, HelpOpensTopic300AndASecondDialogReturnsAtOnce) {
    ASSERT_TRUE(FakeHhInstalled());
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, InstallPathValueName(), "C:\\Packs\\Tonvale");
    Init();
    long result = Run({
        [this](HWND dialog) {
            EXPECT_EQ(options_.ShowOptionsDialog(dialog), 1);
            return true;
        },
        Click(9),
        [](HWND) { return !ReadHhLog().empty(); },
        Click(IDCANCEL),
    });
    EXPECT_EQ(result, 0);
    std::vector<std::string> log = ReadHhLog();
    ASSERT_EQ(log.size(), 1u);
    // The folder is joined to the help file with one backslash, after the topic number.
    EXPECT_EQ(log[0], "-mapid 300 ms-its:C:\\Packs\\Tonvale\\Tidemar Tonvale.chm");
}

TEST_F(OptionsDialogTest, LogoClicksOnlyWhenReleasedInside) {
    Init();
    auto logo = [](HWND dialog) { return GetDlgItem(dialog, 2150); };
    // After the last press, the countdown step returns false four times and true on the fifth
    // tick. This gives the queued mouse messages time to be handled before Cancel.
    int ticksLeft = 5;
    long result = Run({
        // Pressed, dragged out and released outside: no click.
        [&](HWND d) {
            PostMouse(logo(d), WM_LBUTTONDOWN, 10, 10);
            PostMouse(logo(d), WM_MOUSEMOVE, 300, 10);
            PostMouse(logo(d), WM_LBUTTONUP, 300, 10);
            return true;
        },
        // Released outside without a move in between: no click either.
        [&](HWND d) {
            PostMouse(logo(d), WM_LBUTTONDOWN, 10, 10);
            // (200, 60) lies outside the 165 by 45 logo measured in the first test.
            PostMouse(logo(d), WM_LBUTTONUP, 200, 60);
            return true;
        },
        [&](HWND) {
            // Checked after both presses released outside and before the one that should count.
            EXPECT_EQ(gWebOpens, 0);
            return true;
        },
        // Out and back in, released inside: one click.
        [&](HWND d) {
            PostMouse(logo(d), WM_LBUTTONDOWN, 10, 10);
            PostMouse(logo(d), WM_MOUSEMOVE, 300, 10);
            PostMouse(logo(d), WM_MOUSEMOVE, 20, 12);
            PostMouse(logo(d), WM_LBUTTONUP, 20, 12);
            return true;
        },
        [&](HWND) { return --ticksLeft <= 0; },
        Click(IDCANCEL),
    });
    EXPECT_EQ(result, 0);
    // Only the press released inside reached RecordWebOpen.
    EXPECT_EQ(gWebOpens, 1);
}

}  // namespace
