/*
 * Shows the current step's text in a plate and, on a click, pops up a menu of every step's text
 * that the editor defines and draws itself. TrackClick inserts the menu, sets the system font to
 * the editor's font and runs the host's menu selection, which calls back PlaceMenu, DrawMenu,
 * ChooseItem, FindItem and HiliteItem. These share itemsRect_, the whole column of items that
 * scrolling moves; visibleRect_, the part on screen; itemHeight_, set by GetMenuSize; arrows_; and
 * hilitedItem_. SetUp must make the region and the menu before any click.
 */
#include "CTextPopupControlEditor.h"

#include "CControlView.h"
#include "DAEError.h"
#include "PopupMenuArrows.h"

namespace {

constexpr int16_t kBold = 1;
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

int Width(const Rect& r) {
    return r.right - r.left;
}

// Takes the hilite off the view and replays the updates that the menu deferred; the deferral ends
// even when the redrawing fails.
void EndPopUp(CPlugInView& view) {
    try {
        view.SetHilite(false);
    } catch (...) {
        DeferViewUpdates(nullptr, nullptr);
        throw;
    }
    DeferViewUpdates(nullptr, nullptr);
}

// A coordinate limited to the toolbox's 16-bit range.
int16_t Coordinate(int64_t value) {
    // For example, 40000 becomes 32767 and -40000 becomes -32768.
    return int16_t(value < INT16_MIN ? INT16_MIN : (value > INT16_MAX ? INT16_MAX : value));
}

}  // namespace

CTextPopupControlEditor::~CTextPopupControlEditor() {
    IViewHost& host = ViewHost();
    if (clipRegion_) host.DisposeRegion(clipRegion_);
    if (menu_) host.DisposeMenu(menu_);
}

void CTextPopupControlEditor::SetUp() {
    CControlEditor::SetUp();
    IViewHost& host = ViewHost();
    // Repeated calls reuse what exists; a host that makes no region or menu raises a nil pointer
    // error.
    if (!clipRegion_) clipRegion_ = host.NewRegion();
    if (!clipRegion_) throw CDAEError(kDAEErrNilPointer);
    if (!menu_) menu_ = host.NewPopupMenu(kPopupMenuID, this);
    if (!menu_) throw CDAEError(kDAEErrNilPointer);
}

Rect CTextPopupControlEditor::GetPopupRect() {
    Rect r = ToolboxRect::Inset(GetFrame(), 1, 1);
    r.bottom = int16_t(r.bottom - 1);
    return r;
}

RGBColor CTextPopupControlEditor::GetPopupColour() {
    return GetForeColor();
}

void CTextPopupControlEditor::FittedItemText(int32_t item, int width, uint8_t text[256]) {
    text[0] = 0;
    CControlView* view = GetControlView();
    if (!view) return;
    IViewHost& host = ViewHost();
    const int32_t value = view->StepToValue(item - 1);
    // Each round asks for one character fewer than the length just returned: a 20-character text
    // that is too wide is asked for again with a maximum of 19, then 18, until it fits or is one
    // character long or empty.
    for (int16_t maximum = 255;; maximum = int16_t(text[0] - 1)) {
        view->GetValueText(value, text, maximum);
        if (text[0] <= 1 || host.TextWidth(text + 1, text[0]) <= width) return;
    }
}

void CTextPopupControlEditor::DrawItem(int32_t item, const Rect& rect, bool inBox) {
    IViewHost& host = ViewHost();
    int16_t font, size, face;
    host.GetTextStyle(font, size, face);
    const int16_t mode = host.GetTextMode();
    // In the menu the current step's item is bold and the others are plain; the box uses
    // textFace_.
    const bool shown = item == GetStep() + 1;
    host.SetTextStyle(textFont_, textSize_, inBox ? textFace_ : (shown ? kBold : int16_t(0)));
    host.SetTextMode(1);
    const int available = Width(rect) - 6;
    uint8_t text[256];
    FittedItemText(item, available, text);
    int h = rect.left + 3;
    // In the box, justification_ 1 adds all the free width, 2 adds none and any other value adds
    // half. Example: a rect 100 wide and a text 40 wide give available 94, free 54 and, centred, a
    // start 30 pixels right of the left edge.
    if (inBox) {
        const int free = available - host.TextWidth(text + 1, text[0]);
        if (justification_ == 1)
            h += free;
        else if (justification_ != 2)
            h += free / 2;
    } else {
        host.EraseRect(rect);
    }
    int16_t ascent, descent, leading;
    host.GetFontInfo(ascent, descent, leading);
    host.MoveTo(int16_t(h), int16_t(rect.bottom - descent - 1));
    host.DrawTextAtPen(text + 1, text[0]);
    host.SetTextStyle(font, size, face);
    host.SetTextMode(mode);
}

void CTextPopupControlEditor::DrawItemHilited(int16_t item, const Rect& rect) {
    IViewHost& host = ViewHost();
    RGBColor fore = host.GetForeColor(), back = host.GetBackColor();
    // Swapping the colours draws the item inverted, its row erased in the foreground colour.
    host.SetForeColor(back);
    host.SetBackColor(fore);
    DrawItem(item, rect, false);
    host.SetForeColor(fore);
    host.SetBackColor(back);
}

void CTextPopupControlEditor::GetItemSize(int32_t item, int16_t& width, int16_t& height) {
    IViewHost& host = ViewHost();
    int16_t font, size, face;
    host.GetTextStyle(font, size, face);
    // Items are measured in bold, the widest form an item takes in the menu, with 4 pixels added
    // to the height and 14 to the width.
    host.SetTextStyle(textFont_, textSize_, kBold);
    int16_t ascent, descent, leading;
    host.GetFontInfo(ascent, descent, leading);
    height = int16_t(ascent + descent + 4);
    uint8_t text[256] = {0};
    if (CControlView* view = GetControlView())
        view->GetValueText(view->StepToValue(item - 1), text, 255);
    width = int16_t(host.TextWidth(text + 1, text[0]) + 14);
    host.SetTextStyle(font, size, face);
}

// The steps are counted in 32 bits: a control may have up to INT32_MAX steps. The menu's height is
// limited to the largest 16-bit coordinate and its items are numbered in 16 bits, so the items are
// measured only until the height reaches that limit, and never beyond item INT16_MAX; the width is
// that of the widest item measured.
void CTextPopupControlEditor::GetMenuSize(int16_t& height, int16_t& width) {
    int32_t total = 0;
    width = 0;
    const int32_t steps = GetNumSteps();
    const int32_t last = steps < INT16_MAX ? steps : INT16_MAX;
    // Example: 5000 steps of height 12 sum to 32760 after item 2730; item 2731 would reach 32772,
    // so the total is held at 32767 and the loop stops. itemHeight_ keeps the last measured
    // height.
    for (int32_t item = 1; item <= last && total < INT16_MAX; ++item) {
        int16_t w, h;
        GetItemSize(item, w, h);
        total = total + h > INT16_MAX ? INT16_MAX : total + h;
        if (w > width) width = w;
        itemHeight_ = h;
    }
    height = int16_t(total);
}

void CTextPopupControlEditor::GetMenuRect(Point click, Rect& menu) {
    int16_t height, width;
    GetMenuSize(height, width);
    // The menu starts 10 pixels to the right of the click.
    const int64_t left = click.h + 10;
    // A menu too tall to bring the current item under the point starts at the 16-bit limit.
    const int16_t top =
        Coordinate(click.v - int64_t(GetStep()) * itemHeight_ - itemHeight_ * 2 / 3);
    menu = Rect{top, Coordinate(left), Coordinate(int32_t(top) + height),
                Coordinate(left + width + 2)};
}

Point CTextPopupControlEditor::PlaceMenu(Point click) {
    Rect menu;
    GetMenuRect(click, menu);
    // The desktop bounds are fetched once and kept; the menu stays 5 pixels inside them.
    if (ToolboxRect::IsEmpty(screenRect_)) screenRect_ = ViewHost().GetDesktopBounds();
    const Rect screen = ToolboxRect::Inset(screenRect_, 5, 5);

    Rect visible;
    // PlacePopupMenu decides the on-screen part and the arrow flags; itemsRect_ takes the menu
    // rectangle as it stands after the call.
    arrows_ = PlacePopupMenu(menu, screen, click, visible);
    itemsRect_ = menu;
    visibleRect_ = visible;
    return Point{visible.top, visible.left};
}

Rect CTextPopupControlEditor::ItemRect(int32_t item) const {
    // Item 1 starts at itemsRect_.top; with a top of 156 and height 12, item 4 spans 192 to 204.
    const int64_t top = itemsRect_.top + int64_t(item - 1) * itemHeight_;
    return Rect{Coordinate(top), itemsRect_.left, Coordinate(top + itemHeight_), itemsRect_.right};
}

int16_t CTextPopupControlEditor::ItemAt(Point mouse) {
    if (itemHeight_ <= 0 || !ToolboxRect::Contains(itemsRect_, mouse) ||
        !ToolboxRect::Contains(visibleRect_, mouse))
        return 0;
    // With a top of 156 and height 12, a point at 200 gives 44 / 12 + 1 = item 4; a point beyond
    // the last step gives 0.
    const int item = (mouse.v - itemsRect_.top) / itemHeight_ + 1;
    return item <= GetNumSteps() ? int16_t(item) : int16_t(0);
}

bool CTextPopupControlEditor::AutoScroll(Point mouse) {
    int16_t dh, dv;
    bool slow;
    if (!PopupMenuScrollStep(mouse, itemsRect_, visibleRect_, arrows_, dh, dv, slow)) return false;
    ScrollMenu(dh, dv, slow);
    return true;
}

void CTextPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv, bool slow) {
    IViewHost& host = ViewHost();
    // The region the scroll uncovers is discarded, since DrawMenu redraws the whole visible part
    // afterwards.
    if (HostRegion uncovered = host.NewRegion()) {
        host.ScrollRect(visibleRect_, dh, dv, uncovered);
        host.DisposeRegion(uncovered);
    }
    // Moving itemsRect_ by the same offset keeps the item positions matched with the scrolled
    // pixels.
    itemsRect_ = ToolboxRect::Offset(itemsRect_, dh, dv);
    arrows_ = PopupMenuArrows(itemsRect_, visibleRect_);
    DrawMenu(visibleRect_);
    if (slow) host.Delay(10);
}

int16_t CTextPopupControlEditor::FindItem(Point mouse) {
    const int16_t item = AutoScroll(mouse) ? int16_t(0) : ItemAt(mouse);
    if (CControlView* view = GetControlView()) view->Changed(0);
    return item;
}

int16_t CTextPopupControlEditor::ChooseItem(Point mouse) {
    int16_t item = AutoScroll(mouse) ? int16_t(0) : ItemAt(mouse);
    // An item that is only partly visible cannot be chosen or hilited.
    if (item && !ToolboxRect::Encloses(visibleRect_, ItemRect(item))) item = 0;
    HiliteItem(hilitedItem_, item);
    if (CControlView* view = GetControlView()) view->Changed(0);
    return item;
}

void CTextPopupControlEditor::HiliteItem(int16_t previous, int16_t item) {
    if (previous == item) return;
    // The previous item is redrawn plain and the new one inverted, each only when its whole row is
    // visible.
    if (previous && ToolboxRect::Encloses(visibleRect_, ItemRect(previous)))
        DrawItem(previous, ItemRect(previous), false);
    if (item && ToolboxRect::Encloses(visibleRect_, ItemRect(item)))
        DrawItemHilited(item, ItemRect(item));
    hilitedItem_ = item;
}

void CTextPopupControlEditor::DrawMenu(const Rect& update) {
    IViewHost& host = ViewHost();
    if (HostPort port = host.GetCurrentPort()) {
        // Updates to the views under the menu, in the visible part grown by 1 pixel at top and
        // left and 2 at bottom and right, are deferred until EndPopUp.
        Rect covered{int16_t(visibleRect_.top - 1), int16_t(visibleRect_.left - 1),
                     int16_t(visibleRect_.bottom + 2), int16_t(visibleRect_.right + 2)};
        DeferViewUpdates(port, &covered);
    }
    DrawPopupMenuArrows(visibleRect_, arrows_);
    HostRegion saved = host.NewRegion();
    // The clip is saved only when a region can be made, and it is restored only in that case.
    if (saved) host.GetClip(saved);
    Rect clip;
    ToolboxRect::Intersect(visibleRect_, update, clip);
    host.ClipRect(clip);
    RGBColor fore = host.GetForeColor(), back = host.GetBackColor();
    host.SetForeColor(kBlack);
    host.SetBackColor(kWhite);
    // The items lie one below the other: those below the clip are not visited.
    const int32_t steps = GetNumSteps();
    for (int32_t item = 1; item <= steps; ++item) {
        Rect r = ItemRect(item), common;
        // The items lie in order down the column, so the first one below the clip ends the loop.
        if (r.top >= clip.bottom) break;
        if (ToolboxRect::Intersect(r, clip, common)) DrawItem(item, r, false);
    }
    host.SetForeColor(fore);
    host.SetBackColor(back);
    if (saved) {
        host.SetClip(saved);
        host.DisposeRegion(saved);
    }
}

void CTextPopupControlEditor::DrawContents(const Rect& rect) {
    DrawPlate(rect);
    Rect box = GetPopupRect();
    // margins_ holds the left, top, right and bottom insets, in that order.
    box.left = int16_t(box.left + margins_[0]);
    box.top = int16_t(box.top + margins_[1]);
    box.right = int16_t(box.right - margins_[2]);
    box.bottom = int16_t(box.bottom - margins_[3]);
    IViewHost& host = ViewHost();
    RGBColor saved = host.GetForeColor();
    host.SetForeColor(GetPopupColour());
    DrawItem(GetStep() + 1, box, true);
    host.SetForeColor(saved);
}

void CTextPopupControlEditor::Refresh() {
    const int16_t step = int16_t(GetStep());
    // shownStep_ starts at -1, so the first call normally redraws; later calls redraw only when
    // the step has changed.
    if (step == shownStep_) return;
    shownStep_ = step;
    Update(nullptr);
}

void CTextPopupControlEditor::InvalidateValue() {
    const int16_t step = int16_t(GetStep());
    // Same test as Refresh, but the view is only marked to be drawn later.
    if (step == shownStep_) return;
    shownStep_ = step;
    Invalidate();
}

void CTextPopupControlEditor::TrackClick(const EventRecord& event, bool untracked) {
    IViewHost& host = ViewHost();
    if (untracked) {
        CControlEditor::TrackClick(event, untracked);
        return;
    }
    if (!host.StillDown() || !menu_) return;
    SetHilite(true);
    int16_t systemFont = 0, systemSize = 0;
    bool menuIn = false;
    // Puts the system font back and removes the menu, once.
    auto takeMenuOut = [&] {
        // menuIn lets both the normal path and the error path call this, with effect only once.
        if (!menuIn) return;
        menuIn = false;
        host.SetSystemFont(systemFont, systemSize);
        host.DeleteMenu(kPopupMenuID);
    };
    try {
        const int16_t current = int16_t(GetStep() + 1);
        host.InsertPopupMenu(menu_);
        host.GetSystemFont(systemFont, systemSize);
        menuIn = true;
        host.SetSystemFont(textFont_, textSize_);
        int16_t height, width;
        // Measures the items, which sets itemHeight_, before the menu opens.
        GetMenuSize(height, width);
        const Point where = host.LocalToGlobal(event.where);
        hilitedItem_ = 0;
        const int32_t choice = host.PopUpMenuSelect(menu_, where.v, where.h, current);
        takeMenuOut();
        // The choice carries the menu id in its high 16 bits and the item in its low 16:
        // kPopupMenuID << 16 | 5 sets step 4, unless item 5 was already current.
        const int16_t menu = int16_t(choice >> 16), item = int16_t(choice & 0xFFFF);
        if (menu == kPopupMenuID && item != 0 && item != current) SetStep(item - 1);
    } catch (...) {
        // The error goes on to the caller; the box and the views under the menu are drawn as
        // before the click.
        takeMenuOut();
        try {
            // An error while ending the pop-up is dropped, so the first error reaches the caller.
            EndPopUp(*this);
        } catch (...) {
        }
        throw;
    }
    EndPopUp(*this);
}
