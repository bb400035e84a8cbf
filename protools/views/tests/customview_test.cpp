// Custom views: plate colours, the shared plate patterns, plate drawing and the description's
// first list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CCustomView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "PlateColours.h"
#include "RecordingView.h"
#include "ViewDescription.h"

namespace {

// Any non-null port value will do here; the tests pass it to SetPort so that a view is attached to
// a port.
HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// Each test gets a fresh FakeViewHost, and scope_ installs it as the current host. The member
// order matters: members are built in declaration order, and scope_ takes host_'s address, so
// host_ must come first.
class CustomViewTest : public ::testing::Test {
protected:
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
};

TEST_F(CustomViewTest, SetSizePlacesTheFrameAtTheOrigin) {
    CCustomView view;
    view.SetSize(400, 20);
    // Rect fields run top, left, bottom, right. SetSize(400, 20) gives a bottom of 20 and a right
    // of 400, so the first argument is the width and the second the height.
    EXPECT_EQ(view.GetFrame(), (Rect{0, 0, 20, 400}));
}

// Sets 0 to 6 each hold at least six colours. Any set number outside that range, such as 7 or -3,
// falls back to the grey set 0, so its entries equal set 0's.
TEST_F(CustomViewTest, BuiltInPlateColourSets) {
    const struct {
        int16_t set;
        int index;
        RGBColor colour;
    } cases[] = {
        {0, 0, {0xDDDD, 0xDDDD, 0xDDDD}},
        {0, 5, {0x2222, 0x2222, 0x2222}},
        {1, 2, {0xEEEE, 0xEEEE, 0xEEEE}},
        {2, 0, {0xFFFF, 0xCCCC, 0xCCCC}},
        {2, 5, {0x6666, 0x0000, 0x0000}},
        {3, 2, {0x9999, 0xCCCC, 0x9999}},
        {4, 4, {0x7777, 0x7777, 0x7777}},
        {5, 3, {0x6666, 0x9999, 0xCCCC}},
        {6, 1, {0xFFFF, 0xFFFF, 0x9999}},
        {6, 5, {0x3333, 0x3333, 0x0000}},
        // Out of range: the grey set.
        {7, 0, {0xDDDD, 0xDDDD, 0xDDDD}},
        {-3, 5, {0x2222, 0x2222, 0x2222}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPlateColourSet(c.set)[c.index], c.colour) << c.set << " " << c.index;
}

TEST_F(CustomViewTest, BackgroundShades) {
    RGBColor back{0x8888, 0x1000, 0xFFFF};
    RGBColor shades[12];
    MakeBackgroundShades(back, shades);
    // Shade k is the component rounded to the nearest eleventh, times factors[k], capped at 65535.
    // For 0x1000 (4096): 4096/11 = 372.4, which rounds to 372, and 372 × 14 = 5208. For 0xFFFF:
    // the eleventh rounds to 5958, and 5958 × 14 = 83412, which is capped to 65535.
    const int factors[12] = {14, 12, 11, 10, 8, 7, 5, 4, 2, 1, 0, 0};
    for (int k = 0; k < 12; ++k) {
        auto expected = [&](double component) {
            double shade = std::floor(component / 11.0 + 0.5) * factors[k];
            return uint16_t(std::min(shade, 65535.0));
        };
        EXPECT_EQ(shades[k], (RGBColor{expected(0x8888), expected(0x1000), expected(0xFFFF)})) << k;
    }
}

// The first view to get a port computes the background sets from its back colour, 0x8888 grey. The
// second view has a black back colour, but the sets still hold the grey shades, so they are not
// recomputed. Set -2 entry 0 matches shade 0, and set -1 entry 5 matches shade 11.
TEST_F(CustomViewTest, TheFirstViewWithAPortComputesTheBackgroundSetsOnce) {
    CCustomView first;
    first.SetBackColor(RGBColor{0x8888, 0x8888, 0x8888});
    first.SetPort(kPort);
    ASSERT_TRUE(BackgroundPlateColoursComputed());
    RGBColor shades[12];
    MakeBackgroundShades(RGBColor{0x8888, 0x8888, 0x8888}, shades);
    CCustomView second;
    second.SetBackColor(RGBColor{0, 0, 0});
    second.SetPort(kPort);
    EXPECT_EQ(GetPlateColourSet(-2)[0], shades[0]);
    EXPECT_EQ(GetPlateColourSet(-1)[5], shades[11]);
}

TEST_F(CustomViewTest, PlateColourFollowsHiliteAndHighlight) {
    RecordingView view("v", Rect{0, 0, 10, 10});
    // The style selects plate set 4. Highlight values 0 to 3 then pick sets 2, 5, 3 and 6, and
    // highlight 9 falls back to the style's set 4. Hilite overrides both and picks set 1, whose
    // entry 2 becomes the back colour.
    view.SetPlateStyle(true, 4, 0);
    EXPECT_EQ(view.GetPlateColour(), 4);
    const int16_t sets[] = {2, 5, 3, 6};
    for (int16_t colour = 0; colour < 4; ++colour) {
        view.highlight = colour;
        EXPECT_EQ(view.GetPlateColour(), sets[colour]);
    }
    view.highlight = 9;
    EXPECT_EQ(view.GetPlateColour(), 4);
    view.SetHilite(true);
    EXPECT_EQ(view.GetPlateColour(), 1);
    EXPECT_EQ(view.GetBackColor(), GetPlateColourSet(1)[2]);
}

TEST_F(CustomViewTest, PlateViewsShareThePatternsAndReleaseThemWithTheLast) {
    // Marking IDs 1001 and 1002 makes both pattern resources available. The patterns are loaded
    // once for all views, so two views give two live patterns, not four. They are disposed only
    // when the last counted view is deleted.
    host_.pixPats[1001] = true;
    host_.pixPats[1002] = true;
    {
        auto* a = new CCustomView;
        auto* b = new CCustomView;
        EXPECT_EQ(CountPlatePatternUsers(), 2);
        EXPECT_EQ(host_.livePixPats, 2);
        a->SetPlateStyle(true, 0, 0);
        EXPECT_NE(a->GetBackPattern(), nullptr);
        delete a;
        EXPECT_EQ(host_.livePixPats, 2);
        delete b;
    }
    EXPECT_EQ(CountPlatePatternUsers(), 0);
    EXPECT_EQ(host_.livePixPats, 0);
}

// The second pattern cannot be read (the resource file does not open): the view is not made, and
// the first pattern is disposed unless views use it.
TEST_F(CustomViewTest, APatternReadThatFailsKeepsNoPatternWithoutUsers) {
    host_.pixPats[1001] = host_.pixPats[1002] = true;
    // With one read left, the first pattern loads and the second read fails, so the constructor
    // throws. Setting -1 afterwards lets reads succeed again, as the view built next shows.
    host_.resourceReadsLeft = 1;
    EXPECT_THROW(CCustomView(), CDAEError);
    host_.resourceReadsLeft = -1;
    EXPECT_EQ(CountPlatePatternUsers(), 0);
    EXPECT_EQ(host_.livePixPats, 0);
    {
        CCustomView view;
        EXPECT_EQ(CountPlatePatternUsers(), 1);
        EXPECT_EQ(host_.livePixPats, 2);
    }
    EXPECT_EQ(host_.livePixPats, 0);

    // Without an inverse pattern every new view reads it again; a failing read keeps the normal
    // pattern for the view that uses it, which releases it.
    host_.pixPats[1002] = false;
    {
        CCustomView user;
        // The missing inverse pattern is read again for each new view, and with no reads left that
        // read fails at once. The existing user keeps the normal pattern, so one pattern stays
        // live until that view is destroyed.
        host_.resourceReadsLeft = 0;
        EXPECT_THROW(CCustomView(), CDAEError);
        host_.resourceReadsLeft = -1;
        EXPECT_EQ(CountPlatePatternUsers(), 1);
        EXPECT_EQ(host_.livePixPats, 1);
        user.SetPlateStyle(true, 0, 0);
        EXPECT_NE(user.GetBackPattern(), nullptr);
    }
    EXPECT_EQ(CountPlatePatternUsers(), 0);
    EXPECT_EQ(host_.livePixPats, 0);
}

// With no pattern resources marked in the host, construction still succeeds. No view is counted as
// a user, and a plate view then has a null back pattern.
TEST_F(CustomViewTest, WithoutPatternsNoViewIsCounted) {
    CCustomView view;
    EXPECT_EQ(CountPlatePatternUsers(), 0);
    view.SetPlateStyle(true, 0, 0);
    EXPECT_EQ(view.GetBackPattern(), nullptr);
}

TEST_F(CustomViewTest, DrawPlateEdgesAndFill) {
    CCustomView view;
    view.SetFrame(Rect{10, 20, 30, 60});  // t 10, l 20, b 30, r 60
    view.SetPlateStyle(true, 0, 0);
    host_.foreColour = RGBColor{1, 2, 3};
    // The fill is the frame inset by 2 on every side. Moves and lines take the horizontal
    // coordinate first. An outer and an inner stroke run up the left side and across the top.
    // Strokes along the bottom and right follow, each starting with a short diagonal at a corner.
    view.DrawPlate(view.GetFrame());
    std::vector<std::string> expected{
        "paint(12,22,27,57)", "move(20,28)", "line(20,10)", "line(58,10)", "move(21,27)",
        "line(21,11)",        "line(57,11)", "move(20,29)", "line(22,27)", "line(57,27)",
        "line(57,12)",        "line(59,10)", "move(22,28)", "line(58,28)", "line(58,12)",
        "move(21,29)",        "line(59,29)", "line(59,11)",
    };
    EXPECT_EQ(host_.log, expected);
    // Drawing leaves the port's foreground colour as it found it.
    EXPECT_EQ(host_.foreColour, (RGBColor{1, 2, 3}));
}

TEST_F(CustomViewTest, RidgePassesFollowTheFlags) {
    CCustomView view;
    view.SetFrame(Rect{10, 20, 30, 60});
    const struct {
        uint16_t flags;
        size_t moves;
    } cases[] = {
        {0, 5},
        {kHorizontalRidges, 5 + 2 * (14 / 3)},  // inner height 14: four rows per pass
        {kVerticalRidges, 5 + 2 * (34 / 3)},    // inner width 34: eleven columns per pass
        {kHorizontalRidges | kVerticalRidges, 5 + 2 * (14 / 3) + 2 * (34 / 3)},
    };
    for (const auto& c : cases) {
        host_.log.clear();
        view.SetPlateStyle(true, 0, c.flags);
        view.DrawPlate(view.GetFrame());
        size_t moves =
            size_t(std::count_if(host_.log.begin(), host_.log.end(),
                                 [](const std::string& s) { return s.rfind("move", 0) == 0; }));
        EXPECT_EQ(moves, c.moves) << c.flags;
    }
}

TEST_F(CustomViewTest, InversePlateFillsOffsetAndTurnsTheCorner) {
    // The keywords are registered before CreateViewFromDescription parses the record's text.
    RegisterViewKeywords();
    const char text[] = "!Background[('abcd' inversePlate)]";
    // Passing sizeof minus one keeps the terminating NUL out of the record's data.
    std::vector<uint8_t> record = DialogItem::Build(Rect{10, 20, 30, 60}, 8, text, sizeof text - 1);
    bool parsed = false;
    std::unique_ptr<CCustomView> view(CreateViewFromDescription(record.data(), parsed));
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(view->HasPlate());
    ASSERT_TRUE(view->IsInversePlate());
    host_.log.clear();
    view->DrawPlate(view->GetFrame());
    ASSERT_GE(host_.log.size(), 10u);
    // The inverse plate's fill is inset by 3 instead of 2.
    EXPECT_EQ(host_.log[0], "paint(13,23,28,58)");
    EXPECT_EQ(host_.log[8], "line(22,27)");
    EXPECT_EQ(host_.log[9], "line(22,12)");  // the inner corner turns up the left side
}

}  // namespace
