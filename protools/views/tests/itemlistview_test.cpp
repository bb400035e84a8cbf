// Item-list and dialog views built from their resources, and the scroll control views that scroll
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "CCachedPicture.h"
#include "CIconView.h"
#include "CItemListView.h"
#include "CMacControlView.h"
#include "CNoResourceView.h"
#include "CPictureView.h"
#include "CScrollControlView.h"
#include "CStaticTextView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// An item list resource: a 16-bit count minus one, then the items padded to even length.
class ItemList {
public:
    // Each record is padded to its even span before being appended, so the items sit back to back
    // as they would in the resource. count_ feeds the header.
    ItemList& Add(Rect rect, uint8_t type, const std::string& data) {
        std::vector<uint8_t> record = DialogItem::Build(rect, type, data.data(), data.size());
        record.resize(DialogItem::ItemSpan(record.data()));
        bytes_.insert(bytes_.end(), record.begin(), record.end());
        ++count_;
        return *this;
    }
    // The word is stored in host byte order as two bytes of item data. The tests use this for the
    // resource IDs of control, icon and picture items.
    ItemList& AddWord(Rect rect, uint8_t type, int16_t word) {
        std::string data(2, '\0');
        std::memcpy(&data[0], &word, 2);
        return Add(rect, type, data);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes(2);
        // The header stores count minus one, so a list with no items gives -1, as the dialog test
        // builds by hand.
        int16_t countMinusOne = int16_t(count_ - 1);
        std::memcpy(bytes.data(), &countMinusOne, 2);
        bytes.insert(bytes.end(), bytes_.begin(), bytes_.end());
        return bytes;
    }

private:
    std::vector<uint8_t> bytes_;
    int count_ = 0;
};

class ItemListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    void SetUp() override {
        // The host offers picture 128 and icon 7, the IDs that the items below refer to.
        host_.pictures[128] = true;
        host_.icons[7] = true;
    }
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
};

TEST_F(ItemListTest, EveryItemBecomesAView) {
    ItemList list;
    // The item types map to views as the checks show. 8 is static text, or a description when the
    // text starts with '!'. 16 is edit text, disabled by 0x80. 4, 5 and 6 are button, check box
    // and radio button. 7 is a control resource, 32 an icon and 64 a picture. 0 yields a plain
    // CPlugInView.
    list.Add(Rect{0, 0, 20, 100}, 8, "!Background[('abcd')]")
        .Add(Rect{20, 0, 40, 100}, 8, "Plain text")
        .Add(Rect{40, 0, 60, 100}, 16 | 0x80, "Edit text")
        .Add(Rect{60, 0, 80, 50}, 4, "OK")
        .Add(Rect{60, 50, 80, 100}, 5, "Check")
        .Add(Rect{80, 0, 100, 50}, 6, "Radio")
        .AddWord(Rect{80, 50, 100, 100}, 7, 300)
        .AddWord(Rect{100, 0, 132, 32}, 32, 7)
        .AddWord(Rect{100, 40, 140, 80}, 64, 128)
        .Add(Rect{140, 0, 150, 10}, 0, "");
    CItemListView view;
    view.SetFrame(Rect{5, 10, 205, 210});
    std::vector<uint8_t> bytes = list.Bytes();
    view.AddItemViews(bytes.data(), bytes.size());

    std::vector<CPlugInView*> views;
    for (CPlugInView* sub = view.GetFirstSubView(); sub; sub = sub->GetNextSibling())
        views.push_back(sub);
    ASSERT_EQ(views.size(), 10u);
    EXPECT_EQ(views[0]->GetID(), FourCharCode("abcd"));
    // Item rects are moved by the list's top-left corner (5, 10): (0, 0, 20, 100) becomes (5, 10,
    // 25, 110).
    EXPECT_EQ(views[0]->GetFrame(), (Rect{5, 10, 25, 110}));  // moved by the list's top-left corner
    auto* text = dynamic_cast<CStaticTextView*>(views[1]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text->GetText() + 1), text->GetText()[0]),
              "Plain text");
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_FALSE(views[2]->IsEnabled());
    EXPECT_NE(dynamic_cast<CButtonView*>(views[3]), nullptr);
    EXPECT_NE(dynamic_cast<CCheckBoxView*>(views[4]), nullptr);
    EXPECT_NE(dynamic_cast<CRadioButtonView*>(views[5]), nullptr);
    auto* resource = dynamic_cast<CResControlView*>(views[6]);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetControlResourceID(), 300);
    // A control resource item has an empty title, length byte 0.
    EXPECT_EQ(resource->GetTitle()[0], 0);
    auto* icon = dynamic_cast<CIconView*>(views[7]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIconID(), 7);
    auto* picture = dynamic_cast<CPictureView*>(views[8]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPictureID(CPictureView::kNormalPicture), 128);
    EXPECT_EQ(typeid(*views[9]), typeid(CPlugInView));
}

// An icon or picture item whose resource cannot be read (the resource file does not open): the
// error reaches the caller and the item's view is deleted with all it took. Every view counts as a
// user of the plate patterns, so a view left behind would still be counted.
TEST_F(ItemListTest, AnItemWhoseResourceCannotBeReadLeavesNothingBehind) {
    // With both patterns available, every view counts as a pattern user. With no reads left, the
    // icon or picture read fails.
    host_.pixPats[1001] = host_.pixPats[1002] = true;
    const std::vector<uint8_t> lists[] = {
        ItemList().AddWord(Rect{0, 0, 32, 32}, 32, 7).Bytes(),
        ItemList().AddWord(Rect{0, 0, 40, 40}, 64, 128).Bytes(),
    };
    for (const std::vector<uint8_t>& bytes : lists) {
        {
            CItemListView view;
            host_.resourceReadsLeft = 0;
            EXPECT_THROW(view.AddItemViews(bytes.data(), bytes.size()), CDAEError);
            host_.resourceReadsLeft = -1;
            EXPECT_EQ(view.GetFirstSubView(), nullptr);
            // The list view itself stays counted until it is destroyed at the end of the block.
            EXPECT_EQ(CountPlatePatternUsers(), 1);
        }
        EXPECT_EQ(CountPlatePatternUsers(), 0);
        EXPECT_EQ(host_.livePixPats, 0);
        EXPECT_EQ(host_.liveResources, 0);
        // Once no cached picture remains, the picture manager itself is gone.
        EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
    }
}

TEST_F(ItemListTest, MalformedListsRaiseAnErrorWithoutOverreading) {
    std::vector<uint8_t> bytes = ItemList().Add(Rect{0, 0, 10, 10}, 8, "text").Bytes();
    // The full list is 20 bytes: a 2-byte count and one 18-byte item. Cuts 0 and 1 lose the count,
    // and 5 ends inside the item's leading bytes. 15 ends after the type byte but before the
    // length. size - 3 ends inside the text.
    const size_t cuts[] = {0, 1, 5, 15, bytes.size() - 3};
    for (size_t cut : cuts) {
        std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(cut));
        CItemListView view;
        EXPECT_THROW(view.AddItemViews(truncated.data(), truncated.size()), CDAEError) << cut;
    }
    CItemListView view;
    // Type 12 matches no item kind.
    std::vector<uint8_t> unknown = ItemList().Add(Rect{0, 0, 10, 10}, 12, "").Bytes();
    EXPECT_THROW(view.AddItemViews(unknown.data(), unknown.size()), CDAEError);
    // An icon item needs a two-byte ID, and this one has only one byte.
    std::vector<uint8_t> shortIcon = ItemList().Add(Rect{0, 0, 10, 10}, 32, "x").Bytes();
    EXPECT_THROW(view.AddItemViews(shortIcon.data(), shortIcon.size()), CDAEError);
}

TEST_F(ItemListTest, ItemListDescriptionAndSetUp) {
    host_.resources[{FourCharCode("DITL"), 200}] =
        ItemList().Add(Rect{0, 0, 10, 10}, 8, "A").Bytes();
    CNoResourceView top;
    top.SetSize(300, 300);
    // The arguments give left, then top: the list's corner is v 30, h 20, so the item (0, 0, 10,
    // 10) lands at (30, 20, 40, 30).
    CCustomView* view = top.AddViewFromText("!ItemList[('list')(200)]", 20, 30, 100, 100, true);
    auto* list = dynamic_cast<CItemListView*>(view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemListID(), 200);
    ASSERT_NE(list->GetFirstSubView(), nullptr);
    EXPECT_EQ(list->GetFirstSubView()->GetFrame(), (Rect{30, 20, 40, 30}));
    // This description is not accepted as an item list, and the view made is static text instead.
    EXPECT_NE(dynamic_cast<CStaticTextView*>(
                  top.AddViewFromText("!ItemList[('list')(200 'hscr')]", 0, 0, 10, 10, true)),
              nullptr);
    // A missing item list raises -7053 at set-up.
    CItemListView missing;
    // No item list with ID 201 exists, and the list below has no ID set at all; both throw at
    // set-up.
    missing.SetItemListID(201);
    EXPECT_THROW(missing.SetUp(), CDAEError);
    CItemListView none;
    EXPECT_THROW(none.SetUp(), CDAEError);
}

TEST_F(ItemListTest, ADialogViewWithoutItemsHasNoContent) {
    // The dialog takes the resource rect's size, 200 high and 300 wide, placed at the origin. Its
    // empty item list leaves an empty content rect. Pattern 1000 becomes the back pattern once a
    // port is set, and it is disposed with the view.
    host_.resources[{FourCharCode("DLOG"), 1}] = DialogResource(Rect{40, 50, 240, 350}, 300);
    std::vector<uint8_t> empty(2);
    int16_t minusOne = -1;
    std::memcpy(empty.data(), &minusOne, 2);
    host_.resources[{FourCharCode("DITL"), 300}] = empty;
    host_.pixPats[1000] = true;
    {
        CDialogView view;
        view.SetUp();
        EXPECT_EQ(view.GetFrame(), (Rect{0, 0, 200, 300}));
        EXPECT_FALSE(view.IsEnabled());
        EXPECT_EQ(view.GetItemListID(), 300);
        EXPECT_EQ(view.GetContentRect(), (Rect{0, 0, 0, 0}));
        view.SetPort(kPort);
        EXPECT_NE(view.GetBackPattern(), nullptr);
        view.SetPort(nullptr);
    }
    EXPECT_EQ(host_.livePixPats, 0);
    CDialogView missing;
    missing.SetDialogID(2);
    // The host holds no dialog resource with ID 2.
    EXPECT_THROW(missing.SetUp(), CDAEError);
}

// Two pictures of an item list that fail to load: the one nested in a user item goes first when
// the dialog is deleted, and gives back its own picture, not the other view's.
TEST_F(ItemListTest, MissingPicturesOfAnItemListGoWithTheirViews) {
    host_.resources[{FourCharCode("DLOG"), 1}] = DialogResource(Rect{0, 0, 100, 100}, 310);
    // Neither picture 5 nor picture 6 is in the host, yet both views are made. The picture at (10,
    // 10, 20, 20) lies inside the user item and becomes its subview. The one at (50, 0, 60, 10)
    // stays a sibling.
    host_.resources[{FourCharCode("DITL"), 310}] = ItemList()
                                                       .Add(Rect{0, 0, 40, 40}, 0, "")
                                                       .AddWord(Rect{50, 0, 60, 10}, 64, 5)
                                                       .AddWord(Rect{10, 10, 20, 20}, 64, 6)
                                                       .Bytes();
    {
        CDialogView view;
        view.SetUp();
        CPlugInView* user = view.GetFirstSubView();
        ASSERT_NE(user, nullptr);
        auto* outer = dynamic_cast<CPictureView*>(user->GetNextSibling());
        ASSERT_NE(outer, nullptr);
        ASSERT_NE(dynamic_cast<CPictureView*>(user->GetFirstSubView()), nullptr);
        EXPECT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 2);
        view.SetPort(kPort);
        view.Update(nullptr);
        delete user;
        // Deleting the user item drops the cache to one picture. The outer view then reports -1 as
        // its normal picture ID.
        EXPECT_EQ(CCachedPictureManager::Get()->GetPictureCount(), 1);
        EXPECT_EQ(outer->GetPictureID(CPictureView::kNormalPicture), -1);
        view.Update(nullptr);
    }
    EXPECT_EQ(CCachedPictureManager::Get(), nullptr);
}

class ScrollTest : public ItemListTest {
protected:
    // Two 100-high items stacked 200 apart give content 300 high and 100 wide. Both scroll
    // controls sit beside the list in top_, and Connect finds them by the IDs 'hscr' and 'vscr'.
    void SetUp() override {
        ItemListTest::SetUp();
        // Content 300 high and 100 wide in a list 100 high and 100 wide.
        host_.resources[{FourCharCode("DITL"), 400}] =
            ItemList().Add(Rect{0, 0, 100, 100}, 0, "").Add(Rect{200, 0, 300, 100}, 0, "").Bytes();
        top_.SetSize(300, 300);
        hScroll_ = static_cast<CScrollControlView*>(
            top_.AddViewFromText("!ScrollControl[('hscr')(\"h\" 1 0)]", 250, 0, 10, 10, true));
        vScroll_ = static_cast<CScrollControlView*>(
            top_.AddViewFromText("!ScrollControl[('vscr')(\"v\" 1 0)]", 260, 0, 10, 10, true));
        list_ = static_cast<CItemListView*>(
            top_.AddViewFromText("!ItemList[('list')(400 'hscr' 'vscr')]", 0, 0, 100, 100, true));
    }
    CNoResourceView top_;
    CScrollControlView* hScroll_;
    CScrollControlView* vScroll_;
    CItemListView* list_;
};

TEST_F(ScrollTest, ConnectingBindsTheScrollControls) {
    ASSERT_NE(dynamic_cast<CItemListView*>(list_), nullptr);
    top_.Connect();
    // Index 1 is the horizontal control and index 2 the vertical one.
    EXPECT_EQ(list_->GetScrollControl(1), hScroll_);
    EXPECT_EQ(list_->GetScrollControl(2), vScroll_);
    EXPECT_EQ(hScroll_->GetScrollTarget(), list_);
    EXPECT_EQ(hScroll_->GetPageCount(), 1);  // the width fits
    // Page count is the content size over the list size: width 100/100 gives 1 and height 300/100
    // gives 3. An unscrolled list reads as INT32_MIN.
    EXPECT_EQ(hScroll_->GetValue(), INT32_MIN);
    EXPECT_EQ(vScroll_->GetPageCount(), 3);
    EXPECT_EQ(vScroll_->GetValue(), INT32_MIN);
    top_.Disconnect();
    EXPECT_EQ(hScroll_->GetScrollTarget(), nullptr);
    // Disconnect clears each control's target and resets its direction to 0.
    EXPECT_EQ(vScroll_->GetDirection(), 0);
}

TEST_F(ScrollTest, SettingTheValueScrollsTheContent) {
    top_.Connect();
    top_.SetPort(kPort);
    // The value maps linearly onto the scroll offset, whose range here is 200. INT32_MAX moves the
    // content up by 200, 0 moves it by 100, and INT32_MIN moves it by 0.
    vScroll_->SetValue(INT32_MAX);
    EXPECT_EQ(list_->GetContentRect(), (Rect{-200, 0, 100, 100}));
    vScroll_->SetValue(0);
    EXPECT_EQ(list_->GetContentRect(), (Rect{-100, 0, 200, 100}));
    // Binding again reads the offset back as the same value.
    vScroll_->SetScrollTarget(list_, 2);
    // Binding again recomputes the value from the current offset of 100, which reads back as 0.
    EXPECT_EQ(vScroll_->GetValue(), 0);
    vScroll_->SetValue(INT32_MIN);
    EXPECT_EQ(list_->GetContentRect(), (Rect{0, 0, 300, 100}));
    // Every region used while scrolling has been disposed.
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(ScrollTest, AScrollControlThatNoAncestorHoldsLeavesThatDirection) {
    CCustomView* other =
        top_.AddViewFromText("!ItemList[('lst2')(400 'nope' 'vscr')]", 0, 150, 100, 100, true);
    auto* list = dynamic_cast<CItemListView*>(other);
    ASSERT_NE(list, nullptr);
    top_.Connect();
    // 'nope' matches no scroll control, so the horizontal slot stays null while 'vscr' still
    // binds.
    EXPECT_EQ(list->GetScrollControl(1), nullptr);
    EXPECT_NE(list->GetScrollControl(2), nullptr);
}

}  // namespace
