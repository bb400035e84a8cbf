// Where a pop-up menu goes on the screen: the part that is seen, and arrows for the parts that
// are not.
#pragma once

#include <cstdint>

#include "ToolboxTypes.h"

// Arrow flags of a menu that does not fit: a hidden part below, above, right or left.
constexpr int16_t kMenuArrowDown = 1;
constexpr int16_t kMenuArrowUp = 2;
constexpr int16_t kMenuArrowRight = 4;
constexpr int16_t kMenuArrowLeft = 8;
// The strip of the visible part that an arrow takes.
constexpr int16_t kMenuArrowStrip = 12;

// Moves the wanted menu rectangle onto the screen (already inset from its edges) for a click at
// the point; sets the visible part (without the arrow strips) and answers the arrow flags.
int16_t PlacePopupMenu(Rect& menu, const Rect& screen, Point click, Rect& visible);

// The strip that the arrow of one flag takes beside the visible part (without its strips) of a menu
// with the arrow flags: the strips above and below span the side strips too.
Rect PopupMenuArrowStrip(const Rect& visible, int16_t arrows, int16_t arrow);

// The arrow flags of menu items placed at items with the visible part visible.
int16_t PopupMenuArrows(const Rect& items, const Rect& visible);

// One step of scrolling a menu whose point lies in an arrow strip around the visible part: the
// items move towards their hidden part by the hidden distance, at most 16 pixels; slow when the
// point is within 12 pixels of the visible part. False when the point is in no arrow strip, or
// outside the menu's area.
bool PopupMenuScrollStep(Point point, const Rect& items, const Rect& visible, int16_t arrows,
                         int16_t& dh, int16_t& dv, bool& slow);
