// A view that is set up from a view description and can draw itself as a bevelled plate in one of
// the plate colour sets, with optional ridges. The two plate pixel patterns ('ppat' 1001 normal,
// 1002 inverse) are shared by all custom views of the process and released with the last one.
#pragma once

#include <cstdint>

#include "CPlugInView.h"

class ViewParseState;

// Ridge flags of a plate.
constexpr uint16_t kHorizontalRidges = 0x0001;
constexpr uint16_t kVerticalRidges = 0x0002;

class CCustomView : public CPlugInView {
public:
    CCustomView();
    ~CCustomView() override;

    void SetPort(HostPort port) override;
    RGBColor GetBackColor() override;
    HostPixPat GetBackPattern() override;
    void EraseBackground(const Rect& rect) override;

    // Reads the first argument list: the view ID, then "plate", "inversePlate" and a colour number
    // in any number; anything else raises -7400.
    virtual void ReadDescription(ViewParseState& state);
    // Stores the plate style and redraws the frame when attached to a port.
    virtual void SetPlateStyle(bool plate, int16_t colourNumber, uint16_t ridgeFlags);
    // The colour set number the plate is drawn in: 1 while hilited, the highlight's set while the
    // control is highlighted, else the view's colour number.
    virtual int16_t GetPlateColour();
    virtual void DrawPlate(const Rect& rect);

    // frame = (0, 0, height, width).
    void SetSize(int16_t width, int16_t height);
    bool HasPlate() const { return plate_; }
    bool IsInversePlate() const { return inversePlate_; }
    int16_t GetPlateColourNumber() const { return plateColour_; }
    uint16_t GetRidgeFlags() const { return ridgeFlags_; }

private:
    void UsePlatePatterns();
    void DrawRidges(const Rect& frame, int pass);

    int16_t plateColour_ = 0;
    bool plate_ = false;
    bool inversePlate_ = false;
    uint16_t ridgeFlags_ = 0;
    bool countedForPatterns_ = false;
};

// The number of custom views that hold the shared plate patterns.
int CountPlatePatternUsers();
