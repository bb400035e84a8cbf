/*
 * Draws the scroll arrows of a pop-up menu in the order up, down, left, right. For each arrow flag
 * that is set, it erases that arrow's strip of the visible rectangle. It then paints a filled
 * triangle in the strip, pointing in the arrow's direction.
 */
#include "PopupMenuArrows.h"

#include "PopupMenuPlacement.h"
#include "ViewHost.h"

namespace {

// The triangle stands 3 pixels in from each long side of the 12-pixel strip.
constexpr int kInset = (kMenuArrowStrip - 6) / 2;
// Half of each triangle's base, making the base 12 pixels long along the strip.
constexpr int kHalfBase = 6;

Point P(int h, int v) {
    // Takes h before v, the reverse of Point's field order, so the corner lists below read as x
    // then y.
    return Point{int16_t(v), int16_t(h)};
}

}  // namespace

void DrawPopupMenuArrows(const Rect& visible, int16_t arrows) {
    IViewHost& host = ViewHost();
    for (int16_t arrow : {kMenuArrowUp, kMenuArrowDown, kMenuArrowLeft, kMenuArrowRight}) {
        if (!(arrows & arrow)) continue;
        const Rect strip = PopupMenuArrowStrip(visible, arrows, arrow);
        host.EraseRect(strip);
        const int h = (strip.left + strip.right) / 2;
        const int v = (strip.top + strip.bottom) / 2;
        // near and far are the tip's and the base's offsets from the strip's top or left edge.
        // Example: an up arrow in a strip with top 100, centred at h 50, has its tip at h 50, v
        // 103. Its base runs from h 44 to h 56 at v 109.
        const int near = kInset, far = kMenuArrowStrip - kInset;
        Point triangle[3];
        switch (arrow) {
            case kMenuArrowUp:
                triangle[0] = P(h, strip.top + near);
                triangle[1] = P(h + kHalfBase, strip.top + far);
                triangle[2] = P(h - kHalfBase, strip.top + far);
                break;
            case kMenuArrowDown:
                triangle[0] = P(h - kHalfBase, strip.top + near);
                triangle[1] = P(h + kHalfBase, strip.top + near);
                triangle[2] = P(h, strip.top + far);
                break;
            case kMenuArrowLeft:
                triangle[0] = P(strip.left + near, v);
                triangle[1] = P(strip.left + far, v - kHalfBase);
                triangle[2] = P(strip.left + far, v + kHalfBase);
                break;
            // Only the right arrow reaches the default case, since the loop passes just the four
            // flags.
            default:
                triangle[0] = P(strip.left + near, v - kHalfBase);
                triangle[1] = P(strip.left + far, v);
                triangle[2] = P(strip.left + near, v + kHalfBase);
                break;
        }
        host.PaintPolygon(triangle, 3);
    }
}
