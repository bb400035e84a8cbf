/*
 * Shares loaded pictures among views by resource id, counting each picture's users. A view
 * acquires a picture through the process-wide manager, which finds one by id or appends a new
 * empty one; Load fetches the handle from the view host. Releasing drops the use count and deletes
 * the picture at zero. The manager itself is made by GetOrCreate and deleted by DeleteIfEmpty once
 * it holds no picture.
 */
#include "CCachedPicture.h"

#include <algorithm>
#include <memory>

namespace {

// The one manager of the process: set by GetOrCreate and cleared by DeleteIfEmpty.
CCachedPictureManager* gManager = nullptr;

}  // namespace

CCachedPicture::~CCachedPicture() {
    if (handle_) ViewHost().ReleaseResource(handle_);
}

void CCachedPicture::Draw(const Rect& rect) {
    if (handle_) ViewHost().DrawPicture(handle_, rect);
}

// The previous handle is forgotten before the read that can throw: no view that shares the
// picture keeps a released handle.
void CCachedPicture::Load(int16_t id) {
    IViewHost& host = ViewHost();
    HostHandle previous = handle_;
    handle_ = nullptr;
    id_ = -1;
    if (previous) host.ReleaseResource(previous);
    handle_ = host.LoadPicture(id);
    // The id is kept only when a handle came back, so a failed load leaves -1.
    id_ = handle_ ? id : int16_t(-1);
}

CCachedPictureManager::~CCachedPictureManager() {
    if (!pictures_) return;
    for (CCachedPicture* picture : *pictures_) delete picture;
    delete pictures_;
}

CCachedPicture* CCachedPictureManager::AcquirePicture(int16_t id) {
    // The list is made on first use, so an unused manager allocates nothing.
    if (!pictures_) pictures_ = new std::vector<CCachedPicture*>;
    CCachedPicture* found = nullptr;
    for (CCachedPicture* picture : *pictures_) {
        if (picture->id_ == id) {
            found = picture;
            break;
        }
    }
    if (!found) {
        // Owned here until the list holds it: a list that cannot grow deletes it again.
        auto picture = std::make_unique<CCachedPicture>();
        pictures_->push_back(picture.get());
        found = picture.release();
    }
    ++found->useCount_;
    return found;
}

void CCachedPictureManager::ReleasePicture(int16_t id) {
    if (!pictures_) return;
    for (CCachedPicture* picture : *pictures_) {
        if (picture->id_ == id) {
            ReleasePicture(picture);
            return;
        }
    }
}

void CCachedPictureManager::ReleasePicture(CCachedPicture* picture) {
    if (!pictures_ || !picture) return;
    auto it = std::find(pictures_->begin(), pictures_->end(), picture);
    if (it == pictures_->end()) return;
    // The count never goes below zero, and a picture already at zero is still removed here.
    if (picture->useCount_ > 0) --picture->useCount_;
    if (picture->useCount_ == 0) {
        pictures_->erase(it);
        delete picture;
    }
}

int32_t CCachedPictureManager::GetPictureCount() {
    return pictures_ ? int32_t(pictures_->size()) : 0;
}

CCachedPictureManager* CCachedPictureManager::Get() {
    return gManager;
}

CCachedPictureManager* CCachedPictureManager::GetOrCreate() {
    if (!gManager) gManager = new CCachedPictureManager;
    return gManager;
}

void CCachedPictureManager::DeleteIfEmpty() {
    // The manager is deleted only when no picture is left, so views still holding pictures keep
    // it.
    if (gManager && gManager->GetPictureCount() == 0) {
        delete gManager;
        gManager = nullptr;
    }
}
