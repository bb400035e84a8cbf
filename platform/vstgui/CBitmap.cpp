/*
 * Wraps a GDI bitmap loaded as a DIB section from the toolkit module's resources; its size is read
 * once and stays zero if loading fails. draw clips the requested area to the bitmap from the
 * offset and alpha-blends it through a temporary memory DC. forget deletes the object at the last
 * reference, which is why the destructor is private.
 */
#include "CBitmap.h"

#include "CDrawContext.h"
#include "ToolkitModule.h"

CBitmap::CBitmap(long resourceId) {
    handle_ = static_cast<HBITMAP>(LoadImageW(GetToolkitModule(), MAKEINTRESOURCEW(resourceId),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info;
    if (handle_ && GetObjectW(handle_, sizeof info, &info)) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

CBitmap::~CBitmap() {
    if (handle_) DeleteObject(handle_);
}

void CBitmap::forget() {
    if (--refCount_ == 0) delete this;
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    if (!handle_ || !context) return;
    CCoord w = dest.width(), h = dest.height();
    // E.g. width 100, offset 80 and dest width 40 leaves 20 columns.
    if (offset.h + w > width_) w = width_ - offset.h;
    if (offset.v + h > height_) h = height_ - offset.v;
    if (w <= 0 || h <= 0 || offset.h < 0 || offset.v < 0) return;
    HDC src = CreateCompatibleDC(context->getHDC());
    HGDIOBJ old = SelectObject(src, handle_);
    // Constant alpha 255 with per-pixel alpha, which expects premultiplied pixels.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(context->getHDC(), dest.left, dest.top, w, h, src, offset.h, offset.v, w, h, blend);
    SelectObject(src, old);
    DeleteDC(src);
}
