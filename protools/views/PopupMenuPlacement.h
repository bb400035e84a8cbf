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
