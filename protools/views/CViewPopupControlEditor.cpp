/*
 * Pops up a dialog view, built from a dialog resource, as the menu of a control editor through the
 * host's pop-up menu calls. SetUp makes the clip region and host menu. ReadDescription stores the
 * dialog id and editor codes, and SetUpTree builds the dialog view once and finds the editors in
 * it. While TrackClick runs PopUpMenuSelect, PlaceMenu, DrawMenu, AutoScroll and the item methods
 * share three fields: itemsRect_ is where the whole view sits, visibleRect_ is the part shown, and
 * arrows_ holds the scroll arrow flags. The editors inside the view are linked to this control
 * only for the length of TrackClick.
 */
#include "CViewPopupControlEditor.h"

#include "CControlView.h"
#include "CItemListView.h"
#include "DAEError.h"
#include "FourCharCode.h"
#include "PopupMenuArrows.h"
#include "ViewDescription.h"

namespace {

constexpr int16_t kPopupMenuID = 1000;
constexpr uint16_t kPopupClickModifiers = 128;
constexpr RGBColor kDefaultFore{0, 0, 0};

}  // namespace

// Releases the region and menu through the host and deletes the dialog view; the editors found
// inside that view are not deleted here.
CViewPopupControlEditor::~CViewPopupControlEditor() {
    IViewHost& host = ViewHost();
    if (clipRegion_) host.DisposeRegion(clipRegion_);
    if (menu_) host.DisposeMenu(menu_);
    delete popupView_;
}

void CViewPopupControlEditor::SetUp() {
    CControlEditor::SetUp();
    IViewHost& host = ViewHost();
    // Each handle is made only when absent, so a repeated SetUp keeps the existing ones. A failed
    // allocation throws a nil-pointer error.
    if (!clipRegion_) clipRegion_ = host.NewRegion();
    if (!clipRegion_) throw CDAEError(kDAEErrNilPointer);
    if (!menu_) menu_ = host.NewPopupMenu(kPopupMenuID, this);
    if (!menu_) throw CDAEError(kDAEErrNilPointer);
}

void CViewPopupControlEditor::ReadDescription(ViewParseState& state) {
    CControlEditor::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    dialogID_ = int16_t(list.TakeInteger());
    // Codes fill the editors in order, and codes not given keep their "NONE" default. For example,
    // a list of the dialog id and two codes leaves editors 2 and 3 unset.
    for (int i = 0; i < kEditorCount && !list.AtEnd(); ++i) editorIDs_[i] = list.TakeFourCharCode();
    // A list with more than kEditorCount codes is rejected.
    if (!list.AtEnd()) CViewArgumentReader::Reject();
}

void CViewPopupControlEditor::SetUpTree() {
    // The view is built only on the first call, so later SetUpTree calls keep the same editors.
    if (!popupView_) {
        popupView_ = new CDialogView;
        popupView_->SetDialogID(dialogID_);
        popupView_->SetUp();
        for (int i = 0; i < kEditorCount; ++i) {
            editors_[i] =
                editorIDs_[i] == FourCharCode("NONE")
                    ? nullptr
                    : dynamic_cast<CControlEditor*>(popupView_->FindSubViewByID(editorIDs_[i]));
            // The cast gives null for a subview that is missing or is not a control editor. Found
            // editors are unlinked at once; LinkEditors links them again only during TrackClick.
            if (editors_[i] && editors_[i]->GetControlView())
                editors_[i]->GetControlView()->RemoveLinkedEditor(editors_[i]);
        }
    }
    CControlEditor::SetUpTree();
}

void CViewPopupControlEditor::DrawContents(const Rect& rect) {
    DrawPlate(rect);
}

void CViewPopupControlEditor::GetMenuSize(int16_t& height, int16_t& width) {
    Rect frame = popupView_ ? popupView_->GetFrame() : Rect{0, 0, 0, 0};
    height = int16_t(frame.bottom - frame.top);
    width = int16_t(frame.right - frame.left);
}

void CViewPopupControlEditor::GetMenuRect(Point click, Rect& menu) {
    int16_t height, width;
    GetMenuSize(height, width);
    const Rect frame = popupView_ ? popupView_->GetFrame() : Rect{0, 0, 0, 0};
    // Without a first editor the anchor is the frame's centre. Example: frame top 0, left 0,
    // bottom 100, right 200 and a click at h 300, v 150 give an anchor at h 100, v 50. The menu
    // then spans left 200, top 100, right 400, bottom 200.
    Point value{int16_t((frame.top + frame.bottom) / 2), int16_t((frame.left + frame.right) / 2)};
    if (editors_[0]) value = editors_[0]->GetValuePoint();
    // The anchor's offset from the frame's top-left corner is subtracted from the click, so the
    // anchor lands under the click.
    const int left = click.h - (value.h - frame.left);
    const int top = click.v - (value.v - frame.top);
    menu = ToolboxRect::Make(left, top, left + width, top + height);
}

Point CViewPopupControlEditor::PlaceMenu(Point click) {
    Rect menu;
    GetMenuRect(click, menu);
    // This runs inside the host's menu handler, where no exception may go: a click on no display
    // places the menu on the desktop instead.
    IViewHost& host = ViewHost();
    Rect display;
    if (!host.GetDisplayBounds(click, display)) display = host.GetDesktopBounds();
    // The display is inset 5 pixels on every side. PlacePopupMenu fills visibleRect_ and returns
    // the arrow flags kept in arrows_.
    arrows_ = PlacePopupMenu(menu, ToolboxRect::Inset(display, 5, 5), click, visibleRect_);
    itemsRect_ = menu;
    // The host gets the visible rectangle's top-left corner, while itemsRect_ keeps the whole
    // view's placement for scrolling and drawing.
    return Point{visibleRect_.top, visibleRect_.left};
}

void CViewPopupControlEditor::DrawMenu(const Rect& update) {
    if (!popupView_) return;
    IViewHost& host = ViewHost();
    HostPort port = host.GetCurrentPort();
    if (port) {
        // The visible rectangle grown by one pixel above and left and by two below and right is
        // handed to DeferViewUpdates with the current port.
        Rect covered{int16_t(visibleRect_.top - 1), int16_t(visibleRect_.left - 1),
                     int16_t(visibleRect_.bottom + 2), int16_t(visibleRect_.right + 2)};
        DeferViewUpdates(port, &covered);
    }
    DrawPopupMenuArrows(visibleRect_, arrows_);
    const Rect frame = popupView_->GetFrame();
    // Moves the view so its frame's top-left corner matches itemsRect_; the shift is zero when
    // nothing has scrolled since the last draw.
    popupView_->Offset(int16_t(itemsRect_.left - frame.left), int16_t(itemsRect_.top - frame.top));
    // Limits drawing to the visible rectangle so the parts scrolled out of it stay hidden.
    popupView_->SetLimitRect(visibleRect_);
    popupView_->SetPort(port);
    RGBColor saved = host.GetForeColor();
    host.SetForeColor(kDefaultFore);
    Rect area;
    // Only the part of the update inside the visible rectangle is redrawn; with no overlap nothing
    // is drawn, but the fore colour is still restored.
    if (ToolboxRect::Intersect(visibleRect_, update, area)) popupView_->Update(&area);
    host.SetForeColor(saved);
}

bool CViewPopupControlEditor::AutoScroll(Point mouse) {
    int16_t dh, dv;
    bool slow;
    // Returns false without scrolling when PopupMenuScrollStep gives no step for this mouse point.
    if (!PopupMenuScrollStep(mouse, itemsRect_, visibleRect_, arrows_, dh, dv, slow)) return false;
    ScrollMenu(dh, dv, slow);
    return true;
}

void CViewPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv, bool slow) {
    itemsRect_ = ToolboxRect::Offset(itemsRect_, dh, dv);
    // The arrows are worked out again from the moved items rectangle before redrawing the whole
    // visible area.
    arrows_ = PopupMenuArrows(itemsRect_, visibleRect_);
    DrawMenu(visibleRect_);
    // A slow step adds a host delay of 10 after the redraw.
    if (slow) ViewHost().Delay(10);
}

void CViewPopupControlEditor::ClickPopupView(Point mouse) {
    if (!popupView_) return;
    // Scrolls first if the mouse is on an arrow, then passes the same point to the view.
    AutoScroll(mouse);
    IViewHost& host = ViewHost();
    RGBColor saved = host.GetForeColor();
    host.SetForeColor(kDefaultFore);
    // The event is an untracked click message at the mouse point with the fixed modifiers, drawn
    // with the fore colour set to black.
    popupView_->HandleClick(
        EventRecord{1, kUntrackedClickMessage, host.GetTicks(), mouse, kPopupClickModifiers});
    host.SetForeColor(saved);
    // The control view is told of a change after every click passed on, whatever the view did with
    // it.
    if (CControlView* view = GetControlView()) view->Changed(0);
}

int16_t CViewPopupControlEditor::ChooseItem(Point mouse) {
    ClickPopupView(mouse);
    // No menu item is ever chosen: the click goes to the view and the host always gets 0.
    return 0;
}

int16_t CViewPopupControlEditor::FindItem(Point mouse) {
    ClickPopupView(mouse);
    return 0;
}

void CViewPopupControlEditor::LinkEditors(bool link) {
    // Does nothing without a control view; editors that were not found are skipped.
    CControlView* view = GetControlView();
    if (!view) return;
    for (CControlEditor* editor : editors_) {
        if (!editor) continue;
        if (link)
            view->AddLinkedEditor(editor);
        else
            view->RemoveLinkedEditor(editor);
    }
}

void CViewPopupControlEditor::TrackClick(const EventRecord& event, bool untracked) {
    IViewHost& host = ViewHost();
    // Untracked clicks go to the base editor without popping up the view.
    if (untracked) {
        CControlEditor::TrackClick(event, untracked);
        return;
    }
    // Nothing pops up when the button is already up or the menu or view is missing.
    if (!host.StillDown() || !menu_ || !popupView_) return;
    SetHilite(true);
    host.InsertPopupMenu(menu_);
    int16_t systemFont, systemSize;
    host.GetSystemFont(systemFont, systemSize);
    // The system font becomes textFont_ and textSize_ while the menu is up and is restored on both
    // exits.
    host.SetSystemFont(textFont_, textSize_);
    LinkEditors(true);
    // Every step taken after SetHilite is undone both when the selection throws and when it
    // returns; a thrown error is passed on after the undo.
    try {
        const Point where = host.LocalToGlobal(event.where);
        // PopUpMenuSelect takes the click in global coordinates, v before h, with item 1.
        host.PopUpMenuSelect(menu_, where.v, where.h, 1);
    } catch (...) {
        LinkEditors(false);
        host.SetSystemFont(systemFont, systemSize);
        host.DeleteMenu(kPopupMenuID);
        popupView_->SetPort(nullptr);
        SetHilite(false);
        DeferViewUpdates(nullptr, nullptr);
        throw;
    }
    LinkEditors(false);
    host.SetSystemFont(systemFont, systemSize);
    host.DeleteMenu(kPopupMenuID);
    SetHilite(false);
    popupView_->SetPort(nullptr);
    DeferViewUpdates(nullptr, nullptr);
}
