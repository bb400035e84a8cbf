// A reference-counted 32-bit bitmap with premultiplied alpha, loaded from the module's resources.
#pragma once

#include <windows.h>

#include "GuiTypes.h"

class CDrawContext;

class CBitmap {
public:
    // Loads BITMAP resource `resourceId` from the toolkit's module; the count starts at 1.
    explicit CBitmap(long resourceId);
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    void remember() { ++refCount_; }
    void forget();  // deletes the bitmap at the last reference

    bool isLoaded() const { return handle_ != nullptr; }
    CCoord getWidth() const { return width_; }
    CCoord getHeight() const { return height_; }

    // Blends the part of the bitmap at `offset`, the size of `dest`, onto dest (source-over).
    void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());

private:
    ~CBitmap();

    HBITMAP handle_ = nullptr;
    CCoord width_ = 0;
    CCoord height_ = 0;
    int refCount_ = 1;
};
