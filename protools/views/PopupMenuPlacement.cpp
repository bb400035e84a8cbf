/*
 * Computes where a pop-up menu lands on a screen rectangle, which of its sides stay hidden, and
 * how pointing at those sides scrolls it. PlacePopupMenu shifts the menu, derives the visible
 * part, and asks PopupMenuArrows which sides are hidden. It then narrows the visible part by a
 * 12-pixel strip for each flag. PopupMenuArrowStrip and PopupMenuScrollStep take that narrowed
 * visible part with the same flags and add the strips back to find the arrow areas. Flags are
 * separate bits, so one menu can carry any combination of arrows.
 */
#include "PopupMenuPlacement.h"

namespace {

int Height(const Rect& r) {
    return r.bottom - r.top;
}
int Width(const Rect& r) {
    return r.right - r.left;
}

// Moves the rectangle into the screen along each axis on which the screen is large enough (on
// both axes when always is set).
void FitInto(Rect& r, const Rect& screen, bool always) {
    // When always is set and the rectangle is taller than the screen, both corrections run in
    // turn. The bottom alignment comes last, so the bottom edge ends on the screen's bottom and
    // the top hangs above the screen.
    if (always || Height(screen) >= Height(r)) {
        if (screen.top - r.top > 0) r = ToolboxRect::Offset(r, 0, screen.top - r.top);
        if (r.bottom - screen.bottom > 0)
            r = ToolboxRect::Offset(r, 0, -(r.bottom - screen.bottom));
    }
    if (always || Width(screen) >= Width(r)) {
        if (screen.left - r.left > 0) r = ToolboxRect::Offset(r, screen.left - r.left, 0);
        if (r.right - screen.right > 0) r = ToolboxRect::Offset(r, -(r.right - screen.right), 0);
    }
}

}  // namespace

int16_t PlacePopupMenu(Rect& menu, const Rect& screen, Point click, Rect& visible) {
    FitInto(menu, screen, false);
    // If the first fit leaves the menu off the screen (possible on an axis where the menu is
    // larger and was not moved), the visible part starts as the menu forced onto the screen on
    // both axes.
    if (!ToolboxRect::Intersect(menu, screen, visible)) {
        visible = menu;
        FitInto(visible, screen, true);
    }
    const int below = screen.bottom - visible.top;
    // When little room is left below the visible top, the menu and the visible top move up by the
    // smaller of a quarter screen height and the menu height. Example: screen 0..800, menu 200
    // tall, visible top 750 gives below = 50. Since 200 < 800 and 50 < 200, up = 200 and the
    // visible top becomes 550.
    if (Height(visible) <= Height(menu) && 4 * below < screen.bottom && below < Height(menu)) {
        const int up = Height(screen) / 4 < Height(menu) ? Height(screen) / 4 : Height(menu);
        menu = ToolboxRect::Offset(menu, 0, -up);
        visible.top = int16_t(visible.top - up);
        if (visible.bottom > screen.bottom) visible.bottom = screen.bottom;
    }
    // A visible part no wider than the menu is widened to the menu's width: leftwards unless it
    // already touches the screen's left edge, otherwise rightwards. The intersection that follows
    // clips it back to the screen.
    if (Width(visible) <= Width(menu)) {
        if (visible.left > screen.left)
            visible.left = int16_t(visible.right - Width(menu));
        else if (visible.right < screen.right)
            visible.right = int16_t(visible.left + Width(menu));
    }
    ToolboxRect::Intersect(visible, screen, visible);

    // A click below the visible part moves the menu up by the gap plus 12. Example: click.v 500
    // with visible.bottom 480 gives d = 32. The visible part follows only if its top would stay
    // below the screen top.
    if (click.v > visible.bottom) {
        const int d = click.v - visible.bottom + 12;
        menu = ToolboxRect::Offset(menu, 0, -d);
        if (visible.top - d > screen.top) visible = ToolboxRect::Offset(visible, 0, -d);
    }

    // The flags compare the final menu with the visible part before any strips are cut. Each flag
    // then takes its strip out of the visible part, so the caller gets only the area left for
    // items.
    const int16_t arrows = PopupMenuArrows(menu, visible);
    if (arrows & kMenuArrowUp) visible.top = int16_t(visible.top + kMenuArrowStrip);
    if (arrows & kMenuArrowDown) visible.bottom = int16_t(visible.bottom - kMenuArrowStrip);
    if (arrows & kMenuArrowLeft) visible.left = int16_t(visible.left + kMenuArrowStrip);
    if (arrows & kMenuArrowRight) visible.right = int16_t(visible.right - kMenuArrowStrip);
    return arrows;
}

Rect PopupMenuArrowStrip(const Rect& visible, int16_t arrows, int16_t arrow) {
    // The up and down strips are widened over any side strips so that the corners are covered.
    // Example: visible left 100 and right 300 with a left arrow gives an up strip spanning
    // 88..300.
    const int left = visible.left - ((arrows & kMenuArrowLeft) ? kMenuArrowStrip : 0);
    const int right = visible.right + ((arrows & kMenuArrowRight) ? kMenuArrowStrip : 0);
    switch (arrow) {
        case kMenuArrowUp:
            return ToolboxRect::Make(left, visible.top - kMenuArrowStrip, right, visible.top);
        case kMenuArrowDown:
            return ToolboxRect::Make(left, visible.bottom, right, visible.bottom + kMenuArrowStrip);
        case kMenuArrowLeft:
            return ToolboxRect::Make(visible.left - kMenuArrowStrip, visible.top, visible.left,
                                     visible.bottom);
        // Any flag value other than up, down or left, including combined flags, yields the right
        // strip.
        default:
            return ToolboxRect::Make(visible.right, visible.top, visible.right + kMenuArrowStrip,
                                     visible.bottom);
    }
}

int16_t PopupMenuArrows(const Rect& items, const Rect& visible) {
    int16_t arrows = 0;
    if (items.top < visible.top) arrows |= kMenuArrowUp;
    if (items.bottom > visible.bottom) arrows |= kMenuArrowDown;
    if (items.left < visible.left) arrows |= kMenuArrowLeft;
    if (items.right > visible.right) arrows |= kMenuArrowRight;
    return arrows;
}

bool PopupMenuScrollStep(Point point, const Rect& items, const Rect& visible, int16_t arrows,
                         int16_t& dh, int16_t& dv, bool& slow) {
    constexpr int kMaxStep = 16;
    // The area is the visible part with its strips added back; a point outside it gets no step and
    // the outputs stay zero.
    Rect area = visible;
    if (arrows & kMenuArrowUp) area.top = int16_t(area.top - kMenuArrowStrip);
    if (arrows & kMenuArrowDown) area.bottom = int16_t(area.bottom + kMenuArrowStrip);
    if (arrows & kMenuArrowLeft) area.left = int16_t(area.left - kMenuArrowStrip);
    if (arrows & kMenuArrowRight) area.right = int16_t(area.right + kMenuArrowStrip);
    dh = dv = 0;
    slow = false;
    if (!ToolboxRect::Contains(area, point)) return false;
    // The step is the hidden distance capped at 16. Example: 40 hidden pixels give 16 and 5 give
    // 5.
    auto step = [](int hidden) { return int16_t(hidden < kMaxStep ? hidden : kMaxStep); };
    int distance = 0;
    // Only the first matching strip counts, in the order up, down, left, right, so in a corner the
    // vertical arrow wins. A positive dv moves the items down, showing more of their top.
    if ((arrows & kMenuArrowUp) && point.v < visible.top) {
        dv = step(visible.top - items.top);
        distance = visible.top - point.v;
    } else if ((arrows & kMenuArrowDown) && point.v >= visible.bottom) {
        dv = int16_t(-step(items.bottom - visible.bottom));
        // The visible bottom is exclusive, so a point on visible.bottom itself is at distance 1,
        // matching the up case where the row just above visible.top is 1.
        distance = point.v - visible.bottom + 1;
    } else if ((arrows & kMenuArrowLeft) && point.h < visible.left) {
        dh = step(visible.left - items.left);
        distance = visible.left - point.h;
    } else if ((arrows & kMenuArrowRight) && point.h >= visible.right) {
        dh = int16_t(-step(items.right - visible.right));
        distance = point.h - visible.right + 1;
    }
    // A point inside the visible part, or a strip with nothing hidden beyond it, matches no scroll
    // and gets no step.
    if (dh == 0 && dv == 0) return false;
    // Because the area confines the point to a strip, distance runs from 1 at the visible edge to
    // 12 at the strip's outer row, so only that outer row scrolls at full speed.
    slow = distance < kMenuArrowStrip;
    return true;
}
