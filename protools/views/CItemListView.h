// Views built from the plug-in's resources: CItemListView turns every item of a dialog item list
// ('DITL') into a subview, trying control and text items first as view descriptions, and can be
// scrolled by two scroll control views; CDialogView takes its size and item list from a dialog
// resource ('DLOG') and draws a background pattern.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CCustomView.h"

class CScrollControlView;

class CItemListView : public CCustomView {
public:
    CItemListView();
    ~CItemListView() override;

    void DrawTree(const Rect& rect) override;
    void SetUpTree() override;
    void Connect() override;
    void Disconnect() override;
    // After the first list: one list of the item-list id, optionally followed by the horizontal
    // and the vertical scroll control IDs (both or neither).
    void ReadDescription(ViewParseState& state) override;

    // Scrolls the contents by (dh, dv) and draws what was uncovered.
    virtual void ScrollBy(int16_t dh, int16_t dv);
    // The union of the subviews' frames; (0, 0, 0, 0) without subviews.
    virtual Rect GetContentRect();

    void SetItemListID(int16_t id) { itemListID_ = id; }
    int16_t GetItemListID() const { return itemListID_; }
    // Adds a view per item of the item list (size bytes: a 16-bit count minus one, then the items),
    // then moves the direct subviews by this view's top-left corner. A list that ends inside an
    // item, or an item of an unknown type, raises -7400.
    void AddItemViews(const uint8_t* list, size_t size);
    CScrollControlView* GetScrollControl(int direction) const {
        return direction == 1 ? hScroll_ : vScroll_;
    }
    // Called by a scroll control view that goes away while bound to this view.
    void ForgetScrollControl(CScrollControlView* control);

protected:
    // The item-list set-up without the dialog's own.
    void SetUpItemList();

private:
    CPlugInView* MakeItemView(const uint8_t* record);

    int16_t itemListID_ = -1;
    uint32_t hScrollID_;
    uint32_t vScrollID_;
    CScrollControlView* hScroll_ = nullptr;
    CScrollControlView* vScroll_ = nullptr;
};

class CDialogView : public CItemListView {
public:
    ~CDialogView() override;

    void SetPort(HostPort port) override;
    HostPixPat GetBackPattern() override;
    void SetUpTree() override;

    virtual int16_t GetDialogID();
    virtual void SetDialogID(int16_t id);
    virtual int16_t GetPatternID();
    virtual void SetPatternID(int16_t id);

private:
    int16_t dialogID_ = 1;
    int16_t patternID_ = 1000;
    HostPixPat pattern_ = nullptr;
};
