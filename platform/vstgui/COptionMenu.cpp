/*
 * Keeps menu entries as strings and shows them in a native pop-up menu anchored at the control's
 * bottom-left corner. setCurrent makes a chosen index both current_ and the control value.
 * onMouseDown shows the clicked bitmap, runs popup modally, then restores the normal look. Entries
 * and menu commands are matched by index, with every command id offset by one. An alive token,
 * checked after the modal loop returns, guards against the control being deleted while the menu is
 * open.
 */
#include "COptionMenu.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag,
                         CBitmap* background, CBitmap* bgWhenClick, long style)
    : CParamDisplay(size, background, style), bgWhenClick_(bgWhenClick) {
    setListener(listener);
    setTag(tag);
    // CParamDisplay turns the mouse off, so it is switched back on here for the menu to take
    // clicks.
    setMouseEnabled(true);
    if (bgWhenClick_) bgWhenClick_->remember();
}

COptionMenu::~COptionMenu() {
    if (bgWhenClick_) bgWhenClick_->forget();
}

bool COptionMenu::addEntry(const char* text) {
    // A null text is stored as an empty entry, so every added entry counts and the call cannot
    // fail.
    entries_.emplace_back(text ? text : "");
    return true;
}

bool COptionMenu::getEntry(long index, char* text) const {
    if (!text || index < 0 || index >= getNbEntries()) return false;
    const std::string& e = entries_[static_cast<size_t>(index)];
    // An entry is cut at 255 characters: a 400-character entry copies 255 of them plus the
    // terminator at text[255], so the caller's buffer must hold 256 bytes.
    size_t n = e.size() < 255 ? e.size() : 255;
    std::memcpy(text, e.data(), n);
    text[n] = 0;
    return true;
}

bool COptionMenu::setCurrent(long index) {
    if (index < 0 || index >= getNbEntries()) return false;
    current_ = index;
    // The value is the index itself: current entry 2 gives the value 2.0.
    setValue(static_cast<float>(index));
    setDirty();
    return true;
}

long COptionMenu::popup() {
    CFrame* frame = getFrame();
    // Without a native window there is nowhere to anchor the menu, so the call reports the same -1
    // as a dismissal.
    if (!frame || !frame->getSystemWindow()) return -1;
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string& e = entries_[i];
        if (e == "-") {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            // Command ids are index + 1 because TrackPopupMenu with TPM_RETURNCMD answers 0 on
            // dismissal. Separators use no id but still occupy an index, so the numbering stays
            // aligned with entries_.
            UINT flags = MF_STRING | (static_cast<long>(i) == current_ ? MF_CHECKED : 0);
            AppendMenuA(menu, flags, i + 1, e.c_str());
        }
    }
    POINT p = {size_.left, size_.bottom};
    ClientToScreen(frame->getSystemWindow(), &p);
    // The token is taken before the modal loop, since the view may be deleted while TrackPopupMenu
    // runs.
    std::shared_ptr<const bool> alive = aliveToken();
    int chosen = TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTBUTTON, p.x,
        p.y, 0, frame->getSystemWindow(), nullptr);
    DestroyMenu(menu);
    // When the view was deleted during the loop, no member is touched. Otherwise id 3 becomes
    // index 2.
    if (!*alive || chosen <= 0) return -1;
    long index = chosen - 1;
    setCurrent(index);
    notifyListener();
    return index;
}

void COptionMenu::draw(CDrawContext* context) {
    if (showingClicked_ && bgWhenClick_) {
        bgWhenClick_->draw(context, size_);
        setDirty(false);
        return;
    }
    // When current_ is -1 or out of range, getEntry fails and text stays empty, so only the
    // background is drawn.
    char text[256] = "";
    getEntry(current_, text);
    drawText(context, text);
}

bool COptionMenu::onMouseDown(const CPoint& where, long buttons) {
    if (!getMouseEnabled()) return false;
    // A listener answer other than 0 consumes the modified click before any menu opens.
    if ((buttons & (kShift | kControl | kAlt | kApple)) && listener_ &&
        listener_->controlModifierClicked(nullptr, this, buttons) != 0)
        return false;
    if (buttons & (kLButton | kRButton | kApple)) {
        std::shared_ptr<const bool> alive = aliveToken();
        beginEdit();
        showingClicked_ = true;
        setDirty();
        if (getFrame()) getFrame()->redraw();
        popup();
        // If the control died during the pop-up, it returns at once, without touching
        // showingClicked_ or closing the edit.
        if (!*alive) return false;
        showingClicked_ = false;
        setDirty();
        endEdit();
    }
    // The menu is always answered with false: the modal pop-up has already handled the whole
    // click, so the frame need not route moves or a release here.
    return false;
}
