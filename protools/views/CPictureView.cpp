/*
 * Shows one of up to three cached pictures, chosen by the view's state. Each slot holds a use of a
 * picture from the shared picture manager. The constructor makes sure the manager exists,
 * SetPicture swaps one use for another, and the destructor gives every use back and lets the
 * manager be deleted when it is empty. GetCurrentPicture prefers the disabled picture, then the
 * clicked one, then the normal one.
 */
#include "CPictureView.h"

#include "CCachedPicture.h"
#include "DAEError.h"
#include "ViewDescription.h"

namespace {

void CheckSlot(int16_t slot) {
    if (slot < 0 || slot > 2) throw CDAEError(kDAEErrPrecondition);
}

}  // namespace

CPictureView::CPictureView() {
    CCachedPictureManager::GetOrCreate();
}

CPictureView::~CPictureView() {
    // DeleteIfEmpty runs even when no manager exists.
    if (CCachedPictureManager* manager = CCachedPictureManager::Get()) {
        for (CCachedPicture* picture : pictures_) manager->ReleasePicture(picture);
    }
    CCachedPictureManager::DeleteIfEmpty();
}

void CPictureView::SetHilite(bool hilite) {
    // An unchanged state returns early and skips the base.
    if (hilite == IsHilited()) return;
    CCustomView::SetHilite(hilite);
}

void CPictureView::SetEnabled(bool enabled) {
    if (enabled == IsEnabled()) return;
    CCustomView::SetEnabled(enabled);
    // A change of enabled state redraws at once, since it can switch to or from the disabled
    // picture.
    Update(nullptr);
}

void CPictureView::DrawContents(const Rect&) {
    if (CCachedPicture* picture = GetCurrentPicture()) picture->Draw(GetFrame());
}

void CPictureView::ReadDescription(ViewParseState& state) {
    CCustomView::ReadDescription(state);
    // The manager must exist before any SetPicture in the loop.
    CCachedPictureManager::GetOrCreate();
    CViewArgumentReader list(state.TakeArgumentList());
    // An empty list is rejected.
    if (list.AtEnd()) CViewArgumentReader::Reject();
    while (!list.AtEnd()) {
        int16_t slot;
        switch (list.TakeEnumeration()) {
            case kWordNormal:
                slot = kNormalPicture;
                break;
            case kWordClicked:
                slot = kClickedPicture;
                break;
            case kWordDisabled:
                slot = kDisabledPicture;
                break;
            default:
                CViewArgumentReader::Reject();
        }
        if (list.NextIs(kViewNodeString))
            list.TakeString();
        else
            SetPicture(slot, int16_t(list.TakeInteger()));
    }
}

void CPictureView::SetPicture(int16_t slot, int16_t id) {
    CheckSlot(slot);
    CCachedPictureManager* manager = CCachedPictureManager::GetOrCreate();
    // The old use is released before the new one is taken. An id of -1 leaves the slot empty and
    // still invalidates the view.
    manager->ReleasePicture(pictures_[slot]);
    pictures_[slot] = nullptr;
    if (id != -1) {
        CCachedPicture* picture = manager->AcquirePicture(id);
        try {
            picture->Load(id);
        } catch (...) {
            // The slot stays empty: the use just taken is given back.
            manager->ReleasePicture(picture);
            throw;
        }
        pictures_[slot] = picture;
    }
    Invalidate();
}

int16_t CPictureView::GetPictureID(int16_t slot) {
    CheckSlot(slot);
    return pictures_[slot] ? pictures_[slot]->GetID() : int16_t(-1);
}

// Example: a view that is disabled and hilited, with no disabled picture, shows the clicked
// picture if it has one, else the normal one.
CCachedPicture* CPictureView::GetCurrentPicture() {
    if (!IsEnabled() && pictures_[kDisabledPicture]) return pictures_[kDisabledPicture];
    if (IsHilited() && pictures_[kClickedPicture]) return pictures_[kClickedPicture];
    return pictures_[kNormalPicture];
}
