// The text pop-up editor: the menu's size and place, the items, and choosing a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "CControlView.h"
#include "CNoResourceView.h"
#include "CTextPopupControlEditor.h"
#include "DAEError.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "PopupMenuArrows.h"
#include "ViewDescription.h"

namespace {

HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// Three steps named Low, Mid and High; or more, the others named Step. A loop over the steps that
// never ends runs out of the budget of GetNumSteps calls and ends in an exception. The value texts
// asked for are counted. Setting the value fails on request.
class NamedSteps : public CControlView {
public:
    int32_t GetNumSteps() override {
        if (++numStepsCalls > numStepsBudget) throw std::runtime_error("too many GetNumSteps");
        return steps;
    }
    void GetValueText(int32_t value, uint8_t* text, int16_t maximum) override {
        ++valueTextCalls;
        static const char* const kNames[] = {"Low", "Mid", "High"};
        const int32_t step = ValueToStep(value);
        std::string name = step >= 0 && step < 3 ? kNames[step] : "Step";
        if (name.size() > size_t(maximum)) name.resize(size_t(maximum));
        text[0] = uint8_t(name.size());
        std::memcpy(text + 1, name.data(), name.size());
    }
    void SetValue(int32_t value) override {
        if (setValueFails) throw CDAEError(kDAEErrPrecondition);
        CControlView::SetValue(value);
    }

    int32_t steps = 3;
    int64_t numStepsCalls = 0;
    int64_t numStepsBudget = INT64_MAX;
    int64_t valueTextCalls = 0;
    bool setValueFails = false;
};

class TextPopupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    void SetUp() override {
        top_.SetSize(400, 300);
        control_ = new NamedSteps;
        control_->SetID(FourCharCode("mode"));
        top_.AddSubView(control_, false);
        popup_ = dynamic_cast<CTextPopupControlEditor*>(
            top_.AddViewFromText("!TextPopup[('NoID')('mode')]", 100, 100, 80, 18, true));
        ASSERT_NE(popup_, nullptr);
        control_->SetStep(1);
        top_.Connect();
        top_.SetPort(kPort);
    }
    bool Logged(const std::string& call) const {
        return std::find(host_.log.begin(), host_.log.end(), call) != host_.log.end();
    }

    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    CNoResourceView top_;
    NamedSteps* control_ = nullptr;
    CTextPopupControlEditor* popup_ = nullptr;
};

TEST_F(TextPopupTest, SetUpMakesTheMenu) {
    EXPECT_TRUE(Logged("newmenu 1000"));
    EXPECT_EQ(host_.liveMenus, 1);
    EXPECT_EQ(popup_->GetPopupRect(), (Rect{101, 101, 116, 179}));
}

TEST_F(TextPopupTest, MenuSizeAndPlaceKeepTheCurrentItemUnderTheMouse) {
    int16_t height, width;
    popup_->GetMenuSize(height, width);
    EXPECT_EQ(popup_->GetItemHeight(), 15);  // ascent 9 + descent 2 + 4
    EXPECT_EQ(height, 45);
    EXPECT_EQ(width, 4 * 6 + 14);  // "High" in the fake's 6-pixel characters
    Rect menu;
    popup_->GetMenuRect(Point{200, 300}, menu);
    EXPECT_EQ(menu, (Rect{175, 310, 220, 350}));  // 200 - 15 - 10
    Point corner = popup_->PlaceMenu(Point{200, 300});
    EXPECT_EQ(corner, (Point{175, 310}));
    EXPECT_EQ(popup_->GetArrowFlags(), 0);
    EXPECT_EQ(popup_->FindItem(Point{195, 320}), 2);
    EXPECT_EQ(popup_->FindItem(Point{219, 320}), 3);
    EXPECT_EQ(popup_->FindItem(Point{230, 320}), 0);
}

// More steps than a 16-bit count holds: the size covers every item and is limited to the largest
// 16-bit height; drawing visits the items once and draws only those inside the visible part.
TEST_F(TextPopupTest, AMenuOfMoreThan32767Items) {
    control_->steps = 32769;
    // Each item asks for the count a handful of times; a loop that never ends asks without end.
    control_->numStepsBudget = 10 * int64_t(control_->steps);
    int16_t height = 0, width = 0;
    ASSERT_NO_THROW(popup_->GetMenuSize(height, width));
    EXPECT_EQ(popup_->GetItemHeight(), 15);
    EXPECT_EQ(height, INT16_MAX);  // 32769 x 15 does not fit
    EXPECT_EQ(width, 4 * 6 + 14);  // "High" and "Step"

    // From the first step the menu reaches down to the largest 16-bit coordinate.
    control_->SetStep(0);
    control_->numStepsCalls = 0;
    popup_->PlaceMenu(Point{200, 300});
    const Rect items = popup_->GetItemsRect();
    const Rect visible = popup_->GetVisibleRect();
    EXPECT_EQ(items.top, 200 - 10);
    EXPECT_EQ(items.bottom, INT16_MAX);
    host_.log.clear();
    ASSERT_NO_THROW(popup_->DrawMenu(host_.desktop));
    // The items that meet the visible part, 15 pixels apart from the items' top.
    int drawnExpected = 0;
    for (int top = items.top; top < visible.bottom; top += 15)
        if (top + 15 > visible.top) ++drawnExpected;
    const auto drawn =
        std::count_if(host_.log.begin(), host_.log.end(),
                      [](const std::string& call) { return call.rfind("text \"", 0) == 0; });
    EXPECT_EQ(drawn, drawnExpected);
    EXPECT_GT(drawn, 0);
}

// Items are measured, one value text each, only until the menu's height reaches the largest 16-bit
// coordinate, however many steps the control reports. The fake's items are 15 pixels high: 2184
// items make 32760 pixels, the 2185th reaches the limit.
TEST_F(TextPopupTest, TheMenuSizeMeasuresItemsOnlyUpToThe16BitHeightLimit) {
    struct Case {
        int32_t steps;
        int16_t height;
        int16_t width;  // 6 pixels a character, + 14: "Low" 32, "High" or "Step" 38
        int64_t measured;
    };
    const Case cases[] = {
        {-5, 0, 0, 0},
        {0, 0, 0, 0},
        {1, 15, 32, 1},
        {3, 45, 38, 3},
        {2184, 32760, 38, 2184},
        {2185, INT16_MAX, 38, 2185},
        {2186, INT16_MAX, 38, 2185},
        {32769, INT16_MAX, 38, 2185},
        {INT32_MAX - 1, INT16_MAX, 38, 2185},
        {INT32_MAX, INT16_MAX, 38, 2185},
    };
    for (const Case& c : cases) {
        control_->steps = c.steps;
        control_->numStepsCalls = 0;
        control_->numStepsBudget = 100000;
        control_->valueTextCalls = 0;
        int16_t height = -1, width = -1;
        ASSERT_NO_THROW(popup_->GetMenuSize(height, width)) << c.steps;
        EXPECT_EQ(height, c.height) << c.steps;
        EXPECT_EQ(width, c.width) << c.steps;
        EXPECT_EQ(control_->valueTextCalls, c.measured) << c.steps;
        if (c.steps > 0) {
            EXPECT_EQ(popup_->GetItemHeight(), 15) << c.steps;
        }
    }
}

// A control of (nearly) INT32_MAX steps, as a discrete control of a wide range reports: a click
// pops the menu up, held at the 16-bit limit, draws the items in view and sets the chosen step.
TEST_F(TextPopupTest, AControlOfInt32MaxStepsPopsUpItsMenu) {
    for (int32_t steps : {INT32_MAX, INT32_MAX - 1}) {
        control_->steps = steps;
        control_->SetStep(0);
        control_->numStepsCalls = 0;
        control_->numStepsBudget = 100000;
        control_->valueTextCalls = 0;
        host_.menuChoice = (1000 << 16) | 3;
        host_.ScriptMouse({Point{105, 110}});
        host_.log.clear();
        ASSERT_NO_THROW(popup_->TrackClick(EventRecord{1, 0, 0, Point{105, 110}, 0}, false))
            << steps;
        EXPECT_EQ(control_->GetStep(), 2) << steps;
        EXPECT_EQ(host_.menuPopUp, "(110,105) item 1 font 3,9") << steps;
        EXPECT_EQ(popup_->GetItemsRect().bottom, INT16_MAX) << steps;
        // Twice the size (on the click and when placed), the box twice, the items in view.
        EXPECT_LT(control_->valueTextCalls, 2 * 2185 + 100) << steps;
        const auto drawn =
            std::count_if(host_.log.begin(), host_.log.end(),
                          [](const std::string& call) { return call.rfind("text \"", 0) == 0; });
        EXPECT_GT(drawn, 2) << steps;
        EXPECT_LT(drawn, 2 + 1 + (host_.desktop.bottom - host_.desktop.top) / 15 + 1) << steps;
    }
}

TEST_F(TextPopupTest, AMenuNearTheScreenEdgeMovesInside) {
    Point corner = popup_->PlaceMenu(Point{760, 1010});
    Rect visible = popup_->GetVisibleRect();
    EXPECT_LE(visible.bottom, 763);
    EXPECT_LE(visible.right, 1019);
    EXPECT_EQ(corner, (Point{visible.top, visible.left}));
    EXPECT_EQ(popup_->GetArrowFlags(), 0);
}

TEST_F(TextPopupTest, AMenuTallerThanTheScreenGetsArrows) {
    host_.desktop = Rect{0, 0, 40, 1024};
    popup_->PlaceMenu(Point{20, 300});
    EXPECT_NE(popup_->GetArrowFlags() & (kMenuArrowUp | kMenuArrowDown), 0);
    Rect visible = popup_->GetVisibleRect();
    EXPECT_GE(visible.top, 5);
    EXPECT_LE(visible.bottom, 35);
}

// The strips above and below the visible part are erased and each gets a triangle pointing
// outwards, 6 pixels high and centred in the strip, before the items are drawn.
TEST_F(TextPopupTest, TheArrowStripsOfAMenuTallerThanTheScreenGetTriangles) {
    // Screen (5, 5, 35, 1019); the menu (-5, 30, 40, 70) is seen from 5 to 35, less two strips.
    host_.desktop = Rect{0, 0, 40, 1024};
    popup_->PlaceMenu(Point{20, 20});
    ASSERT_EQ(popup_->GetArrowFlags(), kMenuArrowUp | kMenuArrowDown);
    ASSERT_EQ(popup_->GetVisibleRect(), (Rect{17, 30, 23, 70}));
    host_.log.clear();
    popup_->DrawMenu(host_.desktop);
    ASSERT_GE(host_.log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(host_.log.begin(), host_.log.begin() + 5),
              (std::vector<std::string>{"erase(5,30,17,70)", "poly(50,8)(56,14)(44,14)",
                                        "erase(23,30,35,70)", "poly(44,26)(56,26)(50,32)",
                                        "clip(17,30,23,70)"}));
}

TEST_F(TextPopupTest, APointInAnArrowStripScrollsTheMenu) {
    host_.desktop = Rect{0, 0, 40, 1024};
    popup_->PlaceMenu(Point{20, 300});
    const Rect items = popup_->GetItemsRect();
    const Rect visible = popup_->GetVisibleRect();
    ASSERT_NE(popup_->GetArrowFlags() & kMenuArrowDown, 0);
    const int hidden = items.bottom - visible.bottom;
    EXPECT_EQ(popup_->FindItem(Point{int16_t(visible.bottom + 2), 320}), 0);
    const int moved = hidden < 16 ? hidden : 16;
    EXPECT_EQ(popup_->GetItemsRect(), ToolboxRect::Offset(items, 0, -moved));
    // slow near the edge
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "delay 10"), host_.log.end());
    // Inside the visible part nothing scrolls and the item is found.
    EXPECT_NE(popup_->FindItem(Point{int16_t(visible.top + 1), 320}), 0);
}

TEST(PopupMenuScrollStepTest, StepsTowardsTheHiddenPart) {
    const Rect items{0, 100, 200, 150}, visible{50, 100, 100, 150};
    const int16_t arrows = PopupMenuArrows(items, visible);
    EXPECT_EQ(arrows, kMenuArrowUp | kMenuArrowDown);
    int16_t dh, dv;
    bool slow;
    EXPECT_TRUE(PopupMenuScrollStep(Point{45, 120}, items, visible, arrows, dh, dv, slow));
    EXPECT_EQ(dv, 16);
    EXPECT_TRUE(slow);
    EXPECT_TRUE(PopupMenuScrollStep(Point{100, 120}, items, visible, arrows, dh, dv, slow));
    EXPECT_EQ(dv, -16);
    EXPECT_FALSE(PopupMenuScrollStep(Point{70, 120}, items, visible, arrows, dh, dv, slow));
    // beyond the strip
    EXPECT_FALSE(PopupMenuScrollStep(Point{10, 120}, items, visible, arrows, dh, dv, slow));
    const Rect nearlyShown{45, 100, 105, 150};
    EXPECT_TRUE(PopupMenuScrollStep(Point{45, 120}, nearlyShown, visible, arrows, dh, dv, slow));
    EXPECT_EQ(dv, 5);
}

// The strips above and below span the side strips; each triangle stands 3 pixels in from the
// strip's long sides, its base 12 pixels wide, its point outwards.
TEST(PopupMenuArrowsTest, StripsAndTriangles) {
    const Rect visible{30, 40, 70, 140};
    const int16_t all = kMenuArrowUp | kMenuArrowDown | kMenuArrowLeft | kMenuArrowRight;
    EXPECT_EQ(PopupMenuArrowStrip(visible, all, kMenuArrowUp), (Rect{18, 28, 30, 152}));
    EXPECT_EQ(PopupMenuArrowStrip(visible, all, kMenuArrowDown), (Rect{70, 28, 82, 152}));
    EXPECT_EQ(PopupMenuArrowStrip(visible, all, kMenuArrowLeft), (Rect{30, 28, 70, 40}));
    EXPECT_EQ(PopupMenuArrowStrip(visible, all, kMenuArrowRight), (Rect{30, 140, 70, 152}));
    EXPECT_EQ(PopupMenuArrowStrip(visible, kMenuArrowUp, kMenuArrowUp), (Rect{18, 40, 30, 140}));

    FakeViewHost host;
    ScopedViewHost scope(&host);
    DrawPopupMenuArrows(visible, all);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"erase(18,28,30,152)", "poly(90,21)(96,27)(84,27)",
                                        "erase(70,28,82,152)", "poly(84,73)(96,73)(90,79)",
                                        "erase(30,28,70,40)", "poly(31,50)(37,44)(37,56)",
                                        "erase(30,140,70,152)", "poly(143,44)(149,50)(143,56)"}));
    host.log.clear();
    DrawPopupMenuArrows(visible, 0);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(TextPopupTest, ChoosingAnotherItemSetsTheStep) {
    host_.menuChoice = (1000 << 16) | 3;
    host_.ScriptMouse({Point{105, 110}});
    host_.log.clear();
    popup_->TrackClick(EventRecord{1, 0, 0, Point{105, 110}, 0}, false);
    EXPECT_EQ(control_->GetStep(), 2);
    EXPECT_EQ(host_.menuPopUp, "(110,105) item 2 font 3,9");
    EXPECT_EQ(host_.systemFont, 0);  // restored
    EXPECT_EQ(host_.systemSize, 12);
    EXPECT_TRUE(Logged("deletemenu 1000"));
    EXPECT_FALSE(popup_->IsHilited());
    // The box as hilited, the menu's items (the current one bold), the box with the new step.
    std::string style;
    std::vector<std::string> drawn;
    for (const std::string& call : host_.log) {
        if (call.rfind("textstyle", 0) == 0) style = call;
        if (call.rfind("text \"", 0) == 0) drawn.push_back(call + " " + style);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{
                         "text \"Mid\" textstyle(3,9,0)", "text \"Low\" textstyle(3,9,0)",
                         "text \"Mid\" textstyle(3,9,1)", "text \"High\" textstyle(3,9,0)",
                         "text \"High\" textstyle(3,9,0)"}));
}

TEST_F(TextPopupTest, ChoosingTheCurrentItemOrNothingChangesNothing) {
    for (int32_t choice : {(1000 << 16) | 2, 0, (999 << 16) | 3}) {
        host_.menuChoice = choice;
        host_.ScriptMouse({Point{105, 110}});
        popup_->TrackClick(EventRecord{1, 0, 0, Point{105, 110}, 0}, false);
        EXPECT_EQ(control_->GetStep(), 1) << choice;
    }
}

// A step that cannot be set: the error goes to the caller, the box is no longer hilited and the
// views under the menu are drawn whole again (nothing is deferred any more).
TEST_F(TextPopupTest, AFailedChoiceEndsTheHiliteAndTheDeferredUpdates) {
    HostPort const menuPort = reinterpret_cast<HostPort>(0x200);
    host_.currentPort = menuPort;  // the menu draws into a port of its own
    control_->setValueFails = true;
    host_.menuChoice = (1000 << 16) | 3;
    host_.ScriptMouse({Point{105, 110}});
    EXPECT_THROW(popup_->TrackClick(EventRecord{1, 0, 0, Point{105, 110}, 0}, false), CDAEError);
    EXPECT_EQ(control_->GetStep(), 1);
    EXPECT_FALSE(popup_->IsHilited());
    EXPECT_EQ(host_.systemFont, 0);
    EXPECT_EQ(host_.systemSize, 12);
    EXPECT_TRUE(Logged("deletemenu 1000"));
    host_.log.clear();
    popup_->Update(nullptr);
    EXPECT_TRUE(Logged("clip(100,100,118,180)"));
    EXPECT_FALSE(std::any_of(host_.log.begin(), host_.log.end(),
                             [](const std::string& call) { return call.rfind("diff", 0) == 0; }));
    EXPECT_EQ(host_.currentPort, menuPort);
}

// Items are drawn in text mode 1, in the box and in the menu; the port's text mode is put back.
TEST_F(TextPopupTest, ItemsRestoreThePortsTextMode) {
    for (bool inBox : {true, false}) {
        host_.textMode = 5;
        host_.textModeOfLastText = -1;
        popup_->DrawItem(2, Rect{0, 0, 16, 80}, inBox);
        EXPECT_EQ(host_.textModeOfLastText, 1) << inBox;
        EXPECT_EQ(host_.textMode, 5) << inBox;
    }
}

TEST_F(TextPopupTest, TheBoxShowsTheCurrentStepCentred) {
    host_.log.clear();
    popup_->Refresh();
    popup_->Update(nullptr);
    EXPECT_TRUE(Logged("text \"Mid\""));
    // Box (101, 101, 116, 179): available 72, text 18, centred: 101 + 3 + 27.
    EXPECT_TRUE(Logged("move(131,113)"));
    EXPECT_EQ(popup_->GetShownStep(), 1);
    EXPECT_EQ(host_.liveRegions, 1);  // the editor's own clip region
}

}  // namespace
