#include "FullParamDisplay.h"

#include <cstdio>

#include "AudioEffect.h"

CFullParamDisplay::CFullParamDisplay(const CRect& size, CBitmap* background, long style,
                                     AudioEffect* effect, long index)
    : CParamDisplay(size, background, style), effect_(effect) {
    setTag(index);
}

void CFullParamDisplay::draw(CDrawContext* context) {
    char text[300];
    if (effect_) {
        // Zeroed buffers, terminated again after the calls: the texts are bounded whatever the
        // effect writes within the protocol's limits.
        char display[128] = {};
        char label[128] = {};
        effect_->getParameterDisplay(tag_, display);
        effect_->getParameterLabel(tag_, label);
        display[sizeof display - 1] = 0;
        label[sizeof label - 1] = 0;
        std::snprintf(text, sizeof text, "%s %s", display, label);
    } else {
        std::snprintf(text, sizeof text, "%2.2f", value_);
    }
    drawText(context, text);
}
