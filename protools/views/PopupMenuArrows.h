// The arrows of a pop-up menu that does not fit on the screen.
#pragma once

#include <cstdint>

#include "ToolboxTypes.h"

// Erases the strip of every arrow flag around the visible part of the menu (without its strips)
// and draws the arrow in it: a filled triangle 6 pixels high and 12 wide pointing outwards, centred
// in the strip, in the port's fore colour.
void DrawPopupMenuArrows(const Rect& visible, int16_t arrows);
