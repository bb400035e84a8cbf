// The menu-definition messages of the self-drawn pop-up menus: which message reaches which
// operation of the editor for each kind, what goes back to the host, and that a failure inside
// the editor never leaves the handler.
#include "PopupMenuHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "DAEError.h"

namespace {

// Fake editor that appends a trace of each operation it reaches to log and gives fixed answers:
// ChooseItem gives 3, FindItem gives 2, GetMenuSize gives height 45 and width 120, and PlaceMenu
// moves the click up 20 and right 10, or throws CDAEError(-7400) when placeFails is set.
class CRecordingMenu : public IPopupMenuDefinition {
public:
    explicit CRecordingMenu(PopupMenuKind kind) : kind_(kind) {}
    PopupMenuKind GetPopupMenuKind() const override { return kind_; }
    void DrawMenu(const Rect& update) override {
        // Only the top and left of the update rectangle are logged, so the rectangle {10, 20, 30,
        // 40} used by every case gives "draw(10,20)".
        log += "draw(" + std::to_string(update.top) + "," + std::to_string(update.left) + ")";
    }
    int16_t ChooseItem(Point mouse) override {
        log += "choose(" + std::to_string(mouse.v) + ")";
        return 3;
    }
    void GetMenuSize(int16_t& height, int16_t& width) override {
        log += "size";
        height = 45;
        width = 120;
    }
    Point PlaceMenu(Point click) override {
        log += "place";
        if (placeFails) throw CDAEError(-7400);
        // Point is built as {v, h}, so the click {100, 200} comes back as {80, 210}, which the
        // test expects to find in rect.top and rect.left.
        return Point{int16_t(click.v - 20), int16_t(click.h + 10)};
    }
    int16_t FindItem(Point mouse) override {
        log += "find(" + std::to_string(mouse.v) + ")";
        return 2;
    }
    void HiliteItem(int16_t previous, int16_t item) override {
        log += "hilite(" + std::to_string(previous) + "," + std::to_string(item) + ")";
    }

    std::string log;
    bool placeFails = false;

private:
    PopupMenuKind kind_;
};

struct SMessageCase {
    const char* name;
    PopupMenuKind kind;
    int16_t message;
    bool answered;
    const char* log;    // the editor operation reached
    int16_t itemAfter;  // item holds 7 on entry
};

// Messages 0, 1, 2, 3, 7, 10 and 11 reach draw, choose, size, place, kind, find and hilite, and
// other numbers such as 4 and 12 are unanswered with nothing logged. Message 7 is answered only
// for a Text menu and writes 0x7473 into item without calling the editor. Message 11 reaches the
// editor only for a Text menu, passing item's entry value 7 as the previous item and mouse.v 100
// as the new one, which then lands in item.
const SMessageCase kCases[] = {
    {"TextDraw", PopupMenuKind::Text, 0, true, "draw(10,20)", 7},
    {"ViewDraw", PopupMenuKind::View, 0, true, "draw(10,20)", 7},
    {"TextChoose", PopupMenuKind::Text, 1, true, "choose(100)", 3},
    {"ViewChoose", PopupMenuKind::View, 1, true, "choose(100)", 3},
    {"TextSize", PopupMenuKind::Text, 2, true, "size", 7},
    {"ViewSize", PopupMenuKind::View, 2, true, "size", 7},
    {"TextPlace", PopupMenuKind::Text, 3, true, "place", 7},
    {"ViewPlace", PopupMenuKind::View, 3, true, "place", 7},
    {"TextKind", PopupMenuKind::Text, 7, true, "", 0x7473},
    {"ViewKind", PopupMenuKind::View, 7, false, "", 7},
    {"TextFind", PopupMenuKind::Text, 10, true, "find(100)", 2},
    {"ViewFind", PopupMenuKind::View, 10, true, "find(100)", 2},
    {"TextHilite", PopupMenuKind::Text, 11, true, "hilite(7,100)", 100},
    {"ViewHilite", PopupMenuKind::View, 11, false, "", 7},
    {"TextOther", PopupMenuKind::Text, 4, false, "", 7},
    {"ViewOther", PopupMenuKind::View, 12, false, "", 7},
};

class PopupMenuMessages : public testing::TestWithParam<SMessageCase> {};

TEST_P(PopupMenuMessages, ReachTheEditorOperation) {
    const SMessageCase& c = GetParam();
    CRecordingMenu menu(c.kind);
    Rect rect{10, 20, 30, 40};
    int16_t item = 7;
    // Every case uses the same rectangle, mouse {v 100, h 200} and entry item 7, so the expected
    // traces and item values can be fixed in the table.
    const SPopupMenuAnswer answer =
        DispatchPopupMenuMessage(menu, c.message, &rect, Point{100, 200}, &item);
    EXPECT_EQ(answer.answered, c.answered);
    EXPECT_EQ(menu.log, c.log);
    EXPECT_EQ(item, c.itemAfter);
    // The size goes back in the answer struct, not through rect or item.
    if (c.message == 2) {
        EXPECT_EQ(answer.width, 120);
        EXPECT_EQ(answer.height, 45);
    }
    if (c.message == 3) {
        // The visible part's top-left corner goes back in the rectangle.
        EXPECT_EQ(rect.top, 80);
        EXPECT_EQ(rect.left, 210);
    }
}

// Each case's name becomes its test name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Messages, PopupMenuMessages, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SMessageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PopupMenuHandler, AFailedPlacementStaysInsideTheHandler) {
    CRecordingMenu menu(PopupMenuKind::Text);
    menu.placeFails = true;
    Rect rect{10, 20, 30, 40};
    // PlaceMenu throws here; the handler catches it and reports the message as unanswered, and
    // rect keeps its entry top of 10.
    const SPopupMenuAnswer answer =
        DispatchPopupMenuMessage(menu, PopupMenuMessage::kPlace, &rect, Point{5, 5}, nullptr);
    EXPECT_FALSE(answer.answered);
    EXPECT_EQ(rect.top, 10);
}

TEST(PopupMenuHandler, MissingOutValuesAreSkipped) {
    CRecordingMenu menu(PopupMenuKind::Text);
    // With no rectangle, draw is refused. Choose and kind are still answered with a null item
    // pointer, so the handler skips writing item rather than failing.
    EXPECT_FALSE(
        DispatchPopupMenuMessage(menu, PopupMenuMessage::kDraw, nullptr, Point{0, 0}, nullptr)
            .answered);
    EXPECT_TRUE(
        DispatchPopupMenuMessage(menu, PopupMenuMessage::kChoose, nullptr, Point{0, 0}, nullptr)
            .answered);
    EXPECT_TRUE(
        DispatchPopupMenuMessage(menu, PopupMenuMessage::kKind, nullptr, Point{0, 0}, nullptr)
            .answered);
}

}  // namespace
