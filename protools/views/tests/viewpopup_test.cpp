// The view pop-up editor: its pop-up dialog view, the editors inside, and where it pops up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CControlView.h"
#include "CItemListView.h"
#include "CNoResourceView.h"
#include "CSliderControlEditor.h"
#include "CViewPopupControlEditor.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

HostPort const kPort = reinterpret_cast<HostPort>(0x100);

class ViewPopupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    void SetUp() override {
        // Dialog 500: 100 x 40 with one slider 'sld1' for the control 'mode' at (10, 10)-(30, 90).
        host_.resources[{FourCharCode("DLOG"), 500}] = DialogResource(Rect{0, 0, 40, 100}, 500);
        const std::string slider = "!Slider[('sld1')('mode')()]";
        std::vector<uint8_t> item =
            DialogItem::Build(Rect{10, 10, 30, 90}, 8, slider.data(), slider.size());
        item.resize(DialogItem::ItemSpan(item.data()));
        std::vector<uint8_t> list(2, 0);
        list.insert(list.end(), item.begin(), item.end());
        host_.resources[{FourCharCode("DITL"), 500}] = list;

        top_.SetSize(400, 300);
        control_ = new CControlView;
        control_->SetID(FourCharCode("mode"));
        top_.AddSubView(control_, false);
        popup_ = dynamic_cast<CViewPopupControlEditor*>(top_.AddViewFromText(
            "!ViewPopup[('NoID')('mode')(500 'sld1')]", 100, 100, 60, 18, true));
        top_.Connect();
        top_.SetPort(kPort);
    }

    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    CNoResourceView top_;
    CControlView* control_ = nullptr;
    CViewPopupControlEditor* popup_ = nullptr;
};

TEST_F(ViewPopupTest, SetUpMakesThePopupViewAndFindsItsEditors) {
    ASSERT_NE(popup_, nullptr);
    EXPECT_EQ(popup_->GetDialogID(), 500);
    ASSERT_NE(popup_->GetPopupView(), nullptr);
    auto* slider = dynamic_cast<CSliderControlEditor*>(popup_->GetPopupEditor(0));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetControlView(), nullptr);  // unlinked until the pop-up shows
    EXPECT_EQ(popup_->GetPopupEditor(1), nullptr);
    EXPECT_EQ(popup_->GetControlView(), control_);
    int16_t height, width;
    popup_->GetMenuSize(height, width);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(width, 100);
}

TEST_F(ViewPopupTest, TheValuePointComesUnderTheClick) {
    // Unlinked, the slider shows its own value 0: thumb 15 wide at 10 + 65 * 16384 / 32767 = 42,
    // centre (20, 49).
    Point corner = popup_->PlaceMenu(Point{300, 500});
    EXPECT_EQ(corner, (Point{int16_t(300 - 20), int16_t(500 - 49)}));
}

// Placement runs inside the host's menu handler: a click on no display throws nothing and places
// the menu inside the desktop, 5 pixels in.
TEST_F(ViewPopupTest, AClickOnNoDisplayPlacesTheMenuOnTheDesktop) {
    host_.desktop = Rect{0, 0, 200, 300};
    Point corner{};
    EXPECT_NO_THROW(corner = popup_->PlaceMenu(Point{400, 500}));
    EXPECT_GE(corner.v, 5);
    EXPECT_GE(corner.h, 5);
    EXPECT_LE(corner.v, 195);
    EXPECT_LE(corner.h, 295);
}

TEST_F(ViewPopupTest, TrackingShowsThePopupAndLinksItsEditorsMeanwhile) {
    host_.ScriptMouse({Point{105, 110}});
    popup_->TrackClick(EventRecord{1, 0, 0, Point{105, 110}, 0}, false);
    EXPECT_EQ(popup_->GetPopupEditor(0)->GetControlView(), nullptr);
    EXPECT_EQ(popup_->GetPopupView()->GetPort(), nullptr);
    EXPECT_EQ(host_.menuPopUp, "(110,105) item 1 font 3,9");
    EXPECT_EQ(host_.systemFont, 0);
    EXPECT_FALSE(popup_->IsHilited());
    EXPECT_EQ(host_.liveRegions, 1);  // the editor's own clip region
    for (const char* bad :
         {"!ViewPopup[('NoID')('mode')()]", "!ViewPopup[('NoID')('mode')(1 'a' 'b' 'c' 'd' 'e')]"})
        EXPECT_EQ(
            dynamic_cast<CViewPopupControlEditor*>(top_.AddViewFromText(bad, 0, 200, 10, 10, true)),
            nullptr);
}

// A pop-up view wider than the screen shows its middle between arrow strips left and right; each
// strip is erased and gets a triangle pointing outwards.
TEST_F(ViewPopupTest, TheArrowStripsOfAMenuWiderThanTheScreenGetTriangles) {
    // Screen (5, 5, 295, 55): 50 of the view's 100 pixels are seen, less the two strips.
    host_.desktop = Rect{0, 0, 300, 60};
    popup_->PlaceMenu(Point{15, 30});
    ASSERT_EQ(popup_->GetVisibleRect(), (Rect{5, 17, 45, 43}));
    host_.currentPort = kPort;
    host_.log.clear();
    popup_->DrawMenu(host_.desktop);
    ASSERT_GE(host_.log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(host_.log.begin(), host_.log.begin() + 4),
              (std::vector<std::string>{"erase(5,5,45,17)", "poly(8,25)(14,19)(14,31)",
                                        "erase(5,43,45,55)", "poly(46,19)(52,25)(46,31)"}));
}

}  // namespace
