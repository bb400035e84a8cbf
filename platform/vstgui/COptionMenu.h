// A button that opens a pop-up menu of text entries; choosing one makes it the current entry
// (its index is the control's value) and tells the listener. An entry "-" is a separator and
// counts as an entry.
#pragma once

#include <string>
#include <vector>

#include "CParamDisplay.h"

class CBitmap;

class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, CControlListener* listener, long tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, long style = 0);
    ~COptionMenu() override;

    bool addEntry(const char* text);
    long getNbEntries() const { return static_cast<long>(entries_.size()); }
    // Copies entry `index` into text (at most 255 characters and a terminator); false when none.
    bool getEntry(long index, char* text) const;
    bool setCurrent(long index);
    long getCurrent() const { return current_; }

    // Shows the pop-up menu below the control and waits for a choice; returns the chosen index,
    // or -1 when the menu was dismissed or the control was deleted meanwhile.
    long popup();

    void draw(CDrawContext* context) override;
    // Modifier clicks go to the listener first; a left or right click opens the menu, drawn with
    // the clicked background while it is open.
    bool onMouseDown(const CPoint& where, long buttons) override;

protected:
    CBitmap* bgWhenClick_;
    bool showingClicked_ = false;

private:
    std::vector<std::string> entries_;
    long current_ = -1;
};
