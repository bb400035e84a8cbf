/*
 * Shares two plate patterns among all custom views through a user count: each view loads any
 * missing pattern when it is built and again after reading its description, counts itself once if
 * a pattern exists, and the last counted view disposes both. ReadDescription sets the ID, the
 * plate flags and the colour number. GetPlateColour picks a colour set from hilite, highlight or
 * that number, and DrawPlate bevels the frame with colours 0 to 5 of that set, adding ridges
 * through DrawRidges. When plate_ is set, the back colour, back pattern and erase all go through
 * the plate.
 */
#include "CCustomView.h"

#include "PlateColours.h"
#include "ViewDescription.h"

namespace {

constexpr int16_t kNormalPlatePattern = 1001;
constexpr int16_t kInversePlatePattern = 1002;

// Process-wide state: gPatternUsers counts the views whose countedForPatterns_ is set.
HostPixPat gNormalPattern = nullptr;
HostPixPat gInversePattern = nullptr;
int gPatternUsers = 0;

void DisposePlatePatterns() {
    IViewHost& host = ViewHost();
    if (gNormalPattern) host.DisposePixPat(gNormalPattern);
    if (gInversePattern) host.DisposePixPat(gInversePattern);
    // Nulled so that the next load reads both patterns again.
    gNormalPattern = gInversePattern = nullptr;
}

// A read throws when the resource file cannot be opened. A pattern read before it is then kept
// only when views use the patterns (they release them with the last); otherwise it is disposed.
void LoadMissingPlatePatterns() {
    IViewHost& host = ViewHost();
    try {
        if (!gNormalPattern) gNormalPattern = host.LoadPixPat(kNormalPlatePattern);
        if (!gInversePattern) gInversePattern = host.LoadPixPat(kInversePlatePattern);
    } catch (...) {
        if (gPatternUsers == 0) DisposePlatePatterns();
        throw;
    }
}

// Highlight colours 0 red, 1 blue, 2 green, 3 amber and their plate colour sets.
int16_t HighlightPlateSet(int16_t highlight, int16_t otherwise) {
    switch (highlight) {
        case 0:
            return 2;
        case 1:
            return 5;
        case 2:
            return 3;
        case 3:
            return 6;
        default:
            return otherwise;
    }
}

}  // namespace

int CountPlatePatternUsers() {
    return gPatternUsers;
}

CCustomView::CCustomView() {
    // If the load throws, construction fails and the view is never counted.
    UsePlatePatterns();
}

CCustomView::~CCustomView() {
    // Only counted views decrement, so a view that found no pattern leaves the count alone.
    if (countedForPatterns_ && --gPatternUsers == 0) DisposePlatePatterns();
}

// Loads the patterns that are still missing and counts this view once when either exists.
void CCustomView::UsePlatePatterns() {
    LoadMissingPlatePatterns();
    // The flag stops the second call, from ReadDescription, from counting the same view twice.
    if (!countedForPatterns_ && (gNormalPattern || gInversePattern)) {
        countedForPatterns_ = true;
        ++gPatternUsers;
    }
}

void CCustomView::SetPort(HostPort port) {
    // The background plate colours are computed once, on the first non-null port, and before the
    // base takes the port. They come from GetBackColor, which is the plate colour for plate views.
    if (port && !BackgroundPlateColoursComputed()) ComputeBackgroundPlateColours(GetBackColor());
    CPlugInView::SetPort(port);
}

RGBColor CCustomView::GetBackColor() {
    // Colour 2 of the current set, the same colour DrawPlate fills the face with.
    if (plate_) return GetPlateColourSet(GetPlateColour())[2];
    return CPlugInView::GetBackColor();
}

HostPixPat CCustomView::GetBackPattern() {
    if (plate_) return inversePlate_ ? gInversePattern : gNormalPattern;
    return CPlugInView::GetBackPattern();
}

void CCustomView::EraseBackground(const Rect& rect) {
    if (plate_) {
        // DrawPlate ignores the rect and redraws the whole plate.
        DrawPlate(rect);
        return;
    }
    Rect area;
    // A plain view erases only the part of the rect inside its frame.
    ToolboxRect::Intersect(rect, GetFrame(), area);
    CPlugInView::EraseBackground(area);
}

void CCustomView::ReadDescription(ViewParseState& state) {
    // Items after the ID may come in any order; for colour numbers the last one wins, so "plate 3
    // 5" leaves colour 5. inversePlate also turns on plate_.
    state.BeginArguments();
    CViewArgumentReader list(state.TakeArgumentList());
    SetID(list.TakeFourCharCode());
    while (!list.AtEnd()) {
        if (list.NextIs(kViewNodeInteger)) {
            plateColour_ = int16_t(list.TakeInteger());
            continue;
        }
        switch (list.TakeEnumeration()) {
            case kWordPlate:
                plate_ = true;
                break;
            case kWordInversePlate:
                plate_ = true;
                inversePlate_ = true;
                break;
            default:
                CViewArgumentReader::Reject();
        }
    }
    // Retries any pattern still missing and counts the view if it is not yet counted.
    UsePlatePatterns();
}

void CCustomView::SetPlateStyle(bool plate, int16_t colourNumber, uint16_t ridgeFlags) {
    plate_ = plate;
    plateColour_ = colourNumber;
    ridgeFlags_ = ridgeFlags;
    // Without a port the style is only stored and is used at the next draw.
    if (GetPort()) {
        Rect frame = GetFrame();
        Update(&frame);
    }
}

int16_t CCustomView::GetPlateColour() {
    // Hilite takes precedence over highlight. A highlight colour outside 0 to 3 falls back to
    // plateColour_.
    if (IsHilited()) return 1;
    if (GetHighlightState()) {
        int16_t colour = 0, value = 0;
        // Sized to the 256 bytes that GetHighlightInfo copies.
        char text[256];
        GetHighlightInfo(colour, value, text);
        return HighlightPlateSet(colour, plateColour_);
    }
    return plateColour_;
}

// The face is filled in colour 2; the inverse face is shifted one pixel toward the bottom right.
// The outer and inner top-left edges take colours 0 and 1, the bottom-right edges 4 and 5, and an
// inverse plate swaps these, light for dark. Ridge passes 0 and 2 use the top-left edge colour,
// and passes 1 and 3 use colour 3.
void CCustomView::DrawPlate(const Rect&) {
    IViewHost& host = ViewHost();
    const RGBColor* c = GetPlateColourSet(GetPlateColour());
    const Rect f = GetFrame();
    const int t = f.top, l = f.left, b = f.bottom, r = f.right;
    const bool inverse = inversePlate_;
    auto line = [&host](int h0, int v0, int h1, int v1) {
        host.MoveTo(int16_t(h0), int16_t(v0));
        host.LineTo(int16_t(h1), int16_t(v1));
    };
    // The caller's fore colour is restored at the end.
    RGBColor saved = host.GetForeColor();

    host.SetForeColor(c[2]);
    host.PaintRect(inverse ? ToolboxRect::Make(l + 3, t + 3, r - 2, b - 2)
                           : ToolboxRect::Make(l + 2, t + 2, r - 3, b - 3));
    host.SetForeColor(inverse ? c[5] : c[0]);
    line(l, b - 2, l, t);
    host.LineTo(int16_t(r - 2), int16_t(t));
    if (ridgeFlags_ & kHorizontalRidges) DrawRidges(f, 0);
    if (ridgeFlags_ & kVerticalRidges) DrawRidges(f, 2);
    host.SetForeColor(inverse ? c[4] : c[1]);
    line(l + 1, b - 3, l + 1, t + 1);
    host.LineTo(int16_t(r - 3), int16_t(t + 1));
    host.SetForeColor(c[3]);
    line(l, b - 1, l + 2, b - 3);
    if (inverse)
        host.LineTo(int16_t(l + 2), int16_t(t + 2));
    else
        host.LineTo(int16_t(r - 3), int16_t(b - 3));
    host.LineTo(int16_t(r - 3), int16_t(t + 2));
    host.LineTo(int16_t(r - 1), int16_t(t));
    if (ridgeFlags_ & kHorizontalRidges) DrawRidges(f, 1);
    if (ridgeFlags_ & kVerticalRidges) DrawRidges(f, 3);
    host.SetForeColor(inverse ? c[1] : c[4]);
    line(l + 2, b - 2, r - 2, b - 2);
    host.LineTo(int16_t(r - 2), int16_t(t + 2));
    host.SetForeColor(inverse ? c[0] : c[5]);
    line(l + 1, b - 1, r - 1, b - 1);
    host.LineTo(int16_t(r - 1), int16_t(t + 1));

    host.SetForeColor(saved);
}

// One ridge pass over the frame inset by 3, in the current fore colour: passes 0 and 1 draw
// horizontal ridges (the light line with its tick up at the right end, the dark line below it
// with its tick at the left end), passes 2 and 3 vertical ones in the same manner.
void CCustomView::DrawRidges(const Rect& frame, int pass) {
    IViewHost& host = ViewHost();
    // Ridges are spaced 3 pixels apart inside a 3-pixel inset. A frame 30 high gives an inner
    // height of 24 and 8 horizontal ridges, at top + 0, 3, ..., 21. Each pass computes the same
    // positions, so the light and dark lines line up.
    const Rect inner = ToolboxRect::Inset(frame, 3, 3);
    const int w = inner.right - inner.left, h = inner.bottom - inner.top;
    auto path = [&host](int h0, int v0, int h1, int v1, int h2, int v2) {
        host.MoveTo(int16_t(h0), int16_t(v0));
        host.LineTo(int16_t(h1), int16_t(v1));
        host.LineTo(int16_t(h2), int16_t(v2));
    };
    if (pass < 2) {
        for (int i = 0; i < h / 3; ++i) {
            int row = inner.top + 3 * i;
            if (pass == 0)
                path(inner.left + 1, row + 1, inner.left + w - 2, row + 1, inner.left + w - 2, row);
            else
                path(inner.left, row + 1, inner.left, row + 2, inner.left + w - 3, row + 2);
        }
    } else {
        for (int i = 0; i < w / 3; ++i) {
            int column = inner.left + 3 * i;
            if (pass == 2)
                path(column + 1, inner.top + 1, column + 1, inner.top + h - 2, column,
                     inner.top + h - 2);
            else
                path(column + 1, inner.top, column + 2, inner.top, column + 2, inner.top + h - 3);
        }
    }
}

void CCustomView::SetSize(int16_t width, int16_t height) {
    // Rect is top, left, bottom, right, so the frame sits at the origin and its position is lost.
    SetFrame(Rect{0, 0, height, width});
}
