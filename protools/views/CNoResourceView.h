// The top view of a process whose views are made from description texts rather than from a dialog
// resource.
#pragma once

#include <cstdint>

#include "CCustomView.h"

class CNoResourceView : public CCustomView {
public:
    // Makes the view that the text describes (a backquote stands for a double quote) in the
    // rectangle (left, top, width, height), enabled or not, adds it into the deepest subview that
    // encloses it and sets it up. A text that is no valid description is shown as static text.
    // Null only when no view can be allocated; errors of the view kind's factory (-7053) are
    // raised.
    CCustomView* AddViewFromText(const char* text, int16_t left, int16_t top, int16_t width,
                                 int16_t height, bool enabled);
    // The same with width and height each one pixel less.
    CCustomView* AddViewFromTextInset(const char* text, int16_t left, int16_t top, int16_t width,
                                      int16_t height, bool enabled);
};
