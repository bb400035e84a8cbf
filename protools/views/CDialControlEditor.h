// A dial: an indicator line from near the centre of an oval to its edge, turned by the value.
// Not cyclical, it covers 0.8 of the half circle on each side of straight up; cyclical, it reaches
// straight down at both ends.
#pragma once

#include <cstdint>

#include "CControlEditor.h"

class CDialControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool untracked) override;
    void Offset(int16_t dh, int16_t dv) override;
    RGBColor GetForeColor() override;
    void DrawContents(const Rect& rect) override;
    // After the control ID list: one list of "reverse" and "cyclical" in any order.
    void ReadDescription(ViewParseState& state) override;
    void Refresh() override;
    void InvalidateValue() override;
    // The indicator's outer end.
    Point GetValuePoint() override;

    virtual void EraseIndicator(Point inner, Point outer);
    virtual void DrawIndicator(Point inner, Point outer);

    // The indicator's ends for a value.
    void GetIndicator(int32_t value, Point& inner, Point& outer);
    bool IsCyclical() const { return cyclical_; }
    bool IsReversed() const { return reversed_; }

private:
    void DrawLine(Point inner, Point outer, const RGBColor& colour);

    bool cyclical_ = false;
    bool reversed_ = false;
    bool angularTracking_ = true;
    Point inner_{0, 0};
    Point outer_{0, 0};
    int32_t speedFactor_ = 4;
    int32_t fineSpeedFactor_ = 1;
};
