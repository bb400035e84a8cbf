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
    iconID_ = id;
    if (id != -1) icon_ = host.LoadIconResource(id);
}
