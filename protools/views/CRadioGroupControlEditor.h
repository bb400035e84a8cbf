// A group of buttons (its subviews, in list order), button i standing for step i; the button of
// the current step is hilited. Optionally the frame is outlined in the highlight colour while the
// control is highlighted.
#pragma once

#include <cstdint>

#include "CControlEditor.h"

class CRadioGroupControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool untracked) override;
    void DrawContents(const Rect& rect) override;
    // After the control ID list: one list of strings; "EnableHighlight" enables the outline.
    void ReadDescription(ViewParseState& state) override;
    void Refresh() override;
    // The centre of the button of the current step, else of the frame.
    Point GetValuePoint() override;

    CPlugInView* GetHilitedButton() const { return hilitedButton_; }
    bool IsHighlightEnabled() const { return highlightEnabled_; }

private:
    CPlugInView* Button(int32_t index) const;

    CPlugInView* hilitedButton_ = nullptr;
    bool highlightEnabled_ = false;
    bool highlightDrawn_ = false;
};
