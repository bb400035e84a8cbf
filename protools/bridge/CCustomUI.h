// The custom UI of a bridged effect: the effect's knob editor (the editor's Pro Tools build) in a
// child window of class "Local" inside the window of the host's drawing port.
#pragma once

#include "ICustomUI.h"

class AudioEffect;
class CGUIEditor;

class CCustomUI : public ICustomUI {
public:
    // Registers the window class when needed and creates the (closed) editor.
    CCustomUI(INoUIProcess* process, AudioEffect* effect);
    // Deletes the editor (and takes it off the effect); a child window still open is destroyed with
    // it.
    ~CCustomUI() override;
    CCustomUI(const CCustomUI&) = delete;
    CCustomUI& operator=(const CCustomUI&) = delete;

    // Opens the editor in a new child window 80 pixels below the top of parent (y is not used).
    // A window still open is closed first. False without parent; throws the system error code
    // (unsigned long) when no window is made.
    bool Open(BridgeWindow parent, int16_t x, int16_t y) override;
    // Closes the editor and destroys the child window; false when none is open.
    bool Close() override;
    // Shows a parameter control's value (index 2 and up) in the editor.
    int32_t SetControlValue(int32_t index, int32_t value) override;
    void Idle() override;
    // Repaints the editor from its top edge, whatever top is given.
    void Draw(int16_t left, int16_t top, int16_t right, int16_t bottom) override;
    // The editor's rectangle, kept in the rectangle field as well.
    void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override;
    // Keeps the rectangle as the window size of the next Open.
    void SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) override;
    // Every point belongs to the first parameter's control.
    void GetControlIndexFromPoint(int16_t x, int16_t y, int32_t* index) override;

    CGUIEditor* GetEditor() const { return editor_; }
    BridgeWindow GetChildWindow() const { return child_; }

private:
    BridgeWindow parent_ = nullptr;
    BridgeWindow child_ = nullptr;
    int16_t top_ = 0, left_ = 0, bottom_ = 0, right_ = 0;
    AudioEffect* effect_;
    CGUIEditor* editor_;
};

CCustomUI* CreateCustomUI(INoUIProcess* process, AudioEffect* effect);
// Makes the bridge's processes show their effect's editor through CCustomUI.
void InstallCustomUI();

// Registers the window class "Local" once per library: its atom, or the system error code when
// registration fails. UnregisterCustomUIClass removes it (when the library unloads).
unsigned long InitCustomUIClass();
void UnregisterCustomUIClass();
