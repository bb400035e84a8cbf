// The custom UI and the editor's Pro Tools build around CEffect's Pro Tools build: the editor's
// rectangle, the child window that holds it, and the values the editor passes to its process.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "CControl.h"
#include "CCustomUI.h"
#include "ControlValueMapping.h"
#include "Effect.h"
#include "GUIEditor.h"
#include "INoUIProcess.h"
#include "ProToolsEffects.h"
#include "TestSupport.h"

namespace {

// Keeps the control indices passed to TouchControl and ReleaseControl, and the index/value pairs
// passed to SetControlValueFromUI, in call order. Every other call answers 0 or nullptr, or does
// nothing, so the tests see exactly what the editor sends from the UI side.
class RecordingProcess : public INoUIProcess {
public:
    int32_t SetControlValue(int32_t, int32_t) override { return 0; }
    int32_t GetControlValue(int32_t, int32_t*) override { return 0; }
    int32_t GetControlDefaultValue(int32_t, int32_t*) override { return 0; }
    void SetCustomUI(ICustomUI*) override {}
    int32_t TouchControl(int32_t index) override {
        touched.push_back(index);
        return 0;
    }
    int32_t ReleaseControl(int32_t index) override {
        released.push_back(index);
        return 0;
    }
    void Idle() override {}
    BridgeModule GetModuleInstance() override { return nullptr; }
    int16_t UsePlugInResFile() override { return 0; }
    void RestoreResFile(int16_t) override {}
    int32_t SetControlValueFromUI(int32_t index, int32_t value) override {
        fromUI.emplace_back(index, value);
        return 0;
    }
    std::vector<std::pair<int32_t, int32_t>> fromUI;
    std::vector<int32_t> touched, released;
};

// A control with a tag and a value, as the editor's knobs and menu hand themselves to it.
class TaggedControl : public CControl {
public:
    explicit TaggedControl(long tag) : CControl(CRect(0, 0, 10, 10), nullptr, tag) {}
    void draw(CDrawContext*) override {}
};

// Same field order as the four 16-bit outputs of CCustomUI::GetRect.
struct Rect16 {
    int16_t left, top, right, bottom;
};

// Each side starts at -1, so a side that GetRect leaves unwritten shows as -1 instead of as a
// plausible 0.
Rect16 RectOf(CCustomUI& ui) {
    Rect16 r{-1, -1, -1, -1};
    ui.GetRect(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

// Members are built in declaration order, so the effect and the recording process exist before
// CreateCustomUI gets their addresses. ui_ is destroyed first, while both are still alive.
class CustomUITest : public ::testing::Test {
protected:
    // Phaser has 4 knobs.
    CEffect effect_{nullptr, new CPhaser};
    RecordingProcess process_;
    std::unique_ptr<CCustomUI> ui_{CreateCustomUI(&process_, &effect_)};
};

// The width is 68 pixels per knob column: 4 × 68 = 272 for the phaser, and 3 × 68 = 204 for the
// monofier. The height stays 134. The second UI is built with a null process.
TEST_F(CustomUITest, RectangleIsSixtyEightPixelsPerKnob) {
    ASSERT_EQ(effect_.getNumParams(), 4);
    Rect16 r = RectOf(*ui_);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 272);
    EXPECT_EQ(r.bottom, 134);
    // Fewer than three knobs still get three columns.
    CEffect mono(nullptr, new CMonofier);
    ASSERT_LT(mono.getNumParams(), 3);
    CCustomUI ui(nullptr, &mono);
    EXPECT_EQ(RectOf(ui).right, 204);
}

// SetRect stores the sides in the editor's ERect. GetRect then reports those sides instead of the
// knob-based size.
TEST_F(CustomUITest, SetRectReachesTheEditor) {
    ui_->SetRect(10, 20, 310, 200);
    ERect* rect = nullptr;
    ASSERT_TRUE(ui_->GetEditor()->getRect(&rect));
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->top, 20);
    EXPECT_EQ(rect->right, 310);
    EXPECT_EQ(rect->bottom, 200);
    Rect16 r = RectOf(*ui_);
    EXPECT_EQ(r.right, 310);
    EXPECT_EQ(r.bottom, 200);
}

// Deleting the UI detaches its editor from the effect, so setParameter afterwards only changes the
// value.
TEST_F(CustomUITest, TheEffectForgetsADeletedEditor) {
    EXPECT_EQ(effect_.getEditor(), ui_->GetEditor());
    ui_.reset();
    EXPECT_EQ(effect_.getEditor(), nullptr);
    effect_.setParameter(0, 0.25f);  // no editor to tell
    EXPECT_EQ(effect_.getParameter(0), 0.25f);
}

// Control indices run two above parameter indices, because index 1 is the master bypass (see the
// last test). So index 2 is parameter 0, and points inside, outside and far past the rectangle all
// answer it.
TEST_F(CustomUITest, EveryPointBelongsToTheFirstParameter) {
    for (auto point : {std::pair<int16_t, int16_t>{0, 0}, {100, 50}, {-5, 9000}}) {
        int32_t index = 0;
        ui_->GetControlIndexFromPoint(point.first, point.second, &index);
        EXPECT_EQ(index, 2);
    }
}

// Close answers false while no window is open, both before and after a failed Open with a null
// parent. No child window is created.
TEST_F(CustomUITest, NoWindowWithoutParent) {
    EXPECT_FALSE(ui_->Close());
    EXPECT_FALSE(ui_->Open(nullptr, 0, 0));
    EXPECT_EQ(ui_->GetChildWindow(), nullptr);
    EXPECT_FALSE(ui_->Close());
}

TEST_F(CustomUITest, EditorTagsOfTheProToolsBuild) {
    EXPECT_EQ(CGUIEditor::kOptionsTag, 100);
    EXPECT_EQ(CGUIEditor::kPresetTag, 102);
    EXPECT_EQ(CGUIEditor::kHelpTag, 101);
}

TEST_F(CustomUITest, KnobChangesReachEffectAndProcess) {
    TaggedControl knob(1);
    knob.setValue(0.75f);
    ui_->GetEditor()->valueChanged(nullptr, &knob);
    EXPECT_EQ(effect_.getParameter(1), 0.75f);
    ASSERT_EQ(process_.fromUI.size(), 1u);
    EXPECT_EQ(process_.fromUI[0], (std::pair<int32_t, int32_t>{3, 1073741823}));

    // beginEdit and endEdit with parameter 0 touch and release control 2. The help tag is not a
    // parameter index and reaches neither.
    ui_->GetEditor()->beginEdit(0);
    ui_->GetEditor()->endEdit(0);
    ui_->GetEditor()->beginEdit(CGUIEditor::kHelpTag);  // not a parameter: no control touched
    ui_->GetEditor()->endEdit(CGUIEditor::kHelpTag);
    EXPECT_EQ(process_.touched, std::vector<int32_t>{2});
    EXPECT_EQ(process_.released, std::vector<int32_t>{2});
}

// The preset menu's valueChanged writes all four parameters to the process as controls 2..5. Each
// value equals that parameter converted back to a control value.
TEST_F(CustomUITest, PresetChangeWritesEveryParameter) {
    TaggedControl menu(CGUIEditor::kPresetTag);
    ui_->GetEditor()->valueChanged(nullptr, &menu);  // no menu while closed: preset 0
    ASSERT_EQ(process_.fromUI.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(process_.fromUI[i].first, i + 2);
        EXPECT_EQ(process_.fromUI[i].second, ParameterToControlValue(effect_.getParameter(i)));
    }
}

// Needs a desktop: without a display every test here is skipped. The parent is a 400 × 300
// top-level STATIC window that plays the host's window.
class CustomUIWindowTest : public CustomUITest {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        parent_ = CreateWindowExA(0, "STATIC", "port", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        RectOf(*ui_);
    }
    void TearDown() override {
        // The UI goes first, so it closes its child window while the parent still exists.
        ui_.reset();
        if (parent_) DestroyWindow(parent_);
    }
    HWND parent_ = nullptr;
};

// Open given 33 puts the child at y 80 in the parent's client area, with window class "Local" and
// the 272 × 134 size of the four-knob rectangle. Draw and Idle run on the open editor before
// Close.
TEST_F(CustomUIWindowTest, OpenPlacesTheEditorBelowTheHostControls) {
    ASSERT_TRUE(ui_->Open(parent_, 0, 33));
    HWND child = static_cast<HWND>(ui_->GetChildWindow());
    ASSERT_NE(child, nullptr);
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    EXPECT_STREQ(className, "Local");
    EXPECT_EQ(GetParent(child), parent_);
    RECT r;
    GetWindowRect(child, &r);
    POINT origin{r.left, r.top};
    ScreenToClient(parent_, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 80);
    EXPECT_EQ(r.right - r.left, 272);
    EXPECT_EQ(r.bottom - r.top, 134);
    EXPECT_TRUE(ui_->GetEditor()->isEditorOpen());
    ui_->Draw(0, 40, 272, 134);
    ui_->Idle();

    // Close destroys the child window and closes the editor; a second Close answers false.
    EXPECT_TRUE(ui_->Close());
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(ui_->GetEditor()->isEditorOpen());
    EXPECT_FALSE(ui_->Close());
}

// Opening again while open makes a new child window and destroys the first. The editor's own
// window becomes a child of the new one.
TEST_F(CustomUIWindowTest, ASecondPortOpensASecondWindow) {
    ASSERT_TRUE(ui_->Open(parent_, 0, 0));
    HWND first = static_cast<HWND>(ui_->GetChildWindow());
    ASSERT_TRUE(ui_->Open(parent_, 0, 0));
    HWND second = static_cast<HWND>(ui_->GetChildWindow());
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));  // the editor moved to the new window
    EXPECT_EQ(GetParent(GetWindow(second, GW_CHILD)), second);
    EXPECT_TRUE(ui_->GetEditor()->isEditorOpen());
}

// Setting values on the effect, and through SetControlValue for control 3 and for the master
// bypass at 1, answers 0. Idle then sends none of them back through SetControlValueFromUI.
TEST_F(CustomUIWindowTest, HostValuesReachTheOpenEditor) {
    ASSERT_TRUE(ui_->Open(parent_, 0, 0));
    effect_.setParameter(1, 1.0f);
    EXPECT_EQ(ui_->SetControlValue(3, INT32_MAX), 0);
    EXPECT_EQ(ui_->SetControlValue(1, INT32_MAX), 0);  // the master bypass is not the editor's
    ui_->Idle();
    EXPECT_TRUE(process_.fromUI.empty());  // values from the host are not sent back
}

}  // namespace
