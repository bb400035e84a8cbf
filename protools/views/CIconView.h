// A view that plots an icon ('ICON') of the plug-in's resources into its frame.
#pragma once

#include <cstdint>

#include "CCustomView.h"

class CIconView : public CCustomView {
public:
    ~CIconView() override;
    void DrawContents(const Rect& rect) override;

    // Loads the icon (-1: none); nothing when the id is unchanged.
    void SetIconID(int16_t id);
    int16_t GetIconID() const { return iconID_; }

private:
    int16_t iconID_ = -1;
    HostHandle icon_ = nullptr;
};
