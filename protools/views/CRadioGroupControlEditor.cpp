/*
 * Radio-style control editor whose buttons are its subviews in list order; Button maps a step
 * index to a button by walking that list. TrackClick turns a mouse point into a step, and Refresh
 * moves the hilite to the current step's button, both using hilitedButton_ to skip a button that
 * is already hilited. DrawContents outlines the frame only when ReadDescription has enabled it.
 */
#include "CRadioGroupControlEditor.h"

#include <cstring>

#include "ViewDescription.h"

// Walks index siblings from the first subview; a negative index, or one past the last button (say
// 5 with three buttons), gives null.
CPlugInView* CRadioGroupControlEditor::Button(int32_t index) const {
    if (index < 0) return nullptr;
    CPlugInView* button = GetFirstSubView();
    for (int32_t i = 0; button && i < index; ++i) button = button->GetNextSibling();
    return button;
}

// With untracked false only the click point is handled; otherwise the loop follows the mouse until
// release. Only the first button containing the point counts, and it sets the step only when its
// index is below the step count and it is not already hilited.
void CRadioGroupControlEditor::TrackClick(const EventRecord& event, bool untracked) {
    IViewHost& host = ViewHost();
    Point point = event.where;
    CViewWatch watch(this);
    for (;;) {
        if (ToolboxRect::Contains(GetVisibleFrame(), point)) {
            int32_t index = 0;
            for (CPlugInView* button = GetFirstSubView(); button;
                 button = button->GetNextSibling(), ++index) {
                if (!ToolboxRect::Contains(button->GetFrame(), point)) continue;
                if (index < GetNumSteps() && button != hilitedButton_) {
                    SetStep(index);
                    // The host may delete the view while the lock is yielded, so nothing of it is
                    // touched once the watch reports it gone.
                    host.YieldGroupLock();
                    if (watch.Gone()) return;
                }
                break;
            }
        }
        if (!untracked || !host.StillDown()) break;
        point = host.GetMouse();
    }
}

void CRadioGroupControlEditor::DrawContents(const Rect& rect) {
    CControlEditor::DrawContents(rect);
    if (!highlightEnabled_) return;
    if (GetHighlightState()) {
        int16_t colour = 0, value = 0;
        char text[256];
        GetHighlightInfo(colour, value, text);
        static const RGBColor kOutlines[4] = {
            {0xFFFF, 0, 0}, {0, 0, 0xAAAA}, {0, 0xDDDD, 0}, {0xFFFF, 0xCCCC, 0}};
        // Colour indices 0 to 3 pick their own outline; any other index falls back to entry 2.
        const RGBColor& outline = colour >= 0 && colour < 4 ? kOutlines[colour] : kOutlines[2];
        IViewHost& host = ViewHost();
        RGBColor saved = host.GetForeColor();
        host.SetForeColor(outline);
        host.FrameRect(GetFrame());
        host.SetForeColor(saved);
        highlightDrawn_ = true;
    } else if (highlightDrawn_) {
        highlightDrawn_ = false;
        Invalidate();
    }
}

void CRadioGroupControlEditor::ReadDescription(ViewParseState& state) {
    CControlEditor::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    static const char kEnable[] = "EnableHighlight";
    while (!list.AtEnd()) {
        const uint8_t* text = list.TakeString();
        // Strings are length-prefixed: the first byte must equal the keyword's 15 characters
        // before the bytes are compared. Other strings are ignored.
        if (text[0] == sizeof kEnable - 1 &&
            std::memcmp(text + 1, kEnable, sizeof kEnable - 1) == 0)
            highlightEnabled_ = true;
    }
}

void CRadioGroupControlEditor::Refresh() {
    CPlugInView* button = Button(GetStep());
    if (button == hilitedButton_) return;
    if (hilitedButton_) hilitedButton_->SetHilite(false);
    hilitedButton_ = button;
    if (button) button->SetHilite(true);
}

Point CRadioGroupControlEditor::GetValuePoint() {
    CPlugInView* button = Button(GetStep());
    if (!button) return CControlEditor::GetValuePoint();
    Rect frame = button->GetFrame();
    return Point{int16_t((frame.top + frame.bottom) / 2), int16_t((frame.left + frame.right) / 2)};
}
