// Geometry, colours, fonts and mouse-button codes of the view toolkit.
#pragma once

using CCoord = long;

struct CPoint {
    CCoord h = 0;  // x
    CCoord v = 0;  // y
    CPoint() = default;
    CPoint(CCoord x, CCoord y) : h(x), v(y) {}
};

// A rectangle in frame coordinates; right and bottom lie just outside it.
struct CRect {
    CCoord left = 0, top = 0, right = 0, bottom = 0;
    CRect() = default;
    CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    CCoord width() const { return right - left; }
    CCoord height() const { return bottom - top; }
    CRect& offset(CCoord x, CCoord y) {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
    }
    bool pointInside(const CPoint& p) const {
        return p.h >= left && p.h < right && p.v >= top && p.v < bottom;
    }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct CColor {
    unsigned char red = 0, green = 0, blue = 0, alpha = 255;
};

constexpr CColor kBlackCColor = {0, 0, 0, 255};
constexpr CColor kWhiteCColor = {255, 255, 255, 255};
constexpr CColor kGreyCColor = {127, 127, 127, 255};
constexpr CColor kRedCColor = {255, 0, 0, 255};

// The toolkit's standard fonts by id.
enum CFont {
    kSystemFont = 0,
    kNormalFontVeryBig,
    kNormalFontBig,
    kNormalFont,
    kNormalFontSmall,
    kNormalFontSmaller,
    kNormalFontVerySmall,
    kSymbolFont,
    kNumStandardFonts
};

enum CTxtFace { kNormalFace = 0, kBoldFace = 1, kItalicFace = 2, kUnderlineFace = 4 };

enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

// Mouse buttons and modifier keys of a click.
enum CButtonState {
    kLButton = 1 << 0,
    kMButton = 1 << 1,
    kRButton = 1 << 2,
    kShift = 1 << 3,
    kControl = 1 << 4,
    kAlt = 1 << 5,
    kApple = 1 << 6
};

// Knob mouse modes (process-wide, see AEffGUIEditor::setKnobMode).
enum { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

// Display styles of CParamDisplay and its descendants.
enum { k3DIn = 1 << 0, k3DOut = 1 << 1, kNoFrame = 1 << 2, kNoTextStyle = 1 << 3 };
