// A value display that shows the effect's own text and unit for its parameter.
#pragma once

#include "CParamDisplay.h"

class AudioEffect;

class CFullParamDisplay : public CParamDisplay {
public:
    CFullParamDisplay(const CRect& size, CBitmap* background, long style, AudioEffect* effect,
                      long index);

    // "<display> <label>" of the parameter (the tag), or the value as "%2.2f" without an effect.
    void draw(CDrawContext* context) override;

private:
    AudioEffect* effect_;
};
