// A pop-up editor whose menu is a whole view: a dialog view made from a dialog resource, shown
// while the mouse is down; the editors inside it (found by their IDs) edit the same control while
// it is shown.
#pragma once

#include <cstdint>

#include "CControlEditor.h"
#include "FourCharCode.h"
#include "PopupMenuPlacement.h"

class CDialogView;

class CViewPopupControlEditor : public CControlEditor, public IPopupMenuDefinition {
public:
    static constexpr int kEditorCount = 4;

    ~CViewPopupControlEditor() override;

    void SetUp() override;
    void TrackClick(const EventRecord& event, bool untracked) override;
    void SetUpTree() override;
    // Draws the plate; the pop-up view draws itself only while popped up.
    void DrawContents(const Rect& rect) override;
    // After the control ID list: one list of the dialog id and up to four editor IDs.
    void ReadDescription(ViewParseState& state) override;

    // The pop-up view's height and width.
    void GetMenuSize(int16_t& height, int16_t& width) override;
    // The pop-up view placed with the value point of its first editor under the click.
    virtual void GetMenuRect(Point click, Rect& menu);
    // Scrolls the pop-up view when the point lies in an arrow strip; true when it scrolled.
    virtual bool AutoScroll(Point mouse);
    virtual void ScrollMenu(int16_t dh, int16_t dv, bool slow);

    PopupMenuKind GetPopupMenuKind() const override { return PopupMenuKind::View; }
    void DrawMenu(const Rect& update) override;
    int16_t ChooseItem(Point mouse) override;
    Point PlaceMenu(Point click) override;
    int16_t FindItem(Point mouse) override;
    void HiliteItem(int16_t, int16_t) override {}

    CDialogView* GetPopupView() const { return popupView_; }
    CControlEditor* GetPopupEditor(int index) const { return editors_[index]; }
    int16_t GetDialogID() const { return dialogID_; }
    Rect GetVisibleRect() const { return visibleRect_; }

private:
    // Gives the pop-up view the click, untracked; no item is chosen.
    void ClickPopupView(Point mouse);
    void LinkEditors(bool link);

    int16_t textFont_ = 3;
    int16_t textSize_ = 9;
    Rect itemsRect_{0, 0, 0, 0};
    Rect visibleRect_{0, 0, 0, 0};
    int16_t arrows_ = 0;
    HostRegion clipRegion_ = nullptr;
    HostMenu menu_ = nullptr;
    CDialogView* popupView_ = nullptr;
    int16_t dialogID_ = 0;
    uint32_t editorIDs_[kEditorCount] = {FourCharCode("NONE"), FourCharCode("NONE"),
                                         FourCharCode("NONE"), FourCharCode("NONE")};
    CControlEditor* editors_[kEditorCount] = {nullptr, nullptr, nullptr, nullptr};
};
