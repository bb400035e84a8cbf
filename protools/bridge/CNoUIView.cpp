/*
 * Passes the view's drawing rectangle on to the custom UI; until one is set, the view draws
 * nothing.
 */
#include "CNoUIView.h"

#include "ICustomUI.h"

void CNoUIView::DrawContents(const Rect& rect) {
    if (customUI_) customUI_->Draw(rect.left, rect.top, rect.right, rect.bottom);
}

void CNoUIView::SetCustomUI(ICustomUI* ui) {
    customUI_ = ui;
}

CCustomView* CreateNoUIView() {
    return new CNoUIView;
}
