// Control views, the editors' link to them, and the slider editor.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CControlEditor.h"
#include "CControlView.h"
#include "CNoResourceView.h"
#include "CSliderControlEditor.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

// Any non-null handle serves as the port; the tests pass it to SetPort so that drawing reaches the
// fake host, whose log they inspect.
HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// A process with one control per index whose value the test reads and sets.
class FakeProcess : public IViewProcess {
public:
    int32_t GetNumControls() override { return 0; }
    int32_t GetNumMeters() override { return 0; }
    int32_t GetMasterBypassControl() override { return 0; }
    uint32_t GetControlID(int32_t) override { return 0; }
    bool IsControlContinuous(int32_t) override { return true; }
    void GetControlNameOfLength(int32_t, char* name, int32_t, uint32_t) override { name[0] = 0; }
    // One step by default, which the control views treat as continuous.
    int32_t GetControlNumSteps(int32_t) override { return steps; }
    int32_t GetControlDefaultValue(int32_t) override { return defaultValue; }
    int32_t GetControlValue(int32_t) override { return value; }
    // Records each set in calls, beside touches and releases, so a test can check their order, and
    // keeps the value for later reads.
    void SetControlValue(int32_t index, int32_t v) override {
        calls.push_back("Set(" + std::to_string(index) + "," + std::to_string(v) + ")");
        value = v;
    }
    // Always answers the two-character text ok, whatever the value, so a test can tell text that
    // came from the process.
    void GetControlValueText(int32_t, int32_t, uint8_t* text, int16_t) override {
        text[0] = 2;
        text[1] = 'o';
        text[2] = 'k';
    }
    // Parsing always fails with status -1 and leaves the value alone.
    int16_t GetControlValueFromText(int32_t, int32_t&, const uint8_t*) override { return -1; }
    bool IsControlKeyAccepted(int32_t, int16_t key) override { return key >= '0' && key <= '9'; }
    void TouchControl(int32_t index) override {
        calls.push_back("Touch(" + std::to_string(index) + ")");
    }
    void ReleaseControl(int32_t index) override {
        calls.push_back("Release(" + std::to_string(index) + ")");
    }
    void DoTokenIdle() override { ++idles; }
    void NotifyComponentCallback() override { ++notices; }

    int32_t steps = 1;
    int32_t defaultValue = 123;
    int32_t value = 77;
    int idles = 0;
    int notices = 0;
    std::vector<std::string> calls;
};

// An editor that counts its refreshes.
class CountingEditor : public CControlEditor {
public:
    // Counts refreshes so a test can see when the control view pushes a change to its editors.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class ControlViewTest : public ::testing::Test {
protected:
    // Registers the library's words once for the suite, so descriptions such as !ProcessControl
    // and !Slider can be parsed.
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    FakeViewHost host_;
    // Declared after host_, so the fake host exists before it is installed and, since members are
    // destroyed in reverse order, outlives the installation.
    ScopedViewHost scope_{&host_};
};

TEST_F(ControlViewTest, StepsAndValues) {
    CControlView view;
    // An unbound view starts unset and has one step, so StepToValue answers unset for any step and
    // ValueToStep answers 0.
    EXPECT_EQ(view.GetValue(), kUnsetControlValue);
    EXPECT_EQ(view.StepToValue(0), kUnsetControlValue);  // one step: continuous
    EXPECT_EQ(view.StepToValue(5), kUnsetControlValue);
    EXPECT_EQ(view.ValueToStep(12345), 0);
    struct Steps : CControlView {
        int32_t n;
        explicit Steps(int32_t count) : n(count) {}
        int32_t GetNumSteps() override { return n; }
    };
    // With n steps the values spread over the whole int32 range: three steps give INT32_MIN, 0 and
    // INT32_MAX; with five steps 0 falls on the middle step, 2.
    Steps s3(3), s5(5), s4(4);
    EXPECT_EQ(s3.StepToValue(1), 0);
    EXPECT_EQ(s3.StepToValue(0), INT32_MIN);
    EXPECT_EQ(s3.StepToValue(2), INT32_MAX);
    EXPECT_EQ(s5.ValueToStep(0), 2);
    EXPECT_EQ(s5.ValueToStep(INT32_MIN), 0);
    EXPECT_EQ(s5.ValueToStep(INT32_MAX), 4);
    for (int32_t step = 0; step < 4; ++step) EXPECT_EQ(s4.ValueToStep(s4.StepToValue(step)), step);
    s5.SetStep(3);
    EXPECT_EQ(s5.GetStep(), 3);
}

TEST_F(ControlViewTest, ValueTextIsTheUpperHalfInDecimal) {
    CControlView view;
    uint8_t text[256];
    // The text is the upper 16 bits of the value in decimal: -65536 * 12 prints -12, and
    // 0x7FFFFFFF, whose upper half is 32767, is cut to the three characters 327 by maxLength.
    view.GetValueText(-65536 * 12, text, 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "-12");
    view.GetValueText(0x7FFFFFFF, text, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "327");
    int32_t value = 9;
    // The base view answers status 0 for the text 327 but sets the value to 0, and AcceptsKey
    // refuses a digit.
    EXPECT_EQ(view.GetValueFromText(value, text), 0);
    EXPECT_EQ(value, 0);
    bool accepted = true;
    view.AcceptsKey('1', accepted);
    EXPECT_FALSE(accepted);
}

TEST_F(ControlViewTest, Descriptions) {
    // The second list holds the name, the steps, the value and an optional default: one number,
    // four numbers, no name or no second list make the description fail.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!ProcessControl[('gain')(\"Gain\" 101 0)]", true},
        {"!ProcessControl[('gain')(\"Gain\" 101 0 5)]", true},
        {"!ProcessControl[('gain')(\"Gain\" 101)]", false},
        {"!ProcessControl[('gain')(\"Gain\" 101 0 5 6)]", false},
        {"!ProcessControl[('gain')(101 0)]", false},
        {"!ProcessControl[('gain')]", false},
    };
    for (const auto& c : cases) {
        // Wraps the description text in a dialog item record, the form CreateViewFromDescription
        // reads.
        std::vector<uint8_t> record = DialogItem::Build(Rect{}, 8, c.text, std::strlen(c.text));
        bool parsed = false;
        std::unique_ptr<CCustomView> view(CreateViewFromDescription(record.data(), parsed));
        EXPECT_EQ(parsed, c.valid) << c.text;
    }
    const char text[] =
        "!ProcessControl[('gain')"
        "(\"A name longer than sixty-three characters is cut at that length!!\" 101 -5 5)]";
    std::vector<uint8_t> record = DialogItem::Build(Rect{}, 8, text, sizeof text - 1);
    bool parsed = false;
    std::unique_ptr<CCustomView> view(CreateViewFromDescription(record.data(), parsed));
    auto* control = dynamic_cast<CProcessControlView*>(view.get());
    ASSERT_NE(control, nullptr);
    uint8_t name[64];
    control->GetName(name);
    // The name is longer than 63 characters and comes back cut to 63, so that with its length byte
    // it fills the 64-byte buffer.
    EXPECT_EQ(name[0], 63);
    EXPECT_EQ(control->GetNumSteps(), 101);
    EXPECT_EQ(control->GetValue(), -5);
    EXPECT_EQ(control->GetDefaultValue(), 5);
    EXPECT_TRUE(control->IsControlBound());
}

TEST_F(ControlViewTest, LinkedEditorsRefreshAndRedrawOnHighlightChanges) {
    CControlView view;
    CountingEditor a, b;
    view.AddLinkedEditor(&a);
    view.AddLinkedEditor(&b);
    // A null editor is ignored; only a and b are linked, in the order added.
    view.AddLinkedEditor(nullptr);
    EXPECT_EQ(view.GetFirstLinkedEditor(), &a);
    EXPECT_EQ(a.GetNextLinkedEditor(), &b);
    // Linking refreshes an editor once and adding b does not refresh a again; UpdateLinkedEditors
    // then refreshes each linked editor, taking b to 2.
    EXPECT_EQ(a.refreshes, 1);
    view.UpdateLinkedEditors();
    EXPECT_EQ(b.refreshes, 2);
    CControlView other;
    // An editor already linked to one control view cannot join another: the attempt throws
    // CDAEError.
    EXPECT_THROW(other.AddLinkedEditor(&a), CDAEError);

    view.SetHighlightInfo(2, 7, "first");
    int16_t colour, value;
    char text[256];
    view.GetHighlightInfo(colour, value, text);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(value, 7);
    EXPECT_STREQ(text, "first");
    view.SetHighlightState(true);
    EXPECT_TRUE(a.GetHighlightState());

    // Removing an editor unlinks it, clears its highlight state and makes the next editor first.
    view.RemoveLinkedEditor(&a);
    EXPECT_EQ(a.GetControlView(), nullptr);
    EXPECT_EQ(view.GetFirstLinkedEditor(), &b);
    EXPECT_FALSE(a.GetHighlightState());
    view.RemoveAllLinkedEditors();
    EXPECT_EQ(b.GetControlView(), nullptr);
}

TEST_F(ControlViewTest, SameHighlightWithANewTextRedrawsNothing) {
    CNoResourceView top;
    top.SetSize(100, 100);
    auto* view = new CControlView;
    auto* editor = new CountingEditor;
    editor->SetFrame(Rect{0, 0, 10, 10});
    top.AddSubView(view, false);
    top.AddSubView(editor, false);
    view->AddLinkedEditor(editor);
    top.SetPort(kPort);
    host_.log.clear();
    // Setting colour 0 and value 0 with a new text draws nothing; a new colour, 1, reaches the
    // host.
    view->SetHighlightInfo(0, 0, "new text");
    EXPECT_TRUE(host_.log.empty());
    view->SetHighlightInfo(1, 0, "new text");
    EXPECT_FALSE(host_.log.empty());
}

TEST_F(ControlViewTest, AProcessControlViewWithoutProcessKeepsItsOwnValue) {
    CProcessControlView view;
    EXPECT_EQ(view.GetValue(), kUnsetControlValue);
    view.SetValue(5);
    EXPECT_EQ(view.GetValue(), 5);
    // With no process the view keeps the value itself and still counts as bound.
    EXPECT_TRUE(view.IsControlBound());
}

TEST_F(ControlViewTest, AProcessControlViewGoesThroughItsProcess) {
    FakeProcess process;
    process.steps = 4;
    CProcessControlView view;
    CountingEditor editor;
    view.AddLinkedEditor(&editor);
    // Binding refreshes the editor a second time, after its refresh when linked; from then on
    // value, steps and default come from the process.
    view.SetProcessControl(&process, 3, true);
    EXPECT_EQ(editor.refreshes, 2);
    EXPECT_EQ(view.GetValue(), 77);
    EXPECT_EQ(view.GetNumSteps(), 4);
    EXPECT_EQ(view.GetDefaultValue(), 123);
    view.SetValue(9);
    EXPECT_EQ(process.calls, (std::vector<std::string>{"Set(3,9)"}));
    uint8_t text[256];
    view.GetValueText(0, text, 255);
    EXPECT_EQ(text[0], 2);
    int32_t value = 0;
    EXPECT_EQ(view.GetValueFromText(value, text), -1);
    bool accepted = false;
    view.AcceptsKey('5', accepted);
    EXPECT_TRUE(accepted);
    int32_t index = 0;
    editor.GetControlIndex(index);
    EXPECT_EQ(index, 3);
    // A change runs the process's idle once and sends one notice to the host's component callback.
    view.Changed(0);
    EXPECT_EQ(process.idles, 1);
    EXPECT_EQ(process.notices, 1);
    view.SetProcessControl(nullptr, 0, false);
    EXPECT_EQ(view.GetValue(), 9);  // the last value set is kept
}

class EditorTreeTest : public ControlViewTest {
protected:
    void SetUp() override {
        top_.SetSize(200, 100);
        panel_ = new CCustomView;
        // Rect lists top, left, bottom, right, so the panel is 200 wide and 100 tall.
        panel_->SetFrame(Rect{0, 0, 100, 200});
        top_.AddSubView(panel_, false);
    }
    CNoResourceView top_;
    CCustomView* panel_;
};

TEST_F(EditorTreeTest, EditorsFindTheirControlViewAmongTheAncestors) {
    auto* control = new CControlView;
    control->SetID(FourCharCode("gain"));
    top_.AddSubView(control, false);
    auto* editor = new CountingEditor;
    editor->SetControlID(FourCharCode("gain"));
    panel_->AddSubView(editor, false);
    // SetUp on the top view links each editor to the control view with its control ID; here the
    // control is a child of top, the editor's grandparent.
    top_.SetUp();
    EXPECT_EQ(editor->GetControlView(), control);
    top_.Disconnect();
    EXPECT_EQ(editor->GetControlView(), nullptr);
}

TEST_F(EditorTreeTest, AMissingControlViewIsMadeHiddenAtTheEnd) {
    auto* editor = new CountingEditor;
    editor->SetControlID(FourCharCode("freq"));
    panel_->AddSubView(editor, false);
    // With no control view for freq, SetUp makes a CProcessControlView with that ID, appends it to
    // top after the panel and gives it an empty frame.
    top_.SetUp();
    auto* made = dynamic_cast<CProcessControlView*>(editor->GetControlView());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetID(), FourCharCode("freq"));
    EXPECT_EQ(made->GetSuperView(), &top_);
    EXPECT_EQ(panel_->GetNextSibling(), made);
    EXPECT_EQ(made->GetFrame(), (Rect{0, 0, 0, 0}));
}

TEST_F(EditorTreeTest, ANonControlHitOrAnUnnamedControlLinksNothing) {
    auto* other = new CCustomView;
    other->SetID(FourCharCode("gain"));
    top_.AddSubView(other, false);
    auto* editor = new CountingEditor;
    editor->SetControlID(FourCharCode("gain"));
    panel_->AddSubView(editor, false);
    auto* unnamed = new CountingEditor;
    unnamed->SetControlID(FourCharCode("NoID"));
    panel_->AddSubView(unnamed, false);
    // Neither editor is linked: the gain match is a plain CCustomView, and NoID links nothing.
    top_.SetUp();
    EXPECT_EQ(editor->GetControlView(), nullptr);
    EXPECT_EQ(unnamed->GetControlView(), nullptr);
    // An unlinked editor keeps its own value and has one step.
    unnamed->SetValue(42);
    EXPECT_EQ(unnamed->GetValue(), 42);
    EXPECT_EQ(unnamed->GetNumSteps(), 1);
}

TEST_F(EditorTreeTest, OptionClickRestoresTheDefaultAndTouchesTheControl) {
    FakeProcess process;
    auto* control = new CProcessControlView;
    control->SetID(FourCharCode("gain"));
    top_.AddSubView(control, false);
    auto* editor = new CountingEditor;
    editor->SetFrame(Rect{0, 0, 10, 10});
    editor->SetEnabled(true);
    editor->SetControlID(FourCharCode("gain"));
    panel_->AddSubView(editor, false);
    top_.SetUp();
    control->SetProcessControl(&process, 2, false);
    host_.ScriptMouse({Point{1, 1}, Point{1, 1}});
    editor->Click(EventRecord{1, 0, 0, Point{1, 1}, kOptionKeyModifier});
    // Option-click sets the process's default, 123, wrapped in a touch and a release of control 2,
    // and runs the idle twice.
    EXPECT_EQ(process.calls, (std::vector<std::string>{"Touch(2)", "Set(2,123)", "Release(2)"}));
    EXPECT_EQ(process.idles, 2);
    // Unbound: the default is the control view's own.
    CountingEditor alone;
    alone.SetValue(5);
    // Unbound, the option-click resets the value from 5 to 0.
    alone.Click(EventRecord{1, 0, 0, Point{1, 1}, kOptionKeyModifier});
    EXPECT_EQ(alone.GetValue(), 0);
}

class SliderTest : public ControlViewTest {
protected:
    // Parses the description into a subview of top with the frame's position and size; null when
    // the view made is not a slider.
    CSliderControlEditor* MakeSlider(const char* text, Rect frame) {
        CCustomView* view =
            top_.AddViewFromText(text, frame.left, frame.top, int16_t(frame.right - frame.left),
                                 int16_t(frame.bottom - frame.top), true);
        return dynamic_cast<CSliderControlEditor*>(view);
    }
    void SetUp() override { top_.SetSize(400, 400); }
    CNoResourceView top_;
};

TEST_F(SliderTest, VerticalGeometry) {
    // 100 tall and 20 wide, so the slider is vertical; its thumb is 15 pixels tall, leaving 85 of
    // travel.
    CSliderControlEditor* slider = MakeSlider("!Slider[('NoID')('NoID')()]", Rect{0, 0, 100, 20});
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsVertical());
    slider->SetValue(INT32_MIN);
    // INT32_MIN puts the thumb at the bottom, INT32_MAX at the top.
    EXPECT_EQ(slider->GetThumbRect(), (Rect{85, 0, 100, 20}));
    slider->SetValue(INT32_MAX);
    EXPECT_EQ(slider->GetThumbRect(), (Rect{0, 0, 15, 20}));
    slider->SetValue(0);
    // q = 0x8000 >> 17 = 0: p = 85 * 16384 / 32767 = 42
    EXPECT_EQ(slider->GetThumbRect(), (Rect{43, 0, 58, 20}));
    ASSERT_NE(slider->GetThumb(), nullptr);
    // The thumb is a subview with ID Knob; a vertical slider gets horizontal ridges, and the thumb
    // itself is not enabled.
    EXPECT_EQ(slider->GetThumb()->GetID(), FourCharCode("Knob"));
    EXPECT_EQ(slider->GetThumb()->GetRidgeFlags(), kHorizontalRidges);
    EXPECT_FALSE(slider->GetThumb()->IsEnabled());
}

TEST_F(SliderTest, HorizontalAndReversed) {
    CSliderControlEditor* slider =
        MakeSlider("!Slider[('NoID')('NoID')(reverse)]", Rect{10, 10, 30, 110});
    ASSERT_NE(slider, nullptr);
    // 20 tall and 100 wide, so horizontal; its 85 pixels of travel run from left 10 to left 95.
    EXPECT_FALSE(slider->IsVertical());
    EXPECT_TRUE(slider->IsReversed());
    slider->SetValue(INT32_MIN);
    EXPECT_EQ(slider->GetThumbRect(), (Rect{10, 95, 30, 110}));  // reversed: minimum at the right
    slider->SetValue(INT32_MAX);
    EXPECT_EQ(slider->GetThumbRect(), (Rect{10, 10, 30, 25}));
    EXPECT_EQ(slider->GetThumb()->GetRidgeFlags(), kVerticalRidges);
    // A word other than reverse, reverse twice, two IDs in the second list or no third list make
    // the description fail to build a slider.
    for (const char* bad :
         {"!Slider[('NoID')('NoID')(left)]", "!Slider[('NoID')('NoID')(reverse reverse)]",
          "!Slider[('NoID')('NoID' 'gain')()]", "!Slider[('NoID')('NoID')]"}) {
        CCustomView* view = top_.AddViewFromText(bad, 0, 0, 10, 10, true);
        EXPECT_EQ(dynamic_cast<CSliderControlEditor*>(view), nullptr) << bad;
    }
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheMouse) {
    CSliderControlEditor* slider = MakeSlider("!Slider[('NoID')('NoID')()]", Rect{0, 0, 100, 20});
    top_.SetPort(kPort);
    slider->SetValue(INT32_MIN);
    slider->Refresh();
    // Thumb at (85, 0, 100, 20); drag it up by 85 pixels: the top of the travel.
    host_.ScriptMouse({Point{90, 5}, Point{50, 5}, Point{5, 5}});
    slider->TrackClick(EventRecord{1, 0, 0, Point{90, 5}, 0}, false);
    // The thumb ends at the top with the value at INT32_MAX, is unhilited on release, and the fake
    // host counts no live regions afterwards.
    EXPECT_EQ(slider->GetValue(), INT32_MAX);
    EXPECT_EQ(slider->GetThumb()->GetFrame(), (Rect{0, 0, 15, 20}));
    EXPECT_FALSE(slider->GetThumb()->IsHilited());
    EXPECT_EQ(host_.liveRegions, 0);
}

}  // namespace
