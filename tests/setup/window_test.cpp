// The path confirmation window, driven through its controls by steps that run on a thread timer
// inside the window's own message loop: texts, checking and unchecking, "OK", "Cancel", the close
// box, "Add path" and double clicks with a stand-in folder picker, the real shell picker
// cancelled, layout and minimum size. A screenshot is saved into the build tree.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <deque>
#include <functional>

#include "CInstallPathDialogHelper.h"
#include "FolderPicker.h"
#include "ListMatchers.h"
#include "PngWriter.h"
#include "ScratchFolder.h"

namespace {

// Window class that Found searches for among the top-level windows.
const wchar_t kClass[] = L"TDSMPathConfirmWndClass";

// Answers the picker's calls from a queue: a text is chosen, an empty text is a cancel.
class ScriptedPicker : public FolderPicker {
public:
    // Counts calls, records the title and checks the arguments the window passes. An empty queue
    // returns false, like a cancel. An empty answer is copied into the buffer and also returns
    // false.
    bool BrowseForFolder(wchar_t* buffer, size_t bufferUnits, HWND owner, const wchar_t* title,
                         const wchar_t*, bool allowNewFolder) override {
        ++calls;
        lastTitle = title;
        EXPECT_GE(bufferUnits, kBufferUnits);
        EXPECT_TRUE(allowNewFolder);
        EXPECT_NE(owner, nullptr);
        if (answers.empty()) return false;
        const std::wstring answer = answers.front();
        answers.pop_front();
        // lstrcpynW copies at most bufferUnits - 1 units and always terminates the buffer.
        lstrcpynW(buffer, answer.c_str(), static_cast<int>(bufferUnits));
        return !answer.empty();
    }

    // Answers are consumed front first, one per call.
    std::deque<std::wstring> answers;
    int calls = 0;
    std::wstring lastTitle;
};

// Runs one step per timer tick inside whatever message loop the thread is in. A step returns
// false to be tried again at the next tick (waiting for a window to appear). When the steps take
// far too many ticks, the thread's quit message ends the window's loop so the test fails instead
// of hanging.
class Driver {
public:
    using Step = std::function<bool()>;

    // Registers itself in current_ so the static Tick can reach it. A timer without a window fires
    // through whichever loop on this thread dispatches messages, including the loop inside Show,
    // every 30 ms. Because current_ is a single static, only one Driver can be live at a time.
    explicit Driver(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 30, Tick);
    }
    // Removes any quit message posted by a stuck run. Otherwise the next message loop on this
    // thread would end at once.
    ~Driver() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // True once every step has returned true.
    bool Finished() const { return next_ == steps_.size(); }

private:
    // Called for each timer tick. It runs at most the current step, and only if no step is already
    // running.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Driver* driver = current_;
        // A step can enter a nested message loop that dispatches further ticks. busy_ keeps those
        // ticks from starting the next step before the current one returns.
        if (!driver || driver->busy_ || driver->Finished()) return;
        if (++driver->ticks_ > 2000)  // a minute: Wine's own dialogs are slow on a busy machine
        {
            // Marking every step done stops later ticks. The quit message ends the innermost loop,
            // so Show returns and the test can report the failure.
            ADD_FAILURE() << "steps stuck at " << driver->next_;
            driver->next_ = driver->steps_.size();
            PostQuitMessage(0);
            return;
        }
        driver->busy_ = true;
        // A step that returns false is repeated at the next tick, so waiting steps simply poll.
        if (driver->steps_[driver->next_]()) ++driver->next_;
        driver->busy_ = false;
    }

    static Driver* current_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int ticks_ = 0;
    bool busy_ = false;
    UINT_PTR timer_ = 0;
};

Driver* Driver::current_ = nullptr;

// This process's confirmation window (other programs may show theirs at the same time).
HWND Found() {
    // FindWindowExW with a null parent continues the search among top-level windows after the
    // previous match. Each match is checked against this process's id.
    for (HWND window = FindWindowW(kClass, nullptr); window;
         window = FindWindowExW(nullptr, window, kClass, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) return window;
    }
    return nullptr;
}

HWND Control(int id) {
    return GetDlgItem(Found(), id);
}

// Text longer than 511 units comes back truncated.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

int RowCount() {
    return static_cast<int>(
        SendMessageW(Control(CInstallPathDialogHelper::kListId), LVM_GETITEMCOUNT, 0, 0));
}

// The check state is nonzero for a checked row.
bool RowChecked(int row) {
    return ListView_GetCheckState(Control(CInstallPathDialogHelper::kListId), row) != 0;
}

std::wstring RowText(int row) {
    wchar_t text[512] = {};
    ListView_GetItemText(Control(CInstallPathDialogHelper::kListId), row, 0, text, 512);
    return text;
}

// Sets the state directly rather than through a click on the check box.
void SetRowChecked(int row, bool on) {
    ListView_SetCheckState(Control(CInstallPathDialogHelper::kListId), row, on ? TRUE : FALSE);
}

// Posting the click, not sending it, lets the step return first. The button's handler, which may
// open a picker with its own loop, then runs in the window's loop and not inside the step.
void Press(int id) {
    PostMessageW(Control(id), BM_CLICK, 0, 0);
}

// A real double click on the row's text, or in the empty part of the list for row -1.
void DoubleClick(int row) {
    const HWND list = Control(CInstallPathDialogHelper::kListId);
    // x = 60 is used for row -1. y is set below.
    POINT at = {60, 0};
    if (row >= 0) {
        RECT item = {};
        // LVM_GETITEMRECT reads which part to measure from the left field, so LVIR_LABEL must be
        // stored there before the call.
        item.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
        // Twenty pixels into the label, halfway down the row.
        at = {item.left + 20, (item.top + item.bottom) / 2};
    } else {
        RECT client;
        GetClientRect(list, &client);
        // Five pixels above the bottom of the list's client area, which is below the rows when the
        // list holds only a few.
        at.y = client.bottom - 5;
    }
    const LPARAM position = MAKELPARAM(at.x, at.y);
    // The posted sequence matches what Windows delivers for a real double click: down, up, double
    // click, up.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, position);
    PostMessageW(list, WM_LBUTTONUP, 0, position);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, position);
    PostMessageW(list, WM_LBUTTONUP, 0, position);
}

RECT ChildArea(int id) {
    RECT area;
    GetWindowRect(Control(id), &area);
    // Mapping two POINTs converts both corners of the RECT from screen coordinates into the
    // window's client coordinates.
    MapWindowPoints(nullptr, Found(), reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// Other tests' windows may be open at the same place: the window goes on top and is repainted
// a tick before it is captured.
void BringToTop() {
    // Makes the window topmost without moving, resizing or activating it.
    SetWindowPos(Found(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(Found(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Saves the window's client area as shown on the screen.
bool SaveScreenshot(const std::string& path) {
    const HWND window = Found();
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right, height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so the first row in memory is the top of the
    // window. With 32 bits, each pixel is one uint32_t.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies the screen pixels starting at the client area's screen origin into the DIB.
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    // GdiFlush finishes pending drawing before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The pixels are copied out before the bitmap that owns them is deleted.
    const std::vector<uint32_t> copy(pixels, pixels + static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return WritePng(path, width, height, copy);
}

// Prefixes a forward-slash build folder with "Z:" and turns slashes into backslashes. For example,
// "/b/shots" and "x.png" give "Z:\b\shots\x.png".
std::string BuildTreePath(const char* folder, const char* name) {
    std::string path = std::string("Z:") + folder + "/" + name;
    for (char& unit : path) unit = unit == '/' ? '\\' : unit;
    return path;
}

class ConfirmationWindow : public testing::Test {
protected:
    // Each attribute holds a backslash followed by n. The first test expects the shown caption to
    // contain a real line break there.
    void SetUp() override {
        document_.Parse(
            "<Dialog><Caption text=\"Tidemar setup\\nsection\"/>"
            "<MainText text=\"Install the effects into\\nthese folders:\"/>"
            "<MainTextEmpty text=\"No folder found\"/></Dialog>");
        // Every Add path and double click in these tests goes to the scripted picker.
        window_.SetFolderPicker(picker_);
    }

    std::vector<std::wstring> Run(std::vector<Driver::Step> steps) {
        // The Driver must exist before Show starts its loop so that the steps run inside that
        // loop.
        Driver driver(std::move(steps));
        const std::vector<std::wstring> result =
            Strings(window_.Show(Dialog(), nullptr, nullptr, 107));
        // Fails if Show returned before every step had run.
        EXPECT_TRUE(driver.Finished());
        return result;
    }

    const TiXmlElement* Dialog() const { return document_.FirstChildElement("Dialog"); }

    TiXmlDocument document_;
    ScriptedPicker picker_;
    CInstallPathDialogHelper window_;
};

TEST_F(ConfirmationWindow, ShowsTheFoldersCheckedAndReturnsTheCheckedOnes) {
    window_.SetPaths(ListOf({L"C:\\VST\\Tidemar", L"D:\\Plugins\\Tidemar", L"E:\\Audio"}));
    const auto result = Run({
        [] { return Found() != nullptr && IsWindowVisible(Found()); },
        [] {
            EXPECT_EQ(TextOf(Found()), L"Tidemar setup\nsection");
            EXPECT_EQ(TextOf(Control(CInstallPathDialogHelper::kTextId)),
                      L"Install the effects into\nthese folders:");
            EXPECT_EQ(TextOf(Control(CInstallPathDialogHelper::kAddPathId)), L"Add path");
            EXPECT_EQ(TextOf(Control(CInstallPathDialogHelper::kOkId)), L"OK");
            EXPECT_EQ(TextOf(Control(CInstallPathDialogHelper::kCancelId)), L"Cancel");
            EXPECT_EQ(RowCount(), 3);
            for (int row = 0; row < 3; ++row) EXPECT_TRUE(RowChecked(row)) << row;
            EXPECT_EQ(RowText(1), L"D:\\Plugins\\Tidemar");
            EXPECT_NE(SendMessageW(Found(), WM_GETICON, ICON_BIG, 0), 0);
            EXPECT_NE(SendMessageW(Found(), WM_GETICON, ICON_SMALL, 0), 0);
            const LONG style = GetWindowLongW(Found(), GWL_STYLE);
            EXPECT_FALSE(style & WS_MINIMIZEBOX);
            EXPECT_TRUE(style & WS_THICKFRAME);
            // The screenshot is taken two ticks later; the empty step in between gives the window
            // a tick to repaint.
            BringToTop();
            return true;
        },
        [] { return true; },
        [] {
            EXPECT_TRUE(
                SaveScreenshot(BuildTreePath(SCREENSHOT_FOLDER, "setup_confirmation_window.png")));
            // Unchecking the middle row leaves rows 0 and 2 as the expected result.
            SetRowChecked(1, false);
            return true;
        },
        [] {
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    EXPECT_EQ(result, (std::vector<std::wstring>{L"C:\\VST\\Tidemar", L"E:\\Audio"}));
    // The window stays, no longer served, until the object goes.
    EXPECT_TRUE(IsWindow(window_.GetHwnd()));
}

TEST_F(ConfirmationWindow, UncheckingEveryRowGivesNothing) {
    window_.SetPaths(ListOf({L"C:\\A", L"C:\\B"}));
    const auto result = Run({
        [] { return Found() != nullptr; },
        [] {
            SetRowChecked(0, false);
            SetRowChecked(1, false);
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    EXPECT_TRUE(result.empty());
}

TEST_F(ConfirmationWindow, CancelAndTheCloseBoxDropTheSection) {
    window_.SetPaths(ListOf({L"C:\\A"}));
    EXPECT_TRUE(Run({[] { return Found() != nullptr; },
                     [] {
                         Press(CInstallPathDialogHelper::kCancelId);
                         return true;
                     }})
                    .empty());

    // A fresh object is used because the first window is still open after Show returns.
    CInstallPathDialogHelper second;
    second.SetPaths(ListOf({L"C:\\A"}));
    Driver driver({[] { return Found() != nullptr; },
                   [] {
                       PostMessageW(Found(), WM_CLOSE, 0, 0);
                       return true;
                   }});
    EXPECT_TRUE(second.Show(Dialog(), nullptr, nullptr, 107).IsEmpty());
    EXPECT_TRUE(driver.Finished());
}

TEST_F(ConfirmationWindow, AddPathWithoutProposedFolders) {
    // Four answers yield two rows. The empty answer is a cancel, and "Desktop" does not appear
    // among the confirmed folders.
    picker_.answers = {L"D:\\Plugins", L"", L"Desktop", L"E:\\More"};
    const auto result = Run({
        [] { return Found() != nullptr; },
        [] {
            EXPECT_EQ(TextOf(Control(CInstallPathDialogHelper::kTextId)), L"No folder found");
            EXPECT_EQ(RowCount(), 0);
            // The four posted clicks are handled one after another. The next step polls until the
            // picker has seen all four calls.
            for (int i = 0; i < 4; ++i) Press(CInstallPathDialogHelper::kAddPathId);
            return true;
        },
        [this] { return picker_.calls == 4; },
        [] {
            EXPECT_EQ(RowCount(), 2);
            EXPECT_TRUE(RowChecked(0) && RowChecked(1));
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    EXPECT_EQ(result, (std::vector<std::wstring>{L"D:\\Plugins", L"E:\\More"}));
    EXPECT_EQ(picker_.lastTitle, L"Select extra folder to install");
}

TEST_F(ConfirmationWindow, DoubleClickReplacesTheRowOrAddsOne) {
    window_.SetPaths(ListOf({L"C:\\A", L"C:\\B", L"C:\\C"}));
    picker_.answers = {L"D:\\Plugins", L"", L"F:\\New"};
    const auto result = Run({
        [] { return Found() != nullptr; },
        [] {
            // Row 1 is unchecked first, so the check below shows that replacing a row also checks
            // it.
            SetRowChecked(1, false);
            DoubleClick(1);
            return true;
        },
        [this] { return picker_.calls == 1; },
        [] {
            EXPECT_EQ(RowText(1), L"D:\\Plugins");
            EXPECT_TRUE(RowChecked(1));
            DoubleClick(0);  // the picker is cancelled: the row stays
            return true;
        },
        [this] { return picker_.calls == 2; },
        [] {
            EXPECT_EQ(RowText(0), L"C:\\A");
            // Index -1 clears the selection of every row, so the double click below has no row to
            // replace.
            ListView_SetItemState(Control(CInstallPathDialogHelper::kListId), -1, 0, LVIS_SELECTED);
            DoubleClick(-1);  // no row selected: a row is added
            return true;
        },
        [this] { return picker_.calls == 3; },
        [] {
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    // Row 1 was replaced in place, and the added folder comes last.
    EXPECT_EQ(result, (std::vector<std::wstring>{L"C:\\A", L"D:\\Plugins", L"C:\\C", L"F:\\New"}));
}

TEST_F(ConfirmationWindow, ConfirmedFoldersComeFromTheWindowsOwnList) {
    // A path longer than the 260 units that a list cell is read back with is returned whole.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'x');
    window_.SetPaths(ListOf({longPath}));
    const auto result = Run({
        [] { return Found() != nullptr; },
        [] {
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    EXPECT_EQ(result, (std::vector<std::wstring>{longPath}));
}

TEST_F(ConfirmationWindow, LayoutFollowsTheSizeAndStopsAtTheMinimum) {
    window_.SetPaths(ListOf({L"C:\\A"}));
    Run({
        [] { return Found() != nullptr; },
        [] {
            SetWindowPos(Found(), nullptr, 0, 0, 800, 500, SWP_NOZORDER | SWP_NOMOVE);
            RECT client;
            GetClientRect(Found(), &client);
            const int w = client.right, h = client.bottom;
            const RECT ok = ChildArea(CInstallPathDialogHelper::kOkId);
            // Measured from the right and bottom edges: OK starts 90 left of the right edge and 32
            // above the bottom. Cancel starts 178 left of the right edge. Add path sits 10 from
            // the left and 82 above the bottom. The list keeps a 20-unit width margin and loses
            // 150 units of height.
            EXPECT_EQ(ok.left, w - 90);
            EXPECT_EQ(ok.top, h - 32);
            const RECT cancel = ChildArea(CInstallPathDialogHelper::kCancelId);
            EXPECT_EQ(cancel.left, w - 178);
            const RECT add = ChildArea(CInstallPathDialogHelper::kAddPathId);
            EXPECT_EQ(add.left, 10);
            EXPECT_EQ(add.top, h - 82);
            const RECT list = ChildArea(CInstallPathDialogHelper::kListId);
            EXPECT_EQ(list.right - list.left, w - 20);
            EXPECT_EQ(list.bottom - list.top, h - 150);

            MINMAXINFO limits = {};
            // Sending the message directly reads the minimum tracking size the window reports: 350
            // by 250.
            SendMessageW(Found(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
            EXPECT_EQ(limits.ptMinTrackSize.x, 350);
            EXPECT_EQ(limits.ptMinTrackSize.y, 250);
            Press(CInstallPathDialogHelper::kCancelId);
            return true;
        },
    });
}

TEST_F(ConfirmationWindow, RealFolderPickerCancelledChangesNothing) {
    CInstallPathDialogHelper window;
    window.SetPaths(ListOf({L"C:\\A"}));
    Driver driver({
        [] { return Found() != nullptr; },
        [] {
            Press(CInstallPathDialogHelper::kAddPathId);
            return true;
        },
        [] {
            // "#32770" is the system dialog class. The step waits until such a dialog that belongs
            // to this process appears.
            const HWND picker = FindWindowW(L"#32770", nullptr);
            DWORD process = 0;
            GetWindowThreadProcessId(picker, &process);
            if (!picker || process != GetCurrentProcessId()) return false;
            // IDCANCEL closes the picker as if Cancel had been pressed.
            PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
        [] { return FindWindowW(L"#32770", nullptr) == nullptr; },
        [] {
            EXPECT_EQ(RowCount(), 1);
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    EXPECT_EQ(Strings(window.Show(Dialog(), nullptr, nullptr, 107)),
              (std::vector<std::wstring>{L"C:\\A"}));
    EXPECT_TRUE(driver.Finished());
}

TEST_F(ConfirmationWindow, RealFolderPickerConfirmedAddsAFileSystemFolder) {
    CInstallPathDialogHelper window;
    // Returns the first dialog of class "#32770" only if it belongs to this process, otherwise
    // null.
    const auto picker = [] {
        const HWND found = FindWindowW(L"#32770", nullptr);
        DWORD process = 0;
        GetWindowThreadProcessId(found, &process);
        return process == GetCurrentProcessId() ? found : nullptr;
    };
    Driver driver({
        [] { return Found() != nullptr; },
        [] {
            Press(CInstallPathDialogHelper::kAddPathId);
            return true;
        },
        [&] {
            // The browser starts on the desktop, a file-system folder.
            if (!picker()) return false;
            PostMessageW(picker(), WM_COMMAND, IDOK, 0);
            return true;
        },
        [&] { return picker() == nullptr; },
        [] {
            Press(CInstallPathDialogHelper::kOkId);
            return true;
        },
    });
    const std::vector<std::wstring> result = Strings(window.Show(Dialog(), nullptr, nullptr, 107));
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(result.size(), 1u);
    // The confirmed folder must be a path with a separator that exists on disk.
    EXPECT_NE(result[0].find(L'\\'), std::wstring::npos) << result[0];
    EXPECT_NE(GetFileAttributesW(result[0].c_str()), INVALID_FILE_ATTRIBUTES) << result[0];
}

TEST(ShellDialog, RefusesAMissingOrShortBuffer) {
    wchar_t small[100] = L"unchanged";
    // Both a null buffer and a 100-unit buffer are refused, and the short buffer keeps its
    // contents.
    EXPECT_FALSE(CShellDialog().BrowseForFolder(nullptr, MAX_PATH, nullptr, L"t", nullptr, true));
    EXPECT_FALSE(CShellDialog().BrowseForFolder(small, 100, nullptr, L"t", nullptr, true));
    EXPECT_EQ(std::wstring(small), L"unchanged");
}

TEST(ListView, RowsCellsChecksAndSelection) {
    CInstallPathDialogHelper parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, 0, 400, 300, Text(L"list"), 0, false));
    WinListView list;
    ASSERT_TRUE(list.Create(parent.GetHwnd(), 0, 0, 300, 200, TDUnicodeString(), 55));
    EXPECT_EQ(GetDlgCtrlID(list.GetHwnd()), 55);
    list.InsertColumn(0, 100, Text(L"Path"), true);
    list.InsertColumn(1, 50, TDUnicodeString(), false);
    list.AppendRow(ListOf({L"b", L"2"}));
    list.InsertRow(ListOf({L"a", L"1"}), 0);
    // Rows are now a, b, c.
    list.InsertRow(ListOf({L"c", L"3"}), 99);  // past the end: appended
    ASSERT_EQ(list.GetItemCount(), 3u);
    EXPECT_EQ(Strings(list.GetRow(2)), (std::vector<std::wstring>{L"c", L"3"}));

    // All rows are checked, then b is unchecked.
    list.SetCheckAll(true);
    list.SetCheck(1, false);
    // The argument selects the opposite set: false returns the checked rows (a and c), and true
    // returns the unchecked row b.
    const RowList checked = list.GetRowsByCheck(false);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(Wide(checked[1][0]), L"c");
    EXPECT_EQ(Wide(list.GetRowsByCheck(true)[0][0]), L"b");

    ListView_SetItemState(list.GetHwnd(), 2, LVIS_SELECTED, LVIS_SELECTED);
    // The same inversion applies here: false gives the selected index 2, and true gives the
    // others.
    EXPECT_EQ(list.GetSelectedIndexes(false), (std::vector<size_t>{2}));
    EXPECT_EQ(list.GetSelectedIndexes(true), (std::vector<size_t>{0, 1}));

    const std::wstring longText(300, L'x');
    list.SetCell(Text(longText), 0, 0, false);
    EXPECT_EQ(Wide(list.GetCell(0, 0)), std::wstring(260, L'x'));  // read back at most 260 units
    // An index past the end leaves the three rows alone, so only deleting row 0 lowers the count
    // to two.
    list.DeleteItem(7);
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemCount(), 2u);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0u);
}

}  // namespace
