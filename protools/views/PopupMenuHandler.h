// The host's menu-definition protocol for the pop-up menus that the pop-up editors draw
// themselves. The host calls the menu's handler function with a message; the handler finds the
// editor through the menu's reference and answers the message from its IPopupMenuDefinition. The
// dispatch is portable; the host binding registers one handler function, for both kinds, that
// calls it.
#pragma once

#include <cstdint>

#include "ToolboxTypes.h"
#include "ViewHost.h"

namespace PopupMenuMessage {
constexpr int16_t kDraw = 0;         // rect: the update rectangle
constexpr int16_t kChoose = 1;       // point: the mouse; item out: the item under it (0: none)
constexpr int16_t kSize = 2;         // the menu's width and height
constexpr int16_t kPlace = 3;        // point: the click; rect's top-left out: the visible corner
constexpr int16_t kKind = 7;         // item out: the text pop-up's mark
constexpr int16_t kFindItem = 10;    // point: the mouse; item out: the item under it (0: none)
constexpr int16_t kHiliteItem = 11;  // item in: the previous item; point.v: the item to hilite
}  // namespace PopupMenuMessage

// Message 7's answer for a text pop-up.
constexpr int16_t kTextPopupMenuMark = 0x7473;

struct SPopupMenuAnswer {
    bool answered = false;  // false: a message the kind does not answer
    int16_t width = 0;      // message 2
    int16_t height = 0;
};

// Dispatches one message to the definition. rect and item may be null for messages that do not
// use them. Never throws: a failure inside the definition ends the message unanswered.
SPopupMenuAnswer DispatchPopupMenuMessage(IPopupMenuDefinition& definition, int16_t message,
                                          Rect* rect, Point point, int16_t* item) noexcept;
