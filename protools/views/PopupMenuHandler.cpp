/*
 * Translates one host menu-definition message into a call on the pop-up's IPopupMenuDefinition and
 * reports in the answer whether the message was handled. Draw, choose, find, size and place are
 * handled for both kinds, while kind and hilite are handled only for text pop-ups. Any exception
 * thrown by the definition produces an unanswered, all-zero answer.
 */
#include "PopupMenuHandler.h"

SPopupMenuAnswer DispatchPopupMenuMessage(IPopupMenuDefinition& definition, int16_t message,
                                          Rect* rect, Point point, int16_t* item) noexcept {
    using namespace PopupMenuMessage;
    const bool text = definition.GetPopupMenuKind() == PopupMenuKind::Text;
    SPopupMenuAnswer answer;
    try {
        switch (message) {
            case kDraw:
                // Without an update rectangle the message is left unanswered and nothing is drawn.
                if (rect == nullptr) return answer;
                definition.DrawMenu(*rect);
                break;
            case kChoose:
            case kFindItem: {
                const int16_t found =
                    message == kChoose ? definition.ChooseItem(point) : definition.FindItem(point);
                if (item != nullptr) *item = found;
                break;
            }
            case kSize:
                definition.GetMenuSize(answer.height, answer.width);
                break;
            case kPlace: {
                const Point corner = definition.PlaceMenu(point);
                if (rect != nullptr) {
                    rect->top = corner.v;
                    rect->left = corner.h;
                }
                break;
            }
            case kKind:
                if (!text) return answer;
                if (item != nullptr) *item = kTextPopupMenuMark;
                break;
            case kHiliteItem:
                if (!text) return answer;
                // The previous item arrives through item, or is 0 when item is null; item is then
                // overwritten with point.v, the item just hilited.
                definition.HiliteItem(item != nullptr ? *item : 0, point.v);
                if (item != nullptr) *item = point.v;
                break;
            default:
                return answer;
        }
    } catch (...) {
        // A fresh answer is returned here, so a width or height written before the failure is not
        // passed back.
        return SPopupMenuAnswer{};
    }
    answer.answered = true;
    return answer;
}
