// The dial and radio-group editors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CControlView.h"
#include "CDialControlEditor.h"
#include "CNoResourceView.h"
#include "CRadioGroupControlEditor.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "RecordingView.h"
#include "ViewDescription.h"

namespace {

HostPort const kPort = reinterpret_cast<HostPort>(0x100);
constexpr double kPi = 3.14159265358979323846;

class EditorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    // Each test starts with top_ at 400 × 400.
    void SetUp() override { top_.SetSize(400, 400); }

    // Make adds a view built from description text to top_. It returns null if the view made is
    // not of the requested editor type, or if no view is made.
    template <class Editor>
    Editor* Make(const char* text, int left, int top, int width, int height) {
        return dynamic_cast<Editor*>(top_.AddViewFromText(text, int16_t(left), int16_t(top),
                                                          int16_t(width), int16_t(height), true));
    }

    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    CNoResourceView top_;
};

// The indicator's outer end worked out from the geometry: the face is the frame inset by 8.
Point ExpectedOuter(double turn, double left, double top, double size) {
    double angle = turn * kPi - kPi / 2.0;
    double centre = size / 2.0, radius = (size - 16.0) / 2.0;
    return Point{int16_t(top + centre + radius * std::sin(angle)),
                 int16_t(left + centre + radius * std::cos(angle))};
}

TEST_F(EditorsTest, DialIndicatorCoversEightTenthsOfEachSide) {
    auto* dial = Make<CDialControlEditor>("!Dial[('NoID')('NoID')()]", 0, 0, 116, 116);
    ASSERT_NE(dial, nullptr);
    Point inner, outer;
    dial->GetIndicator(0, inner, outer);
    EXPECT_EQ(outer, (Point{8, 58}));  // straight up
    // The inner end lies 12.5 from the centre; the conversion truncates 45.5 to 45.
    EXPECT_EQ(inner, (Point{int16_t(58 - 12.5), 58}));
    // A full-scale value turns the indicator 0.8 of a half turn, 144 degrees, either side of
    // straight up.
    dial->GetIndicator(INT32_MAX, inner, outer);
    EXPECT_EQ(outer, ExpectedOuter(0.8, 0, 0, 116));
    dial->GetIndicator(-INT32_MAX, inner, outer);
    EXPECT_EQ(outer, ExpectedOuter(-0.8, 0, 0, 116));
}

TEST_F(EditorsTest, CyclicalAndReversedDials) {
    auto* dial =
        Make<CDialControlEditor>("!Dial[('NoID')('NoID')(cyclical reverse)]", 10, 20, 116, 116);
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(dial->IsCyclical());
    EXPECT_TRUE(dial->IsReversed());
    Point inner, outer;
    dial->GetIndicator(INT32_MAX, inner, outer);
    // A cyclical dial maps INT32_MAX to a whole half turn, and reverse negates it, giving -1,
    // straight down. Half the value gives a turn of -0.5, an angle of -π, so h = 10 + 58 - 50 =
    // 18, left of 20.
    EXPECT_EQ(outer, ExpectedOuter(-1.0, 10, 20, 116));  // straight down
    dial->GetIndicator(INT32_MAX / 2, inner, outer);
    // reversed: to the left
    EXPECT_EQ(outer, ExpectedOuter(-double(INT32_MAX / 2) / INT32_MAX, 10, 20, 116));
    EXPECT_LT(outer.h, 20);
    // "left" is not accepted as a dial option, so no dial is made.
    EXPECT_EQ(Make<CDialControlEditor>("!Dial[('NoID')('NoID')(left)]", 0, 0, 10, 10), nullptr);
}

TEST_F(EditorsTest, DialTrackingTurnsTheValueByTheAngle) {
    auto* dial = Make<CDialControlEditor>("!Dial[('NoID')('NoID')(cyclical)]", 0, 0, 100, 100);
    ASSERT_NE(dial, nullptr);
    const struct {
        Point mouse;
        int32_t value;
    } cases[] = {
        {{50, 99}, 16384 * 65536 + 32768},    // 90 degrees: a quarter turn to the right
        {{50, 0}, -16384 * 65536},            // 270 degrees: -90
        {{99, 50}, 0x7FFF * 65536 + 0xFFFE},  // straight down: 180
    };
    for (const auto& c : cases) {
        host_.ScriptMouse({c.mouse});
        // The click starts at the top of the dial, and the scripted mouse gives the drag position.
        // After tracking the dial must not stay hilited.
        dial->TrackClick(EventRecord{1, 0, 0, Point{0, 50}, 0}, false);
        EXPECT_EQ(dial->GetValue(), c.value) << c.mouse.h << "," << c.mouse.v;
        EXPECT_FALSE(dial->IsHilited());
    }
}

TEST_F(EditorsTest, DialRefreshRedrawsOnlyWhenTheIndicatorMoves) {
    auto* dial = Make<CDialControlEditor>("!Dial[('NoID')('NoID')()]", 0, 0, 100, 100);
    top_.SetPort(kPort);
    dial->Refresh();
    host_.log.clear();
    // With the value unchanged since the last Refresh, the indicator has not moved, so nothing is
    // drawn.
    dial->Refresh();
    EXPECT_TRUE(host_.log.empty());
    dial->SetValue(INT32_MAX);
    dial->Refresh();
    EXPECT_FALSE(host_.log.empty());
    // Every region created while redrawing has been disposed again.
    EXPECT_EQ(host_.liveRegions, 0);
    EXPECT_EQ(dial->GetValuePoint(), ExpectedOuter(0.8, 0, 0, 100));
}

TEST_F(EditorsTest, RadioGroupHilitesTheButtonOfTheStep) {
    // The buttons added below are 30 wide, side by side. Connect links the group to the control
    // whose ID is 'mode'.
    auto* group = Make<CRadioGroupControlEditor>(
        "!RadioGroup[('NoID')('mode')(\"x\" \"EnableHighlight\")]", 0, 0, 90, 30);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsHighlightEnabled());
    std::vector<RecordingView*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(
            new RecordingView("button", Rect{0, int16_t(30 * i), 30, int16_t(30 * i + 30)}));
        group->AddSubView(buttons.back(), false);
    }
    struct TwoSteps : CControlView {
        int32_t GetNumSteps() override { return 2; }
    };
    auto* steps = new TwoSteps;
    steps->SetID(FourCharCode("mode"));
    top_.AddSubView(steps, false);
    top_.Connect();
    ASSERT_EQ(group->GetControlView(), steps);
    // No value has been set, which reads as step 0, so the first button is hilited.
    EXPECT_EQ(group->GetHilitedButton(), buttons[0]);  // value unset: step 0
    // A click at h 40 falls in the second button (30 to 60), which sets step 1. After Refresh the
    // value point is that button's centre, (15, 45).
    group->TrackClick(EventRecord{1, 0, 0, Point{10, 40}, 0}, false);
    EXPECT_EQ(steps->GetStep(), 1);
    group->Refresh();
    EXPECT_EQ(group->GetHilitedButton(), buttons[1]);
    EXPECT_TRUE(buttons[1]->IsHilited());
    EXPECT_FALSE(buttons[0]->IsHilited());
    EXPECT_EQ(group->GetValuePoint(), (Point{15, 45}));
    // The third button stands for a step beyond the control's two.
    group->TrackClick(EventRecord{1, 0, 0, Point{10, 70}, 0}, false);
    EXPECT_EQ(steps->GetStep(), 1);
    // A bare number is not accepted as a radio group option, so no group is made.
    EXPECT_EQ(Make<CRadioGroupControlEditor>("!RadioGroup[('NoID')('mode')(3)]", 0, 0, 10, 10),
              nullptr);
}

// Each step the tracking releases the group lock; a host that deletes the editor meanwhile ends
// the tracking.
TEST_F(EditorsTest, RadioGroupTrackingStopsWhenTheHostDeletesIt) {
    auto* group = Make<CRadioGroupControlEditor>("!RadioGroup[('NoID')('mode')()]", 0, 0, 90, 30);
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < 3; ++i)
        group->AddSubView(
            new RecordingView("button", Rect{0, int16_t(30 * i), 30, int16_t(30 * i + 30)}), false);
    struct ThreeSteps : CControlView {
        int32_t GetNumSteps() override { return 3; }
    };
    auto* steps = new ThreeSteps;
    steps->SetID(FourCharCode("mode"));
    top_.AddSubView(steps, false);
    top_.Connect();
    CPlugInView* doomed = group;
    // The first yield deletes the group, so tracking must stop without touching it again: exactly
    // one yield happens, and the lambda clears doomed.
    host_.onYield = [&doomed] {
        delete doomed;
        doomed = nullptr;
    };
    host_.ScriptMouse({Point{10, 40}, Point{10, 70}, Point{10, 10}, Point{10, 40}});
    group->TrackClick(EventRecord{1, 0, 0, Point{10, 10}, 0}, true);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(host_.yields, 1);
    // onYield is cleared so the host does not keep a callback that refers to a local of this test.
    host_.onYield = nullptr;
}

TEST_F(EditorsTest, RadioGroupOutlineFollowsTheHighlight) {
    auto* group = Make<CRadioGroupControlEditor>(
        "!RadioGroup[('NoID')('mode')(\"EnableHighlight\")]", 0, 0, 90, 30);
    auto* control = new CControlView;
    control->SetID(FourCharCode("mode"));
    top_.AddSubView(control, false);
    top_.Connect();
    top_.SetPort(kPort);
    control->SetHighlightInfo(1, 0, "");
    control->SetHighlightState(true);
    host_.log.clear();
    // With the highlight state on, Update frames the group's own rect, 30 high and 90 wide.
    group->Update(nullptr);
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "framerect(0,0,30,90)"),
              host_.log.end());
    host_.log.clear();
    control->SetHighlightState(false);  // redraws the linked editors
    // Turning the highlight off invalidates that same rect instead of drawing at once.
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "inval(0,0,30,90)"), host_.log.end());
}

}  // namespace
