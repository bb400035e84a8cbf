// The editor's preset menu: a button showing only its background that pops up the preset names.
#pragma once

#include "COptionMenu.h"

class CMyOptionMenu : public COptionMenu {
public:
    using COptionMenu::COptionMenu;

    void draw(CDrawContext* context) override;  // the background bitmap only
    // Ignored while mouse input is disabled; modifier clicks go to the listener first (a non-zero
    // answer ends the click); a left or right click begins an edit and opens the pop-up menu.
    bool onMouseDown(const CPoint& where, long buttons) override;
};
