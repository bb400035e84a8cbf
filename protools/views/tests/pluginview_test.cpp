// The view tree: placement of subviews, hit testing, IDs, hiding, key focus, clicks, tracking and
// dragging, and drawing into the host port through Focus and Unfocus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CPlugInView.h"
#include "DAEError.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "RecordingView.h"

namespace {

// Distinct fake port handles; the fake host keys its origins and current port on them.
HostPort const kPort = reinterpret_cast<HostPort>(0x100);
HostPort const kOtherPort = reinterpret_cast<HostPort>(0x200);

// Takes top, left, bottom, right, in that order.
Rect R(int top, int left, int bottom, int right) {
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

// Event kind 3 with the key character in the message and the given modifiers.
EventRecord KeyEvent(uint8_t key, uint16_t modifiers = 0) {
    return EventRecord{3, key, 0, Point{0, 0}, modifiers};
}
// Takes h and v, but Point stores v first, so the arguments are swapped into it.
EventRecord MouseDown(int h, int v, uint32_t message = 0) {
    return EventRecord{1, message, 0, Point{int16_t(v), int16_t(h)}, 0};
}

// Runs the action and returns the CDAEError code it throws, or 0 if it returns normally.
// Capture-free lambdas convert to the function pointer.
int32_t ErrorOf(void (*action)(CPlugInView&), CPlugInView& view) {
    try {
        action(view);
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return 0;
}

class PlugInViewTest : public ::testing::Test {
protected:
    // Adds a recording view as a direct subview of the top view.
    RecordingView* Add(const char* name, Rect frame, CPlugInView* into = nullptr) {
        auto* view = new RecordingView(name, frame, &calls_);
        (into ? into : &top_)->AddSubView(view, false);
        return view;
    }

    // Member order matters: top_ is destroyed first, while the fake host, its scope and calls_
    // still exist to receive the delete records of its subtree.
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    std::vector<std::string> calls_;
    CPlugInView top_;
};

TEST_F(PlugInViewTest, StartsWithTheHostDefaults) {
    CPlugInView view;
    // A fresh view has the ID NONE, an empty frame, fixed host colours, no port, control index 0
    // and no control binding.
    EXPECT_EQ(view.GetID(), FourCharCode("NONE"));
    EXPECT_EQ(view.GetFrame(), R(0, 0, 0, 0));
    EXPECT_EQ(view.GetForeColor(), (RGBColor{0, 0, 0x2222}));
    EXPECT_EQ(view.GetBackColor(), (RGBColor{0x8888, 0x8888, 0x8888}));
    EXPECT_FALSE(view.IsEnabled());
    EXPECT_FALSE(view.IsActive());
    EXPECT_EQ(view.GetPort(), nullptr);
    int32_t index = 7;
    view.GetControlIndex(index);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(view.IsControlBound());
    EXPECT_FALSE(view.GetHighlightState());
}

// Hide adds 16384 to the left edge once, so 100 becomes 16484, and a second Hide changes nothing.
// Show takes it off once. Show on a view whose frame was set to left 9000 gives 9000 - 16384 =
// -7384.
TEST_F(PlugInViewTest, HideAndShowMoveByAnOffset) {
    RecordingView* view = Add("v", R(0, 100, 10, 200));
    view->Hide();
    EXPECT_EQ(view->GetFrame().left, 16484);
    view->Hide();
    EXPECT_EQ(view->GetFrame().left, 16484);
    view->Show();
    EXPECT_EQ(view->GetFrame().left, 100);
    view->Show();
    EXPECT_EQ(view->GetFrame().left, 100);
    view->SetFrame(R(0, 9000, 10, 9010));
    view->Show();
    EXPECT_EQ(view->GetFrame().left, -7384);
}

// Direct subviews are checked before deeper ones, so b wins over deep until b's ID changes. The ID
// NONE never matches, and the view itself is never returned.
TEST_F(PlugInViewTest, FindSubViewByIDSearchesDirectSubviewsFirst) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    RecordingView* deep = Add("deep", R(0, 0, 5, 5), a);
    RecordingView* b = Add("b", R(0, 20, 10, 30));
    deep->SetID(FourCharCode("abcd"));
    b->SetID(FourCharCode("abcd"));
    a->SetID(FourCharCode("NONE"));
    EXPECT_EQ(top_.FindSubViewByID(FourCharCode("abcd")), b);
    EXPECT_EQ(top_.FindSubViewByID(FourCharCode("NONE")), nullptr);
    EXPECT_EQ(top_.FindSubViewByID(FourCharCode("zzzz")), nullptr);
    b->SetID(FourCharCode("efgh"));
    EXPECT_EQ(top_.FindSubViewByID(FourCharCode("abcd")), deep);
    top_.SetID(FourCharCode("efgh"));
    EXPECT_EQ(b->FindSubViewByID(FourCharCode("efgh")), nullptr);  // never the view itself
}

// With true, the new view goes into the deepest subview whose frame encloses its own, edges
// inclusive, taking the first match in list order. Here that is inner inside first. A null view is
// ignored. A frame that sticks out of every subview stays under the top view.
TEST_F(PlugInViewTest, AddSubViewIntoTheDeepestEnclosingView) {
    RecordingView* first = Add("first", R(0, 0, 100, 100));
    RecordingView* second = Add("second", R(0, 0, 100, 100));
    RecordingView* inner = Add("inner", R(10, 10, 50, 50), first);
    auto* view = new RecordingView("new", R(10, 10, 50, 50));  // edges inclusive
    top_.AddSubView(view, true);
    EXPECT_EQ(view->GetSuperView(), inner);
    auto* flat = new RecordingView("flat", R(10, 10, 50, 50));
    top_.AddSubView(flat, false);
    EXPECT_EQ(flat->GetSuperView(), &top_);
    EXPECT_EQ(second->GetNextSibling(), flat);
    EXPECT_EQ(flat->GetNextSibling(), nullptr);
    top_.AddSubView(nullptr, true);
    auto* outside = new RecordingView("outside", R(90, 90, 110, 110));
    top_.AddSubView(outside, true);
    EXPECT_EQ(outside->GetSuperView(), &top_);
}

TEST_F(PlugInViewTest, FindViewAtAnswersFromTheFirstSubviewInListOrder) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* a = Add("a", R(0, 0, 50, 50));
    Add("b", R(0, 0, 60, 60));
    RecordingView* child = Add("child", R(10, 10, 20, 20), a);
    // The first subview in list order that holds the point answers, and it descends into its own
    // subviews.
    EXPECT_EQ(top_.FindViewAt(Point{15, 15}), child);
    EXPECT_EQ(top_.FindViewAt(Point{30, 30}), a);
    // Only b holds (55, 55). It is checked by ID because its pointer was not kept.
    EXPECT_EQ(top_.FindViewAt(Point{55, 55})->GetID(), FourCharCode("NONE"));
    // A point in the top frame but in no subview returns the top view. Points outside the top
    // frame, bottom edge included, return null.
    EXPECT_EQ(top_.FindViewAt(Point{90, 90}), &top_);
    EXPECT_EQ(top_.FindViewAt(Point{100, 50}), nullptr);  // bottom edge is outside
    EXPECT_EQ(top_.FindViewAt(Point{-1, 50}), nullptr);
}

// Deleting a view logs the parent before its child and unlinks it from its superview's list,
// leaving only b.
TEST_F(PlugInViewTest, DeletingAViewDeletesItsSubtreeAndUnlinksIt) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    Add("a1", R(0, 0, 5, 5), a);
    Add("b", R(0, 0, 10, 10));
    delete a;
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.delete", "a1.delete"}));
    ASSERT_NE(top_.GetFirstSubView(), nullptr);
    EXPECT_EQ(top_.GetFirstSubView()->GetNextSibling(), nullptr);
}

TEST_F(PlugInViewTest, OffsetMovesTheWholeSubtree) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    RecordingView* child = Add("child", R(2, 2, 4, 4), a);
    // The arguments are horizontal then vertical: (0, 0, 10, 10) moved by (5, -1) becomes (-1, 5,
    // 9, 15), and the child moves by the same amount.
    a->Offset(5, -1);
    EXPECT_EQ(a->GetFrame(), R(-1, 5, 9, 15));
    EXPECT_EQ(child->GetFrame(), R(1, 7, 3, 9));
    // MoveTo puts a's top-left at (0, 0), and the child follows by the same delta back to (2, 2,
    // 4, 4).
    a->MoveTo(0, 0);
    EXPECT_EQ(child->GetFrame(), R(2, 2, 4, 4));
}

TEST_F(PlugInViewTest, ActivationAndColoursFollowTheTree) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    // Activation and the back colour set on the top view reach its subviews. Hiliting a view turns
    // its fore colour to kHiliteColour.
    top_.Activate();
    EXPECT_TRUE(a->IsActive());
    top_.Deactivate();
    EXPECT_FALSE(a->IsActive());
    top_.SetBackColor(RGBColor{1, 2, 3});
    EXPECT_EQ(a->GetBackColor(), (RGBColor{1, 2, 3}));
    a->SetForeColor(RGBColor{4, 5, 6});
    EXPECT_EQ(a->GetForeColor(), (RGBColor{4, 5, 6}));
    a->SetHilite(true);
    EXPECT_EQ(a->GetForeColor(), kHiliteColour);
}

TEST_F(PlugInViewTest, FocusDrawsInThePortWithinTheVisibleFrame) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* a = Add("a", R(50, 50, 150, 150));
    // The port's origin at SetPort time (-3, -4) is what Focus restores later, even though the
    // host origin is reset to (0, 0) in between.
    host_.origins[kPort] = Point{-3, -4};
    top_.SetPort(kPort);
    host_.origins[kPort] = Point{0, 0};
    // The visible frame is the frame clipped by the top view's frame and then by the limit rect:
    // (50, 50, 150, 150) gives (50, 50, 100, 100), and with the limit it gives (60, 50, 100, 90).
    EXPECT_EQ(a->GetVisibleFrame(), R(50, 50, 100, 100));
    a->SetLimitRect(R(60, 0, 200, 90));
    EXPECT_EQ(a->GetVisibleFrame(), R(60, 50, 100, 90));

    Rect limit = R(0, 0, 70, 70);
    a->Focus(&limit);
    EXPECT_EQ(host_.currentPort, kPort);
    EXPECT_EQ(host_.origins[kPort], (Point{-3, -4}));
    // The clip is the visible frame intersected with the rect passed to Focus: (60, 50, 100, 90)
    // and (0, 0, 70, 70) give (60, 50, 70, 70).
    EXPECT_EQ(host_.clip, R(60, 50, 70, 70));
    EXPECT_EQ(a->GetFocusDepth(), 1);
    // Unfocus restores the previous current port and origin and frees the clip region.
    a->Unfocus();
    EXPECT_EQ(host_.currentPort, nullptr);
    EXPECT_EQ(host_.origins[kPort], (Point{0, 0}));
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(PlugInViewTest, FocusErrors) {
    CPlugInView view;
    // Focus without a port throws -7053, and Unfocus at depth 0 throws -7400.
    EXPECT_EQ(ErrorOf([](CPlugInView& v) { v.Focus(nullptr); }, view), -7053);
    EXPECT_EQ(ErrorOf([](CPlugInView& v) { v.Unfocus(); }, view), -7400);
    view.SetPort(kPort);
    EXPECT_EQ(ErrorOf(
                  [](CPlugInView& v) {
                      // Nesting stops at depth 4: the fifth Focus throws -7400 and the depth stays
                      // 4.
                      for (int i = 0; i < 5; ++i) v.Focus(nullptr);
                  },
                  view),
              -7400);
    EXPECT_EQ(view.GetFocusDepth(), 4);
    for (int i = 0; i < 4; ++i) view.Unfocus();
    // When the host has no region to give, Focus throws -7053, keeps depth 0 and leaves no region
    // allocated.
    host_.regionsExhausted = true;
    EXPECT_EQ(ErrorOf([](CPlugInView& v) { v.Focus(nullptr); }, view), -7053);
    EXPECT_EQ(view.GetFocusDepth(), 0);
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(PlugInViewTest, UpdateDrawsTheTreeClippedToTheRectangle) {
    top_.SetFrame(R(0, 0, 100, 100));
    Add("a", R(0, 0, 50, 50));
    Add("b", R(60, 60, 90, 90));
    top_.SetPort(kPort);
    Rect area = R(40, 40, 70, 70);
    // Each subview draws clipped to its frame and the update rect: a gives (0, 0, 50, 50) and (40,
    // 40, 70, 70), which is (40, 40, 50, 50). A rect outside every view, or a top view with no
    // port, draws nothing.
    top_.Update(&area);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.Draw(40,40,50,50)", "b.Draw(60,60,70,70)"}));
    calls_.clear();
    Rect outside = R(200, 200, 300, 300);
    top_.Update(&outside);
    EXPECT_TRUE(calls_.empty());
    top_.SetPort(nullptr);
    top_.Update(nullptr);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(PlugInViewTest, TopViewErasesItsBackground) {
    top_.SetFrame(R(0, 0, 100, 100));
    top_.SetBackColor(RGBColor{1, 1, 1});
    top_.SetPort(kPort);
    // The top view erases its frame with its own back colour and a plain back pattern, then gives
    // the host back its white back colour.
    top_.Update(nullptr);
    EXPECT_EQ(host_.backColour, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));  // restored
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "erase(0,0,100,100)"), host_.log.end());
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "backpat plain"), host_.log.end());
}

TEST_F(PlugInViewTest, DeferredUpdatesSkipTheCoveredPartAndReplayLastFirst) {
    top_.SetFrame(R(0, 0, 100, 100));
    Add("a", R(0, 0, 50, 50));
    Add("b", R(0, 50, 50, 100));
    top_.SetPort(kPort);
    host_.globalOffset = Point{10, 10};
    Rect menu = R(0, 0, 30, 60);  // local to the menu's port
    // While updates are deferred to another port, updates are recorded with the menu's rect taken
    // off, not drawn.
    DeferViewUpdates(kOtherPort, &menu);
    Rect first = R(0, 0, 20, 20);
    top_.GetFirstSubView()->Update(&first);
    Rect second = R(20, 20, 40, 40);
    top_.GetFirstSubView()->Update(&second);
    top_.GetFirstSubView()->GetNextSibling()->Update(nullptr);
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "diff(0,0,20,20)-(0,0,30,60)"),
              host_.log.end());
    calls_.clear();
    // Ending the deferral replays the last recorded view first. a's two updates merge into (0, 0,
    // 40, 40), the union of (0, 0, 20, 20) and (20, 20, 40, 40), and b's null update covers its
    // whole frame.
    DeferViewUpdates(nullptr, nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b.Draw(0,50,50,100)", "a.Draw(0,0,40,40)"}));
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(PlugInViewTest, AtMost128ViewsAreDeferred) {
    top_.SetFrame(R(0, 0, 200, 200));
    for (int i = 0; i < 129; ++i) Add("v", R(0, i, 10, i + 1));
    top_.SetPort(kPort);
    Rect menu = R(0, 0, 200, 200);
    DeferViewUpdates(kOtherPort, &menu);
    CPlugInView* view = top_.GetFirstSubView();
    for (int i = 0; i < 128; ++i, view = view->GetNextSibling()) view->Update(nullptr);
    // The 129th deferred view throws -7400 and is left unfocused. The replay then draws the 128
    // recorded views and frees every region.
    EXPECT_EQ(ErrorOf([](CPlugInView& v) { v.Update(nullptr); }, *view), -7400);
    EXPECT_EQ(view->GetFocusDepth(), 0);
    calls_.clear();
    DeferViewUpdates(nullptr, nullptr);
    EXPECT_EQ(calls_.size(), 128u);
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(PlugInViewTest, ADeletedViewIsNotReplayed) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* a = Add("a", R(0, 0, 50, 50));
    top_.SetPort(kPort);
    Rect menu = R(0, 0, 100, 100);
    DeferViewUpdates(kOtherPort, &menu);
    a->Update(nullptr);
    // Deleting a view drops it from the deferred list, so the replay draws nothing.
    delete a;
    calls_.clear();
    DeferViewUpdates(nullptr, nullptr);
    EXPECT_TRUE(calls_.empty());
}

class KeyFocusTest : public PlugInViewTest {
protected:
    void SetUp() override {
        top_.SetFrame(R(0, 0, 100, 100));
        // The four views share one frame, so a click at any point in it first hits a. The top view
        // is attached and active so that focus can be given.
        for (const char* name : {"a", "b", "c", "d"}) views_.push_back(Add(name, R(0, 0, 10, 10)));
        top_.SetPort(kPort);
        top_.Activate();
    }
    // Gives the focus to a view by clicking it.
    void FocusOn(RecordingView* view) {
        // Wants focus, then moves the other views 20 down out of the click point so the click
        // reaches only the target. It moves them back and clears the log.
        view->wantsFocus = true;
        Rect frame = view->GetFrame();
        for (RecordingView* other : views_)
            if (other != view) other->Offset(0, 20);
        top_.HandleClick(MouseDown(frame.left + 1, frame.top + 1));
        for (RecordingView* other : views_)
            if (other != view) other->Offset(0, -20);
        calls_.clear();
    }
    // Returns the handled flag that HandleKey sets.
    bool Key(uint8_t key, uint16_t modifiers = 0) {
        bool handled = false;
        top_.HandleKey(KeyEvent(key, modifiers), handled);
        return handled;
    }
    std::vector<RecordingView*> views_;
};

TEST_F(KeyFocusTest, NoFocusViewLeavesKeysUnhandled) {
    EXPECT_FALSE(Key('x'));
    EXPECT_EQ(top_.GetFocusDepth(), 0);
}

TEST_F(KeyFocusTest, EnterReturnEscapeAndOtherKeys) {
    FocusOn(views_[1]);
    EXPECT_EQ(top_.GetKeyFocusView(), views_[1]);
    EXPECT_TRUE(Key('x'));
    // Key 3 commits and keeps the focus, key 13 clears it, and key 27 cancels it.
    EXPECT_TRUE(Key(3));
    EXPECT_EQ(top_.GetKeyFocusView(), views_[1]);
    EXPECT_TRUE(Key(13));
    EXPECT_EQ(top_.GetKeyFocusView(), nullptr);
    FocusOn(views_[1]);
    EXPECT_TRUE(Key(27));
    EXPECT_EQ(top_.GetKeyFocusView(), nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b.LoseKeyFocus(cancel)"}));
}

TEST_F(KeyFocusTest, EnterCommitsAndKeepsEditing) {
    FocusOn(views_[1]);
    Key('x');
    Key(3);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b.KeyToFocus(120)", "b.LoseKeyFocus(commit)",
                                                "b.TakeKeyFocus"}));
}

// Tab goes forward in list order to the next view that wants focus, wrapping round; shift goes
// backward. The old view always commits. For example, with focus on c and only b and d wanting it,
// shift-tab gives b. With no other taker the focus is cleared.
TEST_F(KeyFocusTest, TabMovesToTheNextViewThatTakesTheFocus) {
    const struct {
        std::vector<bool> wants;  // per view a..d
        int focus;
        bool shift;
        int expected;  // -1: focus cleared
    } cases[] = {
        {{true, true, true, true}, 1, false, 2},
        {{true, true, false, true}, 1, false, 3},
        {{true, true, false, false}, 1, false, 0},  // wraps to the first before it
        {{true, true, true, true}, 1, true, 0},
        {{false, true, true, true}, 1, true, 3},  // the last after it
        {{false, true, false, true}, 2, true, 1},
        {{false, true, false, false}, 1, false, -1},
        {{false, true, false, false}, 1, true, -1},
    };
    for (const auto& c : cases) {
        FocusOn(views_[c.focus]);
        // Set after FocusOn, which itself sets wantsFocus on its target.
        for (size_t i = 0; i < views_.size(); ++i) views_[i]->wantsFocus = c.wants[i];
        EXPECT_TRUE(Key(9, c.shift ? kShiftKeyModifier : 0));
        CPlugInView* expected = c.expected < 0 ? nullptr : views_[size_t(c.expected)];
        EXPECT_EQ(top_.GetKeyFocusView(), expected)
            << c.focus << " " << c.shift << " " << c.expected;
        std::vector<std::string> calls{std::string(1, char('a' + c.focus)) +
                                       ".LoseKeyFocus(commit)"};
        if (c.expected >= 0)
            calls.push_back(std::string(1, char('a' + c.expected)) + ".TakeKeyFocus");
        EXPECT_EQ(calls_, calls);
        // A click outside the top frame clears the focus before the next case.
        top_.HandleClick(MouseDown(500, 500));  // clears the focus
    }
}

TEST_F(KeyFocusTest, TabSkipsDisabledViews) {
    FocusOn(views_[0]);
    views_[1]->wantsFocus = views_[2]->wantsFocus = true;
    // A disabled view is skipped even though it wants focus.
    views_[1]->SetEnabled(false);
    Key(9);
    EXPECT_EQ(top_.GetKeyFocusView(), views_[2]);
}

TEST_F(KeyFocusTest, ClickingAnotherViewTakesTheFocusAway) {
    FocusOn(views_[0]);
    views_[1]->Offset(0, 50);
    // (2, 52) hits only b, which was moved down by 50. The holder cancels its focus before b
    // tracks the click.
    top_.HandleClick(MouseDown(2, 52));
    EXPECT_EQ(top_.GetKeyFocusView(), nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.LoseKeyFocus(cancel)", "b.TrackClick"}));
}

TEST_F(KeyFocusTest, AnInactiveTopViewGivesNoFocus) {
    // An inactive top view gives no focus to a clicked view, even one that wants it.
    top_.Deactivate();
    views_[0]->wantsFocus = true;
    for (size_t i = 1; i < views_.size(); ++i) views_[i]->Offset(0, 20);
    top_.HandleClick(MouseDown(1, 1));
    EXPECT_EQ(top_.GetKeyFocusView(), nullptr);
}

TEST_F(KeyFocusTest, DetachingTheTopViewCancelsTheFocus) {
    FocusOn(views_[2]);
    // Detaching the top view cancels the focus and clears the subviews' port.
    top_.SetPort(nullptr);
    EXPECT_EQ(top_.GetKeyFocusView(), nullptr);
    EXPECT_EQ(calls_, (std::vector<std::string>{"c.LoseKeyFocus(cancel)"}));
    EXPECT_EQ(views_[2]->GetPort(), nullptr);
}

// A view deleted with the key-focus view inside its subtree takes the focus with it: the next key
// finds no focus view.
TEST_F(KeyFocusTest, DeletingAViewThatHoldsTheFocusViewDropsTheFocus) {
    // At depth 1 the focus view is the group's child; at depth 2 it is the grandchild. Either way,
    // Tab and plain keys go unhandled afterwards.
    for (int depth : {1, 2}) {
        RecordingView* group = Add("g", R(50, 50, 90, 90));
        RecordingView* focus = Add("f", R(60, 60, 70, 70), group);
        if (depth == 2) focus = Add("ff", R(60, 60, 70, 70), focus);
        focus->wantsFocus = true;
        top_.HandleClick(MouseDown(61, 61));
        ASSERT_EQ(top_.GetKeyFocusView(), focus) << depth;
        calls_.clear();
        delete group;
        EXPECT_EQ(top_.GetKeyFocusView(), nullptr) << depth;
        EXPECT_FALSE(Key('x')) << depth;
        EXPECT_FALSE(Key(9)) << depth;
    }
}

TEST_F(PlugInViewTest, ClicksGoToTheFirstEnabledViewUpwards) {
    top_.SetFrame(R(0, 0, 100, 100));
    top_.SetPort(kPort);
    RecordingView* outer = Add("outer", R(0, 0, 50, 50));
    RecordingView* inner = Add("inner", R(10, 10, 20, 20), outer);
    // The click passes the disabled inner view to the first enabled view above it. The untracked
    // message reaches TrackClick and leaves no hilite.
    inner->SetEnabled(false);
    top_.HandleClick(MouseDown(15, 15));
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer.TrackClick"}));
    calls_.clear();
    top_.HandleClick(MouseDown(15, 15, kUntrackedClickMessage));
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer.TrackClick(untracked)"}));
    EXPECT_FALSE(outer->IsHilited());
}

TEST_F(PlugInViewTest, TrackClickHilitesWhileTheMouseIsInside) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* button = Add("button", R(10, 10, 20, 20));
    top_.SetPort(kPort);
    std::vector<bool> hilites;
    // The first point answers the button-down check. Then (15, 15) is inside, so the button
    // hilites; (30, 30) is outside, so it unhilites; (12, 12) is inside, so it hilites again; and
    // it unhilites at the end.
    host_.ScriptMouse({Point{15, 15}, Point{15, 15}, Point{30, 30}, Point{12, 12}});
    button->TrackClick(MouseDown(15, 15), false);
    EXPECT_FALSE(button->IsHilited());
    EXPECT_EQ(host_.yields, 3);  // the first point answers the check that the button is down
    int draws = 0;
    for (const std::string& call : calls_) draws += call.rfind("button.Draw", 0) == 0;
    EXPECT_EQ(draws, 4);  // on, off, on, off
    calls_.clear();
    // The script is used up, so the button reads as up and TrackClick returns without drawing.
    button->TrackClick(MouseDown(15, 15), false);  // button already up
    EXPECT_EQ(calls_, (std::vector<std::string>{"button.TrackClick"}));
}

TEST_F(PlugInViewTest, DraggingMovesTheSubviewWithinTheBounds) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* knob = Add("knob", R(10, 10, 20, 20));
    knob->SetDraggable(true);
    // The first two points answer the down checks, then the drag goes to (-50, 15) and (200, 200).
    // Four yields follow.
    host_.ScriptMouse({Point{17, 17}, Point{17, 17}, Point{-50, 15}, Point{200, 200}});
    knob->Click(MouseDown(15, 15));
    // Grabbed at (5, 5) inside the knob: its top-left stays within the frame inset by 1.
    EXPECT_EQ(knob->GetFrame(), R(98, 98, 108, 108));
    EXPECT_FALSE(knob->IsDragging());
    EXPECT_FALSE(knob->IsHilited());
    EXPECT_EQ(host_.yields, 4);
}

// Tracking lets the host run each step (the group lock is released); a host that deletes the
// tracked view meanwhile (with its process) ends the tracking, and nothing of the view is touched
// again.
TEST_F(PlugInViewTest, TrackingStopsWhenTheHostDeletesTheView) {
    enum class EKind { kTrack, kDrag, kClickOnTop };
    for (EKind kind : {EKind::kTrack, EKind::kDrag, EKind::kClickOnTop}) {
        auto* top = new CPlugInView();
        top->SetFrame(R(0, 0, 100, 100));
        top->SetPort(kPort);
        auto* view = new RecordingView("view", R(10, 10, 20, 20), &calls_);
        view->SetEnabled(true);
        view->SetDraggable(kind == EKind::kDrag);
        top->AddSubView(view, false);
        // For kTrack only the view is deleted. Otherwise the top view is deleted, taking the view
        // with it.
        CPlugInView* doomed = kind == EKind::kTrack ? static_cast<CPlugInView*>(view) : top;
        host_.yields = 0;
        // Deletes at the first yield. Tracking must end after exactly one yield and touch nothing
        // that was deleted.
        host_.onYield = [&doomed] {
            delete doomed;
            doomed = nullptr;
        };
        host_.ScriptMouse(
            {Point{15, 15}, Point{15, 15}, Point{16, 16}, Point{17, 17}, Point{18, 18}});
        switch (kind) {
            case EKind::kTrack:
                view->TrackClick(MouseDown(15, 15), false);
                break;
            case EKind::kDrag:
                view->Click(MouseDown(15, 15));
                break;
            case EKind::kClickOnTop:
                top->HandleClick(MouseDown(15, 15));
                break;
        }
        EXPECT_EQ(doomed, nullptr) << int(kind);
        EXPECT_EQ(host_.yields, 1) << int(kind);
        host_.onYield = nullptr;
        // Only in the kTrack case does the top view outlive the loop body, so it is freed here.
        if (kind == EKind::kTrack) delete top;
    }
}

// A top view deleted while it tracks a click (the host deletes the process's views during the
// lock's release) gives the host's port back as the click found it: current port, origin, clip,
// and no region left behind.
TEST_F(PlugInViewTest, ATopViewDeletedWhileTrackingGivesThePortBack) {
    // Covers both the click-tracking path and the dragging path.
    for (bool draggable : {false, true}) {
        auto* top = new CPlugInView();
        top->SetFrame(R(0, 0, 100, 100));
        host_.origins[kPort] = Point{0, 0};
        top->SetPort(kPort);
        auto* view = new RecordingView("view", R(10, 10, 20, 20), &calls_);
        view->SetEnabled(true);
        view->SetDraggable(draggable);
        top->AddSubView(view, false);
        // The host's port state when the click arrives.
        host_.origins[kPort] = Point{-30, -40};
        host_.currentPort = kOtherPort;
        host_.clip = R(1, 2, 3, 4);
        CPlugInView* doomed = top;
        host_.onYield = [&doomed] {
            delete doomed;
            doomed = nullptr;
        };
        host_.ScriptMouse({Point{15, 15}, Point{16, 16}, Point{17, 17}});
        top->HandleClick(MouseDown(15, 15));
        host_.onYield = nullptr;
        EXPECT_EQ(doomed, nullptr) << draggable;
        EXPECT_EQ(host_.currentPort, kOtherPort) << draggable;
        EXPECT_EQ(host_.origins[kPort], (Point{-30, -40})) << draggable;
        EXPECT_EQ(host_.clip, R(1, 2, 3, 4)) << draggable;
        EXPECT_EQ(host_.liveRegions, 0) << draggable;
    }
}

TEST_F(PlugInViewTest, ChangedReachesEverySubviewAndYieldsTheLock) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    Add("a1", R(0, 0, 5, 5), a);
    Add("b", R(0, 0, 10, 10));
    top_.Changed(0);
    // Changed reaches the tree depth first in list order and yields 4 times for the top view and
    // its three subviews.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.Changed", "a1.Changed", "b.Changed"}));
    EXPECT_EQ(host_.yields, 4);
}

TEST_F(PlugInViewTest, MoveByInvalidatesTheOldAndNewPlaces) {
    RecordingView* a = Add("a", R(0, 0, 10, 10));
    // An unattached view invalidates nothing.
    a->MoveBy(5, 0);
    EXPECT_TRUE(host_.log.empty());  // not attached
    top_.SetPort(kPort);
    // A move of zero invalidates nothing. The move by (5, 5) invalidates both the old place (0, 5,
    // 10, 15) and the new place (5, 10, 15, 20).
    a->MoveBy(0, 0);
    a->MoveBy(5, 5);
    std::vector<std::string> invalidated;
    for (const std::string& call : host_.log)
        if (call.rfind("inval", 0) == 0) invalidated.push_back(call);
    EXPECT_EQ(invalidated, (std::vector<std::string>{"inval(0,5,10,15)", "inval(5,10,15,20)"}));
}

TEST_F(PlugInViewTest, MoveByRedrawingRedrawsTheUncoveredStrips) {
    top_.SetFrame(R(0, 0, 100, 100));
    RecordingView* a = Add("a", R(10, 10, 20, 20));
    top_.SetPort(kPort);
    // (10, 10, 20, 20) moved 5 across and 3 down becomes (13, 15, 23, 25) and is redrawn whole.
    // Only the strips it uncovers are erased: the left strip (10, 10, 20, 15) and the top strip
    // (10, 10, 13, 20).
    a->MoveByRedrawing(5, 3);
    EXPECT_EQ(a->GetFrame(), R(13, 15, 23, 25));
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.Draw(13,15,23,25)"}));
    auto erased = [this] {
        std::vector<std::string> rects;
        for (const std::string& call : host_.log)
            if (call.rfind("erase", 0) == 0) rects.push_back(call);
        host_.log.clear();
        return rects;
    };
    EXPECT_EQ(erased(), (std::vector<std::string>{"erase(10,10,20,15)", "erase(10,10,13,20)"}));
    // The old and new places no longer overlap, so the whole old frame is erased.
    a->MoveByRedrawing(-50, 0);
    // apart: the whole old place
    EXPECT_EQ(erased(), (std::vector<std::string>{"erase(13,15,23,25)"}));
    EXPECT_EQ(host_.liveRegions, 0);
}

}  // namespace
