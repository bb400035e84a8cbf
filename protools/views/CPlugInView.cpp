/*
 * The base of the plug-in's view tree. Each view has a superview and a singly linked list of
 * subviews, and the top view holds the key focus. Drawing goes through Focus and Unfocus, which
 * push and pop the port, origin and clip on a per-view stack and clip to the visible frame.
 * FocusAndRun wraps a step between them and uses a CViewWatch so that a view deleted during the
 * step is not unfocused again. Mouse loops yield the host's group lock and check their watches
 * after each yield. File-wide deferral state lets DeferViewUpdates hold back drawing in other
 * ports under a rectangle and replay it later.
 */
#include "CPlugInView.h"

#include <cstring>

#include "DAEError.h"
#include "FourCharCode.h"
#include "PlugInEntry.h"

namespace {

// At most this many distinct views can wait; one more makes Focus raise a precondition error.
constexpr int kMaxDeferredViews = 128;
// Hide moves a view this far right, and Show tests against half of it. Example: left 20 goes to
// 16404 and back to 20; a second Hide or Show does nothing.
constexpr int16_t kHiddenOffset = 16384;

struct DeferredUpdate {
    CPlugInView* view;
    Rect rect;
};

struct Deferral {
    HostPort port = nullptr;
    // Kept in global coordinates so that Focus can compare it with views of any port after
    // converting it back.
    Rect globalRect{0, 0, 0, 0};
    DeferredUpdate entries[kMaxDeferredViews];
    int count = 0;
};

Deferral gDeferral;
// Set by SetPlugInViewsDisabled and read, together with IsOpenedByHost, by PlugInViewsDisabled.
bool gViewsDisabled = false;
// The port's background pattern while a view's own pattern is installed (one at a time).
HostPixPat gSavedBackPattern = nullptr;

// Converts corner by corner through the current port, so the intended port must be current.
Rect LocalToGlobal(const Rect& r) {
    IViewHost& host = ViewHost();
    Point topLeft = host.LocalToGlobal(Point{r.top, r.left});
    Point bottomRight = host.LocalToGlobal(Point{r.bottom, r.right});
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

Rect GlobalToLocal(const Rect& r) {
    IViewHost& host = ViewHost();
    Point topLeft = host.GlobalToLocal(Point{r.top, r.left});
    Point bottomRight = host.GlobalToLocal(Point{r.bottom, r.right});
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// Records a view that Focus clipped while updates are deferred.
void RecordDeferredUpdate(CPlugInView* view, const Rect& rect) {
    // One entry per view: a later clip grows its rectangle to the union. Example: (0,0,10,10) then
    // (5,5,20,20) give (0,0,20,20).
    for (int i = 0; i < gDeferral.count; ++i) {
        if (gDeferral.entries[i].view == view) {
            gDeferral.entries[i].rect = ToolboxRect::Union(gDeferral.entries[i].rect, rect);
            return;
        }
    }
    if (gDeferral.count >= kMaxDeferredViews) throw CDAEError(kDAEErrPrecondition);
    gDeferral.entries[gDeferral.count++] = DeferredUpdate{view, rect};
}

// A deleted view is never updated later.
void ForgetDeferredUpdate(CPlugInView* view) {
    // Compacts the list in place and keeps the order of the other entries.
    int kept = 0;
    for (int i = 0; i < gDeferral.count; ++i)
        if (gDeferral.entries[i].view != view) gDeferral.entries[kept++] = gDeferral.entries[i];
    gDeferral.count = kept;
}

int16_t Clamp(int16_t value, int16_t low, int16_t high) {
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

CPlugInView::CPlugInView() : viewID_(FourCharCode("NONE")) {}

CViewWatch::CViewWatch(CPlugInView* view) {
    // The token is made on the first watch and shared by every later watch of the view.
    if (!view->life_) view->life_ = std::make_shared<const char>('\0');
    life_ = view->life_;
}

CPlugInView::~CPlugInView() {
    // A view deleted while still linked leaves no dangling pointer behind in its tree.
    ForgetDeferredUpdate(this);
    if (superview_) {
        // The top view's key focus goes when it is this view or lies in this view's subtree.
        CPlugInView* top = GetTopView();
        // Walks up from the focus view; reaching this view means the focus lies in this subtree.
        for (CPlugInView* view = top->keyFocus_; view; view = view->superview_) {
            if (view == this) {
                top->keyFocus_ = nullptr;
                break;
            }
        }
        superview_->RemoveSubView(this);
    }
    while (firstSubview_) {
        CPlugInView* view = firstSubview_;
        if (keyFocus_ == view) keyFocus_ = nullptr;
        // Each child is unlinked before deletion, so its destructor finds no superview and skips
        // the key-focus walk and the unlinking.
        RemoveSubView(view);
        delete view;
    }
    // A view deleted while it draws or tracks (the host may delete the views while a mouse loop
    // yields the lock) gives the port back as it found it: origin, clip and current port, with
    // the saved clip regions disposed. Its subviews, focused inside it, went first.
    while (depth_ > 0) Unfocus();
}

void CPlugInView::SetUp() {
    SetUpTree();
}

void CPlugInView::SetResourceRecord(const uint8_t*) {}

void CPlugInView::AddSubView(CPlugInView* view, bool intoDeepest) {
    // A null view is ignored.
    if (!view) return;
    if (intoDeepest) {
        // Only the first direct subview whose frame encloses the new frame is descended into,
        // recursively. Frames must share one coordinate space.
        for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) {
            if (ToolboxRect::Encloses(sub->frame_, view->frame_)) {
                sub->AddSubView(view, true);
                return;
            }
        }
    }
    view->nextSibling_ = nullptr;
    // New views are appended last, so sibling order is insertion order.
    if (firstSubview_)
        firstSubview_->AppendSibling(view);
    else
        firstSubview_ = view;
    view->SetSuperView(this);
    view->nextSibling_ = nullptr;
}

void CPlugInView::AppendSibling(CPlugInView* view) {
    // The superview is set from this sibling's parent, and AddSubView sets the same parent again
    // afterwards.
    view->SetSuperView(superview_);
    CPlugInView* last = this;
    while (last->nextSibling_) last = last->nextSibling_;
    last->nextSibling_ = view;
}

void CPlugInView::SetSuperView(CPlugInView* view) {
    superview_ = view;
}

CPlugInView* CPlugInView::FindViewAt(Point point) {
    if (!ToolboxRect::Contains(frame_, point)) return nullptr;
    // Only the first subview in list order that contains the point is searched. A point inside
    // this frame but in no subview gives this view.
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_)
        if (ToolboxRect::Contains(sub->frame_, point)) return sub->FindViewAt(point);
    return this;
}

void CPlugInView::SubViewMoved(CPlugInView*) {}

void CPlugInView::Deactivate() {
    active_ = false;
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Deactivate();
}

void CPlugInView::Activate() {
    active_ = true;
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Activate();
}

void CPlugInView::SetPort(HostPort port) {
    port_ = port;
    if (port) {
        // The origin is cached here for Focus to restore.
        portOrigin_ = ViewHost().GetPortOrigin(port);
    } else if (!superview_ && keyFocus_) {
        CPlugInView* focus = keyFocus_;
        if (focus != this) focus->SetPort(nullptr);
        focus->LoseKeyFocus(false);
        keyFocus_ = nullptr;
    }
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->SetPort(port);
}

Rect CPlugInView::GetFrame() const {
    return frame_;
}

void CPlugInView::Show() {
    if (frame_.left > 8191) MoveBy(-kHiddenOffset, 0);
}

void CPlugInView::Hide() {
    if (frame_.left < 8192) MoveBy(kHiddenOffset, 0);
}

void CPlugInView::KeyToFocus(int16_t, bool& handled) {
    handled = false;
}
void CPlugInView::LoseKeyFocus(bool) {}
void CPlugInView::TakeKeyFocus() {}
bool CPlugInView::WantsKeyFocus() {
    return false;
}

// The sibling of the key-focus view that Tab moves the focus to, or null.
CPlugInView* CPlugInView::NextFocusCandidate(bool backwards) const {
    // Requires a key focus. Candidates are the focus's siblings that want the focus and are
    // enabled. Forwards takes the first one after the focus, else wraps to the first before it;
    // backwards takes the last before, else the last after. Example: siblings A, F, B with focus F
    // give B forwards and A backwards; with no candidates the result is null.
    CPlugInView* focus = keyFocus_;
    CPlugInView* parent = focus->superview_;
    CPlugInView* first = parent ? parent->firstSubview_ : focus;
    CPlugInView* firstBefore = nullptr;
    CPlugInView* lastBefore = nullptr;
    CPlugInView* firstAfter = nullptr;
    CPlugInView* lastAfter = nullptr;
    bool after = false;
    for (CPlugInView* view = first; view; view = view->nextSibling_) {
        if (view == focus) {
            after = true;
            continue;
        }
        if (!view->WantsKeyFocus() || !view->IsEnabled()) continue;
        if (after) {
            if (!firstAfter) firstAfter = view;
            lastAfter = view;
        } else {
            if (!firstBefore) firstBefore = view;
            lastBefore = view;
        }
    }
    if (backwards) return lastBefore ? lastBefore : lastAfter;
    return firstAfter ? firstAfter : firstBefore;
}

void CPlugInView::FocusAndRun(const Rect* rect, void (*action)(CPlugInView&, const void*),
                              const void* argument) {
    // Focus throws before anything is pushed, so there is nothing to undo.
    Focus(rect);
    // If the view is deleted during the action, its destructor has already popped its remaining
    // focus, so Unfocus is skipped.
    CViewWatch watch(this);
    try {
        action(*this, argument);
    } catch (...) {
        if (!watch.Gone()) Unfocus();
        throw;
    }
    if (!watch.Gone()) Unfocus();
}

void CPlugInView::HandleKey(const EventRecord& event, bool& handled) {
    struct Key {
        const EventRecord* event;
        bool* handled;
    } key{&event, &handled};
    FocusAndRun(
        nullptr,
        [](CPlugInView& top, const void* argument) {
            const Key& k = *static_cast<const Key*>(argument);
            bool& handled = *k.handled;
            CPlugInView* focus = top.keyFocus_;
            if (!focus) {
                handled = false;
                return;
            }
            // The character is the low byte of the event message.
            int16_t character = int16_t(k.event->message & 0xFF);
            switch (character) {
                case 3:  // Enter: commit and keep editing
                    focus->LoseKeyFocus(true);
                    focus->TakeKeyFocus();
                    handled = true;
                    break;
                case 13:  // Return: commit
                    focus->LoseKeyFocus(true);
                    top.keyFocus_ = nullptr;
                    handled = true;
                    break;
                case 27:  // Escape: cancel
                    focus->LoseKeyFocus(false);
                    top.keyFocus_ = nullptr;
                    handled = true;
                    break;
                case 9: {  // Tab: commit and move to the next view that takes the focus
                    focus->LoseKeyFocus(true);
                    handled = true;
                    // The candidate is picked after the commit. Shift goes backwards, and a null
                    // candidate clears the focus.
                    CPlugInView* next =
                        top.NextFocusCandidate((k.event->modifiers & kShiftKeyModifier) != 0);
                    top.keyFocus_ = next;
                    if (next) next->TakeKeyFocus();
                    break;
                }
                default:
                    focus->KeyToFocus(character, handled);
                    break;
            }
        },
        &key);
}

void CPlugInView::HandleClick(const EventRecord& event) {
    FocusAndRun(
        nullptr,
        [](CPlugInView& top, const void* argument) {
            const EventRecord& event = *static_cast<const EventRecord*>(argument);
            CPlugInView* target = top.FindViewAt(event.where);
            while (target && !target->IsEnabled()) target = target->superview_;
            // A focus view that was not hit loses the focus without committing, even when the
            // click finds no target.
            if (top.keyFocus_ && top.keyFocus_ != target) {
                top.keyFocus_->LoseKeyFocus(false);
                top.keyFocus_ = nullptr;
            }
            if (!target) return;
            // The focus is taken only while the top view is active, and before Click, so the
            // clicked view already holds it.
            if (target->WantsKeyFocus() && top.active_) top.keyFocus_ = target;
            target->Click(event);
        },
        &event);
}

void CPlugInView::TrackClick(const EventRecord&, bool untracked) {
    IViewHost& host = ViewHost();
    // An untracked click, or a button already released, does nothing.
    if (untracked || !host.StillDown()) return;
    CViewWatch watch(this);
    bool inside = hilited_;
    while (host.StillDown()) {
        bool now = ToolboxRect::Contains(frame_, host.GetMouse());
        if (now != inside) {
            inside = now;
            SetHilite(inside);
        }
        host.YieldGroupLock();
        // If the view was deleted during the yield, the loop returns without touching it.
        if (watch.Gone()) return;
    }
    SetHilite(false);
}

void CPlugInView::DragSubView(const EventRecord& event, CPlugInView* subview) {
    if (!subview) return;
    IViewHost& host = ViewHost();
    Rect subFrame = subview->frame_;
    // The bounds are the frame inset by one pixel and shifted by the grab offset, so the subview's
    // top-left stays inside. Example: frame (0,0,100,100), subview at (10,10), click at (15,15):
    // bounds (6,6,104,104), the mouse is held to 6..103, and the subview's top-left stays within
    // 1..98.
    Rect bounds = ToolboxRect::Offset(ToolboxRect::Inset(frame_, 1, 1),
                                      event.where.h - subFrame.left, event.where.v - subFrame.top);
    auto clampToBounds = [&bounds](Point p) {
        return Point{Clamp(p.v, bounds.top, int16_t(bounds.bottom - 1)),
                     Clamp(p.h, bounds.left, int16_t(bounds.right - 1))};
    };
    Point last = clampToBounds(event.where);
    CViewWatch watch(this), watchSubview(subview);
    subview->SetDragging(true);
    try {
        while (host.StillDown()) {
            Point mouse = clampToBounds(host.GetMouse());
            if (mouse != last) {
                subview->MoveByRedrawing(int16_t(mouse.h - last.h), int16_t(mouse.v - last.v));
                SubViewMoved(subview);
                last = mouse;
            }
            host.YieldGroupLock();
            if (watch.Gone() || watchSubview.Gone()) break;
        }
    } catch (...) {
        // Dragging is switched off only if the subview still exists.
        if (!watchSubview.Gone()) subview->SetDragging(false);
        throw;
    }
    if (!watchSubview.Gone()) subview->SetDragging(false);
}

void CPlugInView::DrawTree(const Rect& rect) {
    DrawContents(rect);
    // Each subview draws only where its frame meets the rectangle, and later siblings draw over
    // earlier ones.
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) {
        Rect common;
        if (ToolboxRect::Intersect(sub->frame_, rect, common)) sub->DrawTree(common);
    }
}

void CPlugInView::Update(const Rect* rect) {
    if (!port_) return;
    Rect visible = GetVisibleFrame();
    // A null rectangle means the whole visible frame; a rectangle that misses it draws nothing.
    if (rect && !ToolboxRect::Intersect(visible, *rect, visible)) return;
    FocusAndRun(
        &visible,
        [](CPlugInView& view, const void* argument) {
            view.DrawTree(*static_cast<const Rect*>(argument));
        },
        &visible);
}

void CPlugInView::Changed(int32_t value) {
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Changed(value);
    // Each view yields after its subtree, so the lock is yielded once per view of the tree.
    ViewHost().YieldGroupLock();
}

void CPlugInView::SetHilite(bool hilite) {
    if (hilite == hilited_) return;
    hilited_ = hilite;
    Update(nullptr);
}

void CPlugInView::SetEnabled(bool enabled) {
    enabled_ = enabled;
}
bool CPlugInView::IsEnabled() {
    return enabled_;
}

void CPlugInView::Offset(int16_t dh, int16_t dv) {
    frame_ = ToolboxRect::Offset(frame_, dh, dv);
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Offset(dh, dv);
}

RGBColor CPlugInView::GetForeColor() {
    return hilited_ ? kHiliteColour : foreColour_;
}

RGBColor CPlugInView::GetBackColor() {
    // Only the top view's own back colour counts.
    return superview_ ? superview_->GetBackColor() : backColour_;
}

void CPlugInView::SetForeColor(const RGBColor& colour) {
    foreColour_ = colour;
}
void CPlugInView::SetBackColor(const RGBColor& colour) {
    backColour_ = colour;
}

HostPixPat CPlugInView::GetBackPattern() {
    return superview_ ? superview_->GetBackPattern() : nullptr;
}

void CPlugInView::BeginBackground() {
    IViewHost& host = ViewHost();
    HostPixPat pattern = GetBackPattern();
    if (pattern) {
        // A single global slot holds the saved pattern, so Begin and End pairs must not nest.
        // Without a pattern, the plain pattern is set and EndBackground does nothing.
        gSavedBackPattern = host.SaveBackPixPat();
        host.SetBackPixPat(pattern);
    } else {
        host.SetPlainBackPattern();
    }
}

void CPlugInView::EndBackground() {
    if (!gSavedBackPattern) return;
    ViewHost().SetBackPixPat(gSavedBackPattern);
    gSavedBackPattern = nullptr;
}

void CPlugInView::GetControlIndex(int32_t& index) {
    index = 0;
}
bool CPlugInView::IsControlBound() {
    return false;
}

bool CPlugInView::GetHighlightState() {
    return superview_ ? superview_->GetHighlightState() : false;
}

void CPlugInView::GetHighlightInfo(int16_t& colour, int16_t& value, char* text) {
    if (superview_) {
        superview_->GetHighlightInfo(colour, value, text);
        return;
    }
    colour = 0;
    value = 0;
    if (text) text[0] = 0;
}

HostPixPat CPlugInView::GetPixPat(int16_t resourceId) {
    return ViewHost().LoadPixPat(resourceId);
}

void CPlugInView::SetUpTree() {
    // Only the top view connects, and Connect reaches each subview recursively.
    if (!superview_) Connect();
}

void CPlugInView::Connect() {
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Connect();
}

void CPlugInView::Disconnect() {
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_) sub->Disconnect();
}

void CPlugInView::EraseBackground(const Rect& rect) {
    // Only the top view erases, limited to its frame's intersection with the rectangle.
    if (superview_) return;
    IViewHost& host = ViewHost();
    RGBColor saved = host.GetBackColor();
    host.SetBackColor(GetBackColor());
    BeginBackground();
    Rect area;
    if (ToolboxRect::Intersect(frame_, rect, area)) host.EraseRect(area);
    EndBackground();
    host.SetBackColor(saved);
}

void CPlugInView::DrawContents(const Rect& rect) {
    EraseBackground(rect);
}

void CPlugInView::Click(const EventRecord& event) {
    // A draggable view stays hilited while its superview drags it; without a superview it is only
    // hilited and unhilited.
    if (draggable_) {
        SetHilite(true);
        CViewWatch watch(this);
        if (superview_) superview_->DragSubView(event, this);
        if (!watch.Gone()) SetHilite(false);
    } else if (IsEnabled()) {
        TrackClick(event, event.message == kUntrackedClickMessage);
    }
}

void CPlugInView::RemoveSubView(CPlugInView* view) {
    // Walking the links themselves unlinks a view without tracking the one before it. A view that
    // is not a subview is ignored.
    for (CPlugInView** link = &firstSubview_; *link; link = &(*link)->nextSibling_) {
        if (*link == view) {
            *link = view->nextSibling_;
            view->superview_ = nullptr;
            view->nextSibling_ = nullptr;
            return;
        }
    }
}

CPlugInView* CPlugInView::FindSubViewByID(uint32_t id) {
    // "NONE" never matches. Direct subviews are checked before any deeper level, then each
    // subview's subtree in order.
    if (id == FourCharCode("NONE")) return nullptr;
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_)
        if (sub->viewID_ == id) return sub;
    for (CPlugInView* sub = firstSubview_; sub; sub = sub->nextSibling_)
        if (CPlugInView* found = sub->FindSubViewByID(id)) return found;
    return nullptr;
}

Rect CPlugInView::GetVisibleFrame() const {
    Rect visible;
    ToolboxRect::Intersect(clipLimit_, frame_, visible);
    // The visible frame is the frame limited by the clip limit and by each ancestor's visible
    // frame.
    if (superview_) ToolboxRect::Intersect(visible, superview_->GetVisibleFrame(), visible);
    return visible;
}

void CPlugInView::Focus(const Rect* rect) {
    if (!port_) throw CDAEError(kDAEErrNilPointer);
    // The depth limit protects the fixed stack. Each successful Focus pushes a saved clip region
    // that only its Unfocus disposes.
    if (depth_ >= kMaxFocusDepth) throw CDAEError(kDAEErrPrecondition);
    IViewHost& host = ViewHost();
    HostRegion savedClip = host.NewRegion();
    if (!savedClip) throw CDAEError(kDAEErrNilPointer);
    HostPort savedPort = host.GetCurrentPort();
    host.SetCurrentPort(port_);
    host.SetPenMode(8);
    host.SetTextMode(8);
    host.GetClip(savedClip);
    Point savedOrigin = host.GetPortOrigin(port_);
    host.SetOrigin(portOrigin_.h, portOrigin_.v);
    stack_[depth_++] = DrawingState{savedPort, savedOrigin, savedClip};

    Rect visible = GetVisibleFrame();
    if (rect) ToolboxRect::Intersect(visible, *rect, visible);
    // Deferral clips only views in other ports. The covered rectangle is converted through this
    // port, which has just been made current.
    if (gDeferral.port && gDeferral.port != port_) {
        Rect covered = GlobalToLocal(gDeferral.globalRect);
        Rect common;
        if (ToolboxRect::Intersect(covered, visible, common)) {
            try {
                // If recording fails, the push just made is undone before the error goes on.
                RecordDeferredUpdate(this, visible);
            } catch (...) {
                Unfocus();
                throw;
            }
            HostRegion shown = host.NewRegion();
            HostRegion hidden = host.NewRegion();
            // The view draws everywhere except under the covered rectangle; if the regions cannot
            // be allocated, it draws nowhere.
            if (shown && hidden) {
                host.SetRegionToRect(shown, visible);
                host.SetRegionToRect(hidden, covered);
                host.DiffRegion(shown, hidden, shown);
                host.SetClip(shown);
            } else {
                host.ClipRect(Rect{0, 0, 0, 0});
            }
            if (shown) host.DisposeRegion(shown);
            if (hidden) host.DisposeRegion(hidden);
            return;
        }
    }
    host.ClipRect(visible);
}

void CPlugInView::Unfocus() {
    // Popping with an empty stack is a precondition error. States come back in reverse order of
    // Focus.
    if (depth_ <= 0) throw CDAEError(kDAEErrPrecondition);
    IViewHost& host = ViewHost();
    DrawingState state = stack_[--depth_];
    host.SetOrigin(state.origin.h, state.origin.v);
    host.SetClip(state.clip);
    host.DisposeRegion(state.clip);
    host.SetCurrentPort(state.port);
}

void CPlugInView::Invalidate() {
    if (!port_) return;
    // The whole frame is invalidated in the view's port.
    FocusAndRun(
        nullptr,
        [](CPlugInView& view, const void*) { ViewHost().InvalidateRect(view.port_, view.frame_); },
        nullptr);
}

void CPlugInView::MoveTo(int16_t h, int16_t v) {
    MoveBy(int16_t(h - frame_.left), int16_t(v - frame_.top));
}

void CPlugInView::MoveBy(int16_t dh, int16_t dv) {
    if (dh == 0 && dv == 0) return;
    // Both the old place and the new place are invalidated.
    Invalidate();
    Offset(dh, dv);
    Invalidate();
}

void CPlugInView::MoveByRedrawing(int16_t dh, int16_t dv) {
    if (!port_) {
        Offset(dh, dv);
        return;
    }
    if (dh == 0 && dv == 0) return;
    struct Move {
        int16_t dh, dv;
    } move{dh, dv};
    FocusAndRun(
        nullptr,
        [](CPlugInView& view, const void* argument) {
            const Move& m = *static_cast<const Move*>(argument);
            // The new frame is redrawn from this view, and the uncovered part of the old frame
            // from the top view. Example: (0,0,10,10) moved 3 right becomes (0,3,10,13), and the
            // strip (0,0,10,3) is redrawn. At most one strip per axis is redrawn; a disjoint move
            // redraws the whole old frame.
            Rect old = view.frame_;
            view.Offset(m.dh, m.dv);
            Rect now = view.frame_;
            view.Update(&now);
            CPlugInView* top = view.GetTopView();
            Rect common;
            if (!ToolboxRect::Intersect(old, now, common)) {
                top->Update(&old);
                return;
            }
            if (old.left < now.left) {
                Rect strip{old.top, old.left, old.bottom, now.left};
                top->Update(&strip);
            } else if (old.right > now.right) {
                Rect strip{old.top, now.right, old.bottom, old.right};
                top->Update(&strip);
            }
            if (old.top < now.top) {
                Rect strip{old.top, old.left, now.top, old.right};
                top->Update(&strip);
            } else if (old.bottom > now.bottom) {
                Rect strip{now.bottom, old.left, old.bottom, old.right};
                top->Update(&strip);
            }
        },
        &move);
}

CPlugInView* CPlugInView::GetTopView() {
    CPlugInView* view = this;
    while (view->superview_) view = view->superview_;
    return view;
}

void DeferViewUpdates(HostPort port, const Rect* rect) {
    // A non-null port starts the deferral, or moves it to another port; a null rectangle keeps the
    // previous one. The rectangle is converted through the current port.
    if (port) {
        gDeferral.port = port;
        if (rect) gDeferral.globalRect = LocalToGlobal(*rect);
        return;
    }
    gDeferral.port = nullptr;
    // The global list is copied and emptied before any Update runs. With the port already cleared,
    // Focus records nothing new, and the updates replay in reverse order of recording.
    DeferredUpdate entries[kMaxDeferredViews];
    int count = gDeferral.count;
    std::memcpy(entries, gDeferral.entries, sizeof(DeferredUpdate) * size_t(count));
    gDeferral.count = 0;
    for (int i = count - 1; i >= 0; --i) entries[i].view->Update(&entries[i].rect);
}

bool PlugInViewsDisabled() {
    return gViewsDisabled || IsOpenedByHost();
}
void SetPlugInViewsDisabled(bool disabled) {
    gViewsDisabled = disabled;
}
