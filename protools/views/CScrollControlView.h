// A control view whose value is the scroll position of an item-list view along one direction
// (1 horizontal, 2 vertical). Offset 0, and content that fits, are the value 0x80000000; the
// largest offset (content size - view size) is 0x7FFFFFFF.
#pragma once

#include <cstdint>

#include "CControlView.h"

class CItemListView;

class CScrollControlView : public CControlView {
public:
    ~CScrollControlView() override;
    // Scrolls the target to the offset of the value, then stores the value.
    void SetValue(int32_t value) override;

    // Binds the target (null unbinds) and takes the value from its current offset; a negative
    // offset raises -7400.
    void SetScrollTarget(CItemListView* target, int32_t direction);
    CItemListView* GetScrollTarget() const { return target_; }
    int32_t GetDirection() const { return direction_; }
    int32_t GetPageCount() const { return pageCount_; }

private:
    // View size, content size and offset along the direction.
    void Measure(int32_t& view, int32_t& content, int32_t& offset) const;

    CItemListView* target_ = nullptr;
    int32_t direction_ = 0;
    int32_t pageCount_ = 0;
};
