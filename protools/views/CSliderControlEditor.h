// A slider: a plate thumb that moves along a groove, vertical when the frame is taller than wide.
// The minimum value sits at the bottom (vertical) or left (horizontal) unless reversed.
#pragma once

#include <cstdint>

#include "CControlEditor.h"

class CSliderControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool untracked) override;
    void SetUpTree() override;
    void EraseBackground(const Rect& rect) override;
    void DrawContents(const Rect& rect) override;
    // After the control ID list: one list, empty or holding only "reverse".
    void ReadDescription(ViewParseState& state) override;
    void Refresh() override;
    void InvalidateValue() override;
    // The centre of the thumb rectangle.
    Point GetValuePoint() override;

    virtual Rect GetThumbRect();
    // The travel is multiplied by this while the command key is held.
    virtual int32_t GetFineFactor();
    virtual void SliderReserved();

    bool IsVertical() const;
    bool IsReversed() const { return reversed_; }
    CCustomView* GetThumb() const { return thumb_; }

private:
    // Thumb length and travel along the slider.
    int32_t ThumbLength() const;
    int32_t Travel() const;

    CCustomView* thumb_ = nullptr;
    bool reversed_ = false;
};
