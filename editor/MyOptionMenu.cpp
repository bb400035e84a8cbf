/*
 * Draws the preset menu as its background bitmap alone and turns left or right clicks into one
 * edit bracketing the pop-up; the click handler always reports false.
 */
#include "MyOptionMenu.h"

#include "CBitmap.h"

void CMyOptionMenu::draw(CDrawContext* context) {
    if (background_) background_->draw(context, size_);
    setDirty(false);
}

bool CMyOptionMenu::onMouseDown(const CPoint& where, long buttons) {
    if (!getMouseEnabled()) return false;
    // The listener gets a null draw context here.
    if ((buttons & (kShift | kControl | kAlt | kApple)) && listener_ &&
        listener_->controlModifierClicked(nullptr, this, buttons) != 0)
        return false;
    if (buttons & (kLButton | kRButton | kApple)) {
        beginEdit();
        popup();
        endEdit();
    }
    return false;
}
