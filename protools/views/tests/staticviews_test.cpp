// Static views: pictures and their cache, icons, toolbox controls and static text drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CCachedPicture.h"
#include "CIconView.h"
#include "CMacControlView.h"
#include "CNoResourceView.h"
#include "CPictureView.h"
#include "CStaticTextView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "ViewDescription.h"

namespace {

// Arbitrary non-null port value, used only to attach views to a port.
HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// The view keywords are registered once for the suite, before any description is parsed. SetUp
// marks pictures 128 to 130 and icon 5 as present in the fake host. scope_ is declared after
// host_, so it is built after host_ and destroyed before it.
class StaticViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    void SetUp() override {
        host_.pictures[128] = host_.pictures[129] = host_.pictures[130] = true;
        host_.icons[5] = true;
    }
    template <class View>
    std::unique_ptr<View> Create(const char* text, bool& parsed) {
        std::vector<uint8_t> record =
            DialogItem::Build(Rect{0, 0, 20, 40}, 8, text, std::string(text).size());
        return std::unique_ptr<View>(
            dynamic_cast<View*>(CreateViewFromDescription(record.data(), parsed)));
    }
    // Matches a whole log entry exactly, not a prefix.
    bool Logged(const std::string& call) const {
        return std::find(host_.log.begin(), host_.log.end(), call) != host_.log.end();
    }

    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
};

// The current picture is the disabled one when the view is not enabled and that slot holds a
// picture, otherwise the clicked one while hilited, else the normal one. In order: no disabled
// picture gives 128; hilite gives 129; adding disabled 130 gives 130; enabling gives 129;
// unhiliting gives 128.
TEST_F(StaticViewsTest, PictureSlotsFollowEnabledAndHilite) {
    CPictureView view;
    view.SetPicture(CPictureView::kNormalPicture, 128);
    view.SetPicture(CPictureView::kClickedPicture, 129);
    EXPECT_EQ(view.GetCurrentPicture()->GetID(), 128);  // not enabled, no disabled picture
    view.SetHilite(true);
    EXPECT_EQ(view.GetCurrentPicture()->GetID(), 129);
    view.SetPicture(CPictureView::kDisabledPicture, 130);
    EXPECT_EQ(view.GetCurrentPicture()->GetID(), 130);
    view.SetEnabled(true);
    EXPECT_EQ(view.GetCurrentPicture()->GetID(), 129);
    view.SetHilite(false);
    EXPECT_EQ(view.GetCurrentPicture()->GetID(), 128);
    EXPECT_EQ(view.GetPictureID(CPictureView::kDisabledPicture), 130);
    view.SetPicture(CPictureView::kDisabledPicture, -1);
    EXPECT_EQ(view.GetPictureID(CPictureView::kDisabledPicture), -1);
    // Only slots 0 to 2 exist, so slots 3 and -1 throw; a picture id of -1 empties a slot.
    EXPECT_THROW(view.SetPicture(3, 128), CDAEError);
    EXPECT_THROW(view.GetPictureID(-1), CDAEError);
}

// One cache entry per picture id, counted by its users. The manager lives only while some picture
// is held and goes away with the last view, leaving no host resources.
TEST_F(StaticViewsTest, PicturesAreSharedByIdAndFreedWithTheirLastUser) {
    auto* first = new CPictureView;
    auto* second = new CPictureView;
    first->SetPicture(0, 128);
    second->SetPicture(0, 128);
    CCachedPictureManager* manager = CCachedPictureManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetPictureCount(), 1);
    CCachedPicture* shared = first->GetCurrentPicture();
    EXPECT_EQ(second->GetCurrentPicture(), shared);
    EXPECT_EQ(shared->GetUseCount(), 2);
    delete first;
    EXPECT_EQ(CCachedPictureManager::Get(), manager);
    EXPECT_EQ(shared->GetUseCount(), 1);
    delete second;
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
    EXPECT_EQ(host_.liveResources, 0);
}

TEST_F(StaticViewsTest, AMissingPictureLeavesNothingToDraw) {
    CPictureView view;
    view.SetFrame(Rect{0, 0, 10, 10});
    // Id 999 is not in the host, so the slot reports -1 and drawing makes no host call; id 128
    // makes exactly one.
    view.SetPicture(0, 999);
    EXPECT_EQ(view.GetPictureID(0), -1);
    view.DrawContents(view.GetFrame());
    EXPECT_TRUE(host_.log.empty());
    view.SetPicture(0, 128);
    view.DrawContents(view.GetFrame());
    EXPECT_EQ(host_.log.size(), 1u);
}

// Pictures that fail to load all carry id -1; each slot gives back the very picture it holds, so
// the other slots' pictures stay alive.
TEST_F(StaticViewsTest, MissingPicturesAreGivenBackByTheSlotThatHoldsThem) {
    {
        CPictureView view;
        view.SetFrame(Rect{0, 0, 10, 10});
        view.SetPicture(CPictureView::kNormalPicture, 5);
        view.SetPicture(CPictureView::kClickedPicture, 6);
        // Ids 5 and 6 are both missing, yet they make two entries: failed loads all carry id -1
        // but are not shared with each other.
        ASSERT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 2);
        CCachedPicture* normal = view.GetCurrentPicture();
        // Replacing the clicked slot gives back only that slot's missing picture; the normal
        // slot's keeps its single use.
        view.SetPicture(CPictureView::kClickedPicture, 128);
        EXPECT_EQ(view.GetCurrentPicture(), normal);
        EXPECT_EQ(view.GetPictureID(CPictureView::kNormalPicture), -1);
        EXPECT_EQ(normal->GetUseCount(), 1);
        view.DrawContents(view.GetFrame());
        EXPECT_TRUE(host_.log.empty());
        // Hilite selects the clicked slot, which now holds 128, so one draw call follows.
        view.SetHilite(true);
        view.DrawContents(view.GetFrame());
        EXPECT_EQ(host_.log.size(), 1u);
    }
    {
        CNoResourceView top;
        top.SetSize(100, 100);
        CCustomView* view =
            top.AddViewFromText("!Picture[('abcd')(clicked 5 normal 6)]", 0, 0, 20, 20, true);
        auto* picture = dynamic_cast<CPictureView*>(view);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetPictureID(CPictureView::kNormalPicture), -1);
        EXPECT_EQ(picture->GetPictureID(CPictureView::kClickedPicture), -1);
        EXPECT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 2);
    }
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
    EXPECT_EQ(host_.liveResources, 0);
}

// The resource file cannot be opened: SetPicture throws -7400 and gives back the use it took, so
// the slot stays empty, a picture of its own is deleted, a shared one keeps its other users, and
// the manager still goes with the last picture view.
TEST_F(StaticViewsTest, APictureThatCannotBeReadIsGivenBack) {
    {
        CPictureView view;
        // With no reads left, the next resource read fails; -1 is set back after each failure so
        // that later reads, as in the other blocks, succeed.
        host_.resourceReadsLeft = 0;
        EXPECT_THROW(view.SetPicture(CPictureView::kNormalPicture, 128), CDAEError);
        EXPECT_EQ(view.GetPictureID(CPictureView::kNormalPicture), -1);
        EXPECT_EQ(view.GetCurrentPicture(), nullptr);
        EXPECT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 0);
    }
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);

    host_.resourceReadsLeft = -1;
    {
        CPictureView holder;
        holder.SetPicture(CPictureView::kNormalPicture, 128);
        CCachedPicture* shared = holder.GetCurrentPicture();
        {
            CPictureView view;
            host_.resourceReadsLeft = 0;
            // The failed use of the shared 128 is given back, so the holder's picture stays at one
            // use and stays in the cache.
            EXPECT_THROW(view.SetPicture(CPictureView::kClickedPicture, 128), CDAEError);
            EXPECT_EQ(view.GetPictureID(CPictureView::kClickedPicture), -1);
            EXPECT_EQ(shared->GetUseCount(), 1);
            host_.resourceReadsLeft = -1;
        }
        EXPECT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 1);
    }
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
    EXPECT_EQ(host_.liveResources, 0);
}

// A picture shared by two views is reloaded through one of them and the read fails: the handle it
// held was released, so the other view must neither draw it nor release it again.
TEST_F(StaticViewsTest, AFailedReloadLeavesNoReleasedHandleToDraw) {
    {
        CPictureView first;
        first.SetFrame(Rect{0, 0, 10, 10});
        first.SetPicture(CPictureView::kNormalPicture, 128);
        {
            CPictureView second;
            host_.resourceReadsLeft = 0;
            EXPECT_THROW(second.SetPicture(CPictureView::kNormalPicture, 128), CDAEError);
            host_.resourceReadsLeft = -1;
        }
        host_.log.clear();
        first.DrawContents(first.GetFrame());
        EXPECT_TRUE(host_.log.empty());
        EXPECT_EQ(first.GetPictureID(CPictureView::kNormalPicture), -1);
        EXPECT_EQ(host_.liveResources, 0);
        // Set again, the slot reads the picture afresh and draws it.
        first.SetPicture(CPictureView::kNormalPicture, 128);
        first.DrawContents(first.GetFrame());
        EXPECT_EQ(host_.log.size(), 1u);
        EXPECT_EQ(first.GetPictureID(CPictureView::kNormalPicture), 128);
    }
    // Counts uses of resource handles after their release; it must stay 0 through the draw and the
    // destruction above.
    EXPECT_EQ(host_.staleResourceUses, 0);
    EXPECT_EQ(host_.liveResources, 0);
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
}

TEST_F(StaticViewsTest, PictureDescriptions) {
    // The bad cases are an empty list, a keyword with no number, a fractional number, an unknown
    // keyword and a bare number. The if below expects 128, 129 and -1, so only the valid
    // description may yield a view; its quoted disabled value leaves that slot at -1.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!Picture[('pict')(normal 128 clicked 129 disabled \"unused\")]", true},
        {"!Picture[('pict')()]", false},
        {"!Picture[('pict')(normal)]", false},
        {"!Picture[('pict')(normal 1.5)]", false},
        {"!Picture[('pict')(left 128)]", false},
        {"!Picture[('pict')(128)]", false},
    };
    for (const auto& c : cases) {
        bool parsed = false;
        auto view = Create<CPictureView>(c.text, parsed);
        EXPECT_EQ(parsed, c.valid) << c.text;
        if (view) {
            EXPECT_EQ(view->GetPictureID(0), 128);
            EXPECT_EQ(view->GetPictureID(1), 129);
            EXPECT_EQ(view->GetPictureID(2), -1);
        }
    }
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
    EXPECT_EQ(host_.liveResources, 0);
}

TEST_F(StaticViewsTest, IconsLoadOnceAndAreReleased) {
    {
        CIconView view;
        view.SetFrame(Rect{0, 0, 32, 32});
        // Setting the same id twice keeps one loaded icon; -1 releases it; the icon set last is
        // released by the destructor.
        view.SetIconID(5);
        view.SetIconID(5);
        EXPECT_EQ(host_.liveResources, 1);
        view.DrawContents(view.GetFrame());
        EXPECT_EQ(host_.log.size(), 1u);
        view.SetIconID(-1);
        EXPECT_EQ(host_.liveResources, 0);
        view.SetIconID(5);
    }
    EXPECT_EQ(host_.liveResources, 0);
}

// An icon that cannot be read leaves the view without an icon or its id: set again, it is read.
TEST_F(StaticViewsTest, AnIconThatCannotBeReadIsReadAgainWhenSetAgain) {
    CIconView view;
    view.SetFrame(Rect{0, 0, 32, 32});
    host_.resourceReadsLeft = 0;
    EXPECT_THROW(view.SetIconID(5), CDAEError);
    host_.resourceReadsLeft = -1;
    EXPECT_EQ(view.GetIconID(), -1);
    EXPECT_EQ(host_.liveResources, 0);
    view.SetIconID(5);
    EXPECT_EQ(view.GetIconID(), 5);
    EXPECT_EQ(host_.liveResources, 1);
    host_.log.clear();
    view.DrawContents(view.GetFrame());
    EXPECT_EQ(host_.log.size(), 1u);
}

TEST_F(StaticViewsTest, ToolboxControlsLiveWhileAttached) {
    bool parsed = false;
    // The quoted title is followed by three numbers, read as minimum, maximum and value; the
    // failing cases below show three numbers and a title are all required.
    auto button = Create<CButtonView>("!Button[('okay')(\"OK\" 0 1 1)]", parsed);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(button->GetMinimum(), 0);
    EXPECT_EQ(button->GetMaximum(), 1);
    EXPECT_EQ(button->GetValue(), 1);
    // The host control is created only when a port is set, from the view's frame and title.
    button->SetPort(kPort);
    EXPECT_EQ(host_.liveControls, 1);
    EXPECT_EQ(host_.lastControl, "(0,0,20,40) \"OK\" 1 0 1 0");
    button->DrawContents(button->GetFrame());
    button->DrawContents(button->GetFrame());
    EXPECT_TRUE(Logged("showcontrol"));
    EXPECT_TRUE(Logged("drawcontrol"));
    button->Offset(5, 6);
    EXPECT_TRUE(Logged("movecontrol(5,6)"));
    // The click point is {v 8, h 9} and the host logs it as h then v.
    button->Click(EventRecord{1, 0, 0, Point{8, 9}, 0});
    EXPECT_TRUE(Logged("trackcontrol(9,8)"));
    // Detaching the port disposes of the control, and so does destroying a view that is attached
    // again.
    button->SetPort(nullptr);
    EXPECT_EQ(host_.liveControls, 0);
    button->SetPort(kPort);
    button.reset();
    EXPECT_EQ(host_.liveControls, 0);

    auto check = Create<CCheckBoxView>("!CheckBox[('chek')(\"On\" 0 1 0)]", parsed);
    EXPECT_EQ(check->GetProcID(), 1);
    auto radio = Create<CRadioButtonView>("!RadioButton[('radi')(\"A\" 0 1 0)]", parsed);
    EXPECT_EQ(radio->GetProcID(), 2);
    for (const char* bad : {"!Button[('okay')(\"OK\" 0 1)]", "!Button[('okay')(\"OK\" 0 1 1 1)]",
                            "!Button[('okay')(0 1 1)]"}) {
        auto view = Create<CButtonView>(bad, parsed);
        EXPECT_FALSE(parsed) << bad;
    }
    host_.controlsFail = true;
    // With controlsFail set, creating the control on SetPort throws CDAEError.
    EXPECT_THROW(radio->SetPort(kPort), CDAEError);
}

TEST_F(StaticViewsTest, ResourceControlsTakeTheControlsRectangle) {
    host_.controlResources[300] = Rect{0, 0, 20, 80};
    CResControlView view;
    view.SetFrame(Rect{10, 10, 30, 50});
    EXPECT_EQ(view.GetMinimum(), 0);
    EXPECT_EQ(view.GetMaximum(), 0);
    EXPECT_THROW(view.SetPort(kPort), CDAEError);  // no resource id
    view.SetControlResourceID(301);
    EXPECT_THROW(view.SetPort(kPort), CDAEError);  // missing resource
    view.SetControlResourceID(300);
    view.SetPort(kPort);
    EXPECT_TRUE(Logged("movecontrol(10,10)"));
    // The frame keeps its top-left (10, 10) but takes the resource's 20 by 80 size, giving {10,
    // 10, 30, 90}; the control is moved to that top-left.
    EXPECT_EQ(view.GetFrame(), (Rect{10, 10, 30, 90}));
    CMacControlView plain;
    // A plain control view has no proc id of its own, so asking for it throws.
    EXPECT_THROW(plain.GetProcID(), CDAEError);
}

TEST_F(StaticViewsTest, StaticTextDrawsInATextBoxOrLineByLine) {
    CNoResourceView top;
    top.SetSize(200, 100);
    CCustomView* tall =
        top.AddViewFromText("!StaticText[('t001')(\"Gain\" center)]", 0, 0, 100, 30, true);
    top.SetPort(kPort);
    host_.log.clear();
    tall->Update(nullptr);
    // The arguments are h, v, width and height, so the 100 by 30 frame inset by 3 on each side
    // gives (3, 3, 27, 97); center justification is logged as 1.
    EXPECT_TRUE(Logged("textbox \"Gain\" (3,3,27,97) 1"));
    // 12-pixel lines (9 + 2 + 1) do not fit in 18 - 6 = 12 - 1: one line, right-justified, cut.
    CCustomView* low =
        top.AddViewFromText("!StaticText[('t002')(\"Frequency\" right)]", 0, 40, 40, 17, true);
    low->SetPort(kPort);
    host_.log.clear();
    low->Update(nullptr);
    // Inner rectangle (43, 3, 54, 37): 34 wide fits five characters of 6 pixels.
    EXPECT_TRUE(Logged("erase(41,3,53,7)"));
    // Five characters of 6 pixels are 30 wide and end at the inner right edge 37, so the pen
    // starts at h 37 - 30 = 7; move logs h then v.
    EXPECT_TRUE(Logged("move(7,51)"));
    EXPECT_TRUE(Logged("text \"Frequ\""));
}

// The text is drawn in text mode 1; the port's text mode is put back afterwards.
TEST_F(StaticViewsTest, StaticTextRestoresThePortsTextMode) {
    CNoResourceView top;
    top.SetSize(200, 100);
    auto* text = dynamic_cast<CStaticTextView*>(
        top.AddViewFromText("!StaticText[('t001')(\"Gain\")]", 0, 0, 100, 30, true));
    ASSERT_NE(text, nullptr);
    for (int16_t mode : {0, 5, 8}) {
        // Each pass starts from a different port text mode and clears the recorded mode, so the 1
        // seen afterwards comes from this draw.
        host_.textMode = mode;
        host_.textModeOfLastText = -1;
        text->DrawTextBody(text->GetFrame());
        EXPECT_EQ(host_.textModeOfLastText, 1) << mode;
        EXPECT_EQ(host_.textMode, mode);
    }
}

TEST_F(StaticViewsTest, SetTextRedrawsOnlyAChange) {
    CNoResourceView top;
    top.SetSize(200, 100);
    auto* text = static_cast<CStaticTextView*>(
        top.AddViewFromText("!StaticText[('t001')(\"A\")]", 0, 0, 50, 20, true));
    top.SetPort(kPort);
    host_.log.clear();
    // Text is given as a length byte followed by the characters. An equal text makes no host call;
    // a changed one is drawn at once with justification 0, in the 50 by 20 frame inset to (3, 3,
    // 17, 47).
    const uint8_t same[] = {1, 'A'};
    text->SetText(same);
    EXPECT_TRUE(host_.log.empty());
    const uint8_t other[] = {2, 'B', 'C'};
    text->SetText(other);
    EXPECT_TRUE(Logged("textbox \"BC\" (3,3,17,47) 0"));
    // Any region made for the redraw has been freed.
    EXPECT_EQ(host_.liveRegions, 0);
}

}  // namespace
