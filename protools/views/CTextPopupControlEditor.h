// A pop-up editor: shows the text of the current step in a plate; a click pops up a menu of every
// step's text, drawn by the editor itself, with the current step under the mouse.
#pragma once

#include <cstdint>

#include "CControlEditor.h"
#include "PopupMenuPlacement.h"

// The id of the menus the editors pop up.
constexpr int16_t kPopupMenuID = 1000;

class CTextPopupControlEditor : public CControlEditor, public IPopupMenuDefinition {
public:
    ~CTextPopupControlEditor() override;

    void SetUp() override;
    void TrackClick(const EventRecord& event, bool untracked) override;
    void DrawContents(const Rect& rect) override;
    void Refresh() override;
    void InvalidateValue() override;

    // The frame inset by 1, its bottom raised by one more pixel.
    virtual Rect GetPopupRect();
    virtual RGBColor GetPopupColour();
    // Draws item (1-based: step item - 1) in the rectangle, in the box or in the menu. Items are
    // counted in 32 bits, as the steps are.
    virtual void DrawItem(int32_t item, const Rect& rect, bool inBox);
    void GetMenuSize(int16_t& height, int16_t& width) override;
    // Where the menu wants to be for a click: the current item under the point.
    virtual void GetMenuRect(Point click, Rect& menu);
    virtual void DrawItemHilited(int16_t item, const Rect& rect);
    virtual void GetItemSize(int32_t item, int16_t& width, int16_t& height);
    // Scrolls the menu when the point lies in an arrow strip; true when it scrolled.
    virtual bool AutoScroll(Point mouse);
    virtual void ScrollMenu(int16_t dh, int16_t dv, bool slow);

    // The menu definition's messages.
    PopupMenuKind GetPopupMenuKind() const override { return PopupMenuKind::Text; }
    void DrawMenu(const Rect& update) override;
    int16_t ChooseItem(Point mouse) override;
    Point PlaceMenu(Point click) override;
    int16_t FindItem(Point mouse) override;
    void HiliteItem(int16_t previous, int16_t item) override;

    Rect GetItemsRect() const { return itemsRect_; }
    Rect GetVisibleRect() const { return visibleRect_; }
    int16_t GetArrowFlags() const { return arrows_; }
    int16_t GetItemHeight() const { return itemHeight_; }
    int16_t GetShownStep() const { return shownStep_; }

private:
    // The item text, fitted to the width by asking for one character less each time.
    void FittedItemText(int32_t item, int width, uint8_t text[256]);
    // Where the item lies in the menu; limited to the 16-bit coordinates, so an item beyond them
    // gets an empty rectangle at the limit.
    Rect ItemRect(int32_t item) const;
    int16_t ItemAt(Point mouse);

    int16_t shownStep_ = -1;
    int16_t textFont_ = 3;
    int16_t textSize_ = 9;
    int16_t textFace_ = 0;
    int16_t justification_ = 0;
    int32_t margins_[4] = {0, 0, 0, 0};
    int32_t hiliteMargins_[4] = {0, 0, 0, 0};
    int16_t itemHeight_ = 0;
    Rect itemsRect_{0, 0, 0, 0};
    Rect visibleRect_{0, 0, 0, 0};
    Rect screenRect_{0, 0, 0, 0};
    int16_t arrows_ = 0;
    int16_t hilitedItem_ = 0;
    HostRegion clipRegion_ = nullptr;
    HostMenu menu_ = nullptr;
};
