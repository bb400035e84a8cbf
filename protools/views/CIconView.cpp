#include "CIconView.h"

CIconView::~CIconView() {
    if (icon_) ViewHost().ReleaseResource(icon_);
}

void CIconView::DrawContents(const Rect&) {
    if (icon_) ViewHost().PlotIcon(GetFrame(), icon_);
}

void CIconView::SetIconID(int16_t id) {
    if (id == iconID_) return;
    IViewHost& host = ViewHost();
    if (icon_) host.ReleaseResource(icon_);
    icon_ = nullptr;
    // A read that throws (the resource file cannot be opened) leaves no icon and id -1, so that
    // setting the id again reads it again.
    iconID_ = -1;
    if (id != -1) icon_ = host.LoadIconResource(id);
    iconID_ = id;
}
