// The view that stands for a bridged effect's editor in the process's view tree: the editor lives
// in a native child window of its own, so the view only passes its drawing on to the custom UI.
#pragma once

#include "CCustomView.h"

class ICustomUI;

// The view kind word and the description text of the bridge's view tree.
constexpr const char* kNoUIViewKind = "NoUIView";
constexpr const char* kNoUIViewDescription = "!NoUIView[('NoID')]";

class CNoUIView : public CCustomView {
public:
    void DrawContents(const Rect& rect) override;
    // Not owned.
    virtual void SetCustomUI(ICustomUI* ui);
    ICustomUI* GetCustomUI() const { return customUI_; }

private:
    ICustomUI* customUI_ = nullptr;
};

// The factory registered for the view kind "NoUIView".
CCustomView* CreateNoUIView();
