// Records of the host toolbox that the library exchanges with the host: rectangles, points and RGB
// colours in 16-bit fields, and the rectangle arithmetic the views need.
//
// The records keep the host's field order and widths in both bitnesses: Rect is top, left,
// bottom, right (signed 16-bit), Point is v, h (signed 16-bit), RGBColor is red, green, blue
// (unsigned 16-bit).
#pragma once

#include <cstddef>
#include <cstdint>

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct Point {
    int16_t v;
    int16_t h;
};

struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

static_assert(sizeof(Rect) == 8, "Rect is four 16-bit fields");
static_assert(sizeof(Point) == 4, "Point is two 16-bit fields");
static_assert(sizeof(RGBColor) == 6, "RGBColor is three 16-bit fields");

inline bool operator==(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}
inline bool operator==(const Point& a, const Point& b) {
    return a.v == b.v && a.h == b.h;
}
inline bool operator!=(const Point& a, const Point& b) {
    return !(a == b);
}
inline bool operator==(const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
inline bool operator!=(const RGBColor& a, const RGBColor& b) {
    return !(a == b);
}

// Rectangle arithmetic with the host toolbox's meanings: a rectangle is empty when its bottom is
// not below its top or its right not beyond its left; a point is inside when it lies on or after
// the top-left edges and before the bottom-right edges.
namespace ToolboxRect {

inline Rect Make(int left, int top, int right, int bottom) {
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

inline bool IsEmpty(const Rect& r) {
    return r.bottom <= r.top || r.right <= r.left;
}

inline bool Contains(const Rect& r, Point p) {
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

// True when every edge of inner lies within outer, edges included.
inline bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
           inner.right <= outer.right;
}

// The common part of a and b; false and an all-zero result when they do not meet.
inline bool Intersect(const Rect& a, const Rect& b, Rect& result) {
    Rect r{a.top > b.top ? a.top : b.top, a.left > b.left ? a.left : b.left,
           a.bottom < b.bottom ? a.bottom : b.bottom, a.right < b.right ? a.right : b.right};
    if (IsEmpty(r)) {
        result = Rect{0, 0, 0, 0};
        return false;
    }
    result = r;
    return true;
}

inline Rect Union(const Rect& a, const Rect& b) {
    return Rect{a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
                a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right};
}

inline Rect Offset(const Rect& r, int dh, int dv) {
    return Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom + dv),
                int16_t(r.right + dh)};
}

inline Rect Inset(const Rect& r, int dh, int dv) {
    return Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom - dv),
                int16_t(r.right - dh)};
}

}  // namespace ToolboxRect

// A host event as the views receive it: kind, message (for keys: the character in the low byte),
// time in ticks, mouse position in local coordinates and modifier flags. The host's record is
// packed on 2-byte boundaries (16 bytes) in both bitnesses.
#pragma pack(push, 2)
struct EventRecord {
    uint16_t what;
    uint32_t message;
    uint32_t when;
    Point where;
    uint16_t modifiers;
};
#pragma pack(pop)

static_assert(offsetof(EventRecord, message) == 2, "event record layout");
static_assert(offsetof(EventRecord, when) == 6, "event record layout");
static_assert(offsetof(EventRecord, where) == 10, "event record layout");
static_assert(offsetof(EventRecord, modifiers) == 14, "event record layout");
static_assert(sizeof(EventRecord) == 16, "event record layout");
