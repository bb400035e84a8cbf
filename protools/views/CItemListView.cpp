/*
 * Builds view trees from dialog resources. CItemListView's SetUpTree loads the item list by its
 * id, and AddItemViews walks the records, making one view per item through MakeItemView: a view
 * description first for control and text items, else a built-in view kind. Each item view is
 * nested into the deepest enclosing subview, and then all are shifted to this view's corner.
 * Connect binds the horizontal and vertical scroll controls found by ID from the superview
 * upwards; Disconnect and the destructor unbind them. ScrollBy moves the visible pixels and
 * redraws what was uncovered. CDialogView's SetUpTree first takes the frame size and item list id
 * from the dialog resource, and its SetPort loads the background pattern once.
 */
#include "CItemListView.h"

#include <cstring>
#include <new>
#include <vector>

#include "CIconView.h"
#include "CMacControlView.h"
#include "CPictureView.h"
#include "CScrollControlView.h"
#include "CStaticTextView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

// Reads the first two data bytes of the record as a 16-bit resource id (of an icon, a picture or a
// control resource), copied in the machine's byte order. A record with fewer than two data bytes
// is a precondition error.
int16_t FirstWord(const uint8_t* record) {
    if (DialogItem::DataLength(record) < 2) throw CDAEError(kDAEErrPrecondition);
    int16_t word;
    std::memcpy(&word, DialogItem::Data(record), sizeof word);
    return word;
}

// The scroll control view with the ID, looked for from the view's superview upwards.
CScrollControlView* FindScrollControl(CPlugInView* from, uint32_t id) {
    // Each ancestor's FindSubViewByID searches its whole subtree, so the nearest ancestor that has
    // the ID wins. A found view that is not a scroll control gives null rather than a search
    // further up.
    for (CPlugInView* ancestor = from; ancestor; ancestor = ancestor->GetSuperView())
        if (CPlugInView* found = ancestor->FindSubViewByID(id))
            return dynamic_cast<CScrollControlView*>(found);
    return nullptr;
}

}  // namespace

// "NONE" marks an absent scroll control, and Connect skips it.
CItemListView::CItemListView()
    : hScrollID_(FourCharCode("NONE")), vScrollID_(FourCharCode("NONE")) {}

// Unbinds any scroll control still bound: direction 1 is horizontal and 2 is vertical, as in
// Connect and GetScrollControl.
CItemListView::~CItemListView() {
    if (hScroll_) hScroll_->SetScrollTarget(nullptr, 1);
    if (vScroll_) vScroll_->SetScrollTarget(nullptr, 2);
}

// Keeps the port focused for the whole tree's drawing, and pops that focus again even when a
// subview's drawing throws.
void CItemListView::DrawTree(const Rect& rect) {
    Focus(&rect);
    try {
        CCustomView::DrawTree(rect);
    } catch (...) {
        Unfocus();
        throw;
    }
    Unfocus();
}

// Without scroll IDs both fields keep "NONE". Anything after the two IDs is rejected.
void CItemListView::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    CViewArgumentReader list(state.TakeArgumentList());
    itemListID_ = int16_t(list.TakeInteger());
    if (list.AtEnd()) return;
    hScrollID_ = list.TakeFourCharCode();
    vScrollID_ = list.TakeFourCharCode();
    if (!list.AtEnd()) CViewArgumentReader::Reject();
}

// An unset id (-1) and a resource that cannot be loaded both raise the nil-pointer error before
// any view is made.
void CItemListView::SetUpItemList() {
    std::vector<uint8_t> list;
    if (itemListID_ == -1 || !ViewHost().LoadResourceBytes(FourCharCode("DITL"), itemListID_, list))
        throw CDAEError(kDAEErrNilPointer);
    AddItemViews(list.data(), list.size());
}

// The item views exist before the base set-up runs.
void CItemListView::SetUpTree() {
    SetUpItemList();
    CCustomView::SetUpTree();
}

CPlugInView* CItemListView::MakeItemView(const uint8_t* record) {
    const uint8_t type = DialogItem::ItemType(record);
    // The 0x7C mask drops the low two bits and the top bit. The low two bits select the control
    // variant below, so each variant has the same kind.
    const uint8_t kind = type & 0x7C;
    if (kind == DialogItem::kControlItem || kind == DialogItem::kStaticTextItem ||
        kind == DialogItem::kEditTextItem) {
        // The parse flag is not consulted here. Only a non-null view ends the search; a null
        // result falls through to the built-in kinds.
        bool parsed = false;
        if (CCustomView* described = CreateViewFromDescription(record, parsed)) return described;
    }
    const uint8_t* data = DialogItem::Data(record);
    const uint8_t length = DialogItem::DataLength(record);
    // Builds a length-prefixed copy of the item data for a title or text. The one-byte length caps
    // it at 255 characters, which fits the 256-byte buffer.
    uint8_t text[256];
    text[0] = length;
    std::memcpy(text + 1, data, length);
    switch (kind) {
        case DialogItem::kUserItem:
            return new CPlugInView;
        case DialogItem::kControlItem: {
            CMacControlView* control;
            // Low two bits: 0 push button, 1 check box, 2 radio button, 3 a control resource whose
            // id is the first data word.
            switch (type & 3) {
                case 0:
                    control = new CButtonView;
                    break;
                case 1:
                    control = new CCheckBoxView;
                    break;
                case 2:
                    control = new CRadioButtonView;
                    break;
                default: {
                    // If reading the id throws, the view is deleted, so a short record leaves
                    // nothing allocated.
                    auto* resource = new CResControlView;
                    try {
                        resource->SetControlResourceID(FirstWord(record));
                    } catch (...) {
                        delete resource;
                        throw;
                    }
                    return resource;
                }
            }
            control->SetTitle(text);
            return control;
        }
        case DialogItem::kStaticTextItem:
        case DialogItem::kEditTextItem: {
            auto* staticText = new CStaticTextView;
            staticText->SetText(text);
            return staticText;
        }
        case DialogItem::kIconItem: {
            // The id is read before allocation, so a short record throws with nothing to free. A
            // failing icon load deletes the view before the error goes on.
            int16_t id = FirstWord(record);
            auto* icon = new CIconView;
            try {
                icon->SetIconID(id);
            } catch (...) {
                delete icon;
                throw;
            }
            return icon;
        }
        case DialogItem::kPictureItem: {
            int16_t id = FirstWord(record);
            auto* picture = new CPictureView;
            try {
                picture->SetPicture(CPictureView::kNormalPicture, id);
            } catch (...) {
                delete picture;
                throw;
            }
            return picture;
        }
        // Any other kind raises a precondition error; the views already added for earlier items
        // stay in the tree.
        default:
            throw CDAEError(kDAEErrPrecondition);
    }
}

void CItemListView::AddItemViews(const uint8_t* list, size_t size) {
    // The first word is the count minus one. A word of 2 gives 3 items; a word of -1 gives 0
    // items.
    if (!list || size < 2) throw CDAEError(kDAEErrPrecondition);
    int16_t countMinusOne;
    std::memcpy(&countMinusOne, list, sizeof countMinusOne);
    const int count = countMinusOne + 1;
    size_t offset = 2;
    for (int item = 0; item < count; ++item) {
        // The check is written as subtractions from size, so it cannot overflow. Both the fixed
        // part before the data and the data length must fit in the bytes left after offset.
        if (size - offset < DialogItem::kDataOffset ||
            size - offset - DialogItem::kDataOffset < DialogItem::DataLength(list + offset))
            throw CDAEError(kDAEErrPrecondition);
        const uint8_t* record = list + offset;
        CPlugInView* view = MakeItemView(record);
        // Views are only switched on here, never off, so a disabled item keeps its kind's starting
        // state.
        if (!DialogItem::IsDisabled(record)) view->SetEnabled(true);
        view->SetFrame(DialogItem::ReadRect(record));
        // Nesting into the deepest enclosing subview makes item order matter: an item encloses a
        // later item only if it came first in the list.
        AddSubView(view, true);
        view->SetUp();
        // ItemSpan can reach past the bytes left. Clamping offset to size keeps the next check's
        // size - offset from wrapping around, so the next item fails as too short.
        offset += DialogItem::ItemSpan(record);
        if (offset > size) offset = size;
    }
    // Item rectangles are relative to this view's corner. Moving the direct subviews is enough,
    // because Offset moves each whole subtree.
    const Rect frame = GetFrame();
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
        sub->MoveBy(frame.left, frame.top);
}

void CItemListView::Connect() {
    if (hScrollID_ != FourCharCode("NONE")) {
        // The search starts at the superview, whose subtree also holds this view. A control that
        // is not found leaves the pointer null.
        hScroll_ = FindScrollControl(GetSuperView(), hScrollID_);
        if (hScroll_) hScroll_->SetScrollTarget(this, 1);
    }
    if (vScrollID_ != FourCharCode("NONE")) {
        vScroll_ = FindScrollControl(GetSuperView(), vScrollID_);
        if (vScroll_) vScroll_->SetScrollTarget(this, 2);
    }
    CCustomView::Connect();
}

void CItemListView::Disconnect() {
    if (hScroll_) hScroll_->SetScrollTarget(nullptr, 1);
    if (vScroll_) vScroll_->SetScrollTarget(nullptr, 2);
    // The pointers are cleared so that the destructor does not unbind the controls a second time.
    hScroll_ = vScroll_ = nullptr;
    CCustomView::Disconnect();
}

// Both directions are checked, so a control bound in both is forgotten in both.
void CItemListView::ForgetScrollControl(CScrollControlView* control) {
    if (hScroll_ == control) hScroll_ = nullptr;
    if (vScroll_ == control) vScroll_ = nullptr;
}

// Rectangles are top, left, bottom, right. Example: (0,0,10,10) and (20,5,30,40) give (0,0,30,40).
Rect CItemListView::GetContentRect() {
    CPlugInView* sub = GetFirstSubView();
    if (!sub) return Rect{0, 0, 0, 0};
    Rect content = sub->GetFrame();
    for (sub = sub->GetNextSibling(); sub; sub = sub->GetNextSibling())
        content = ToolboxRect::Union(content, sub->GetFrame());
    return content;
}

// Only the subviews move; this view's frame stays, so the contents scroll inside it. Without a
// port nothing is drawn.
void CItemListView::ScrollBy(int16_t dh, int16_t dv) {
    if (!GetPort()) {
        for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
            sub->Offset(dh, dv);
        return;
    }
    IViewHost& host = ViewHost();
    Focus(nullptr);
    HostRegion uncovered = nullptr;
    try {
        // The region is allocated inside the try so that the error path disposes it. It is nulled
        // after disposal so that a throw from DrawTree does not dispose it twice.
        uncovered = host.NewRegion();
        if (!uncovered) throw CDAEError(kDAEErrNilPointer);
        // The scrolled-in area is erased with this view's back colour and pattern, and the port's
        // back colour is restored afterwards.
        RGBColor saved = host.GetBackColor();
        host.SetBackColor(GetBackColor());
        BeginBackground();
        host.ScrollRect(GetVisibleFrame(), dh, dv, uncovered);
        EndBackground();
        host.SetBackColor(saved);
        for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
            sub->Offset(dh, dv);
        Rect bounds = host.GetRegionBounds(uncovered);
        host.DisposeRegion(uncovered);
        uncovered = nullptr;
        // The redraw covers the bounding box of the uncovered region; DrawTree focuses again on
        // top of the focus held here.
        if (!ToolboxRect::IsEmpty(bounds)) DrawTree(bounds);
    } catch (...) {
        if (uncovered) host.DisposeRegion(uncovered);
        Unfocus();
        throw;
    }
    Unfocus();
}

CDialogView::~CDialogView() {
    if (pattern_) ViewHost().DisposePixPat(pattern_);
}

void CDialogView::SetPort(HostPort port) {
    // The pattern is loaded only for the first port, with that port made current, and is kept for
    // later ports. The previous current port is restored afterwards.
    if (port && !pattern_) {
        IViewHost& host = ViewHost();
        HostPort saved = host.GetCurrentPort();
        host.SetCurrentPort(port);
        pattern_ = GetPixPat(GetPatternID());
        host.SetCurrentPort(saved);
    }
    CItemListView::SetPort(port);
}

HostPixPat CDialogView::GetBackPattern() {
    return pattern_;
}

void CDialogView::SetUpTree() {
    std::vector<uint8_t> dialog;
    // The resource starts with the dialog's bounds rectangle, and the item list id is the word at
    // byte 18. Fewer than 20 bytes is an error.
    if (!ViewHost().LoadResourceBytes(FourCharCode("DLOG"), GetDialogID(), dialog) ||
        dialog.size() < 20)
        throw CDAEError(kDAEErrNilPointer);
    Rect bounds;
    std::memcpy(&bounds, dialog.data(), sizeof bounds);
    // Only the size is kept, at origin (0,0). Example: bounds (40,40,240,340) give the frame
    // (0,0,200,300).
    SetFrame(Rect{0, 0, int16_t(bounds.bottom - bounds.top), int16_t(bounds.right - bounds.left)});
    // With the dialog itself not enabled, HandleClick passes a click on its bare area up to the
    // nearest enabled ancestor, if there is one.
    SetEnabled(false);
    int16_t itemList;
    std::memcpy(&itemList, dialog.data() + 18, sizeof itemList);
    SetItemListID(itemList);
    CItemListView::SetUpTree();
}

int16_t CDialogView::GetDialogID() {
    return dialogID_;
}
void CDialogView::SetDialogID(int16_t id) {
    dialogID_ = id;
}
int16_t CDialogView::GetPatternID() {
    return patternID_;
}
void CDialogView::SetPatternID(int16_t id) {
    patternID_ = id;
}
