// Base of an effect's editor: the host opens it in a window of its own, asks its size and gives it
// idle time through the effect's dispatcher. The effect keeps a pointer to it (setEditor); whoever
// creates an editor decides who deletes it, always through the virtual destructor.
#pragma once

#include "VstInterface.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect), systemWindow(nullptr) {}
    virtual ~AEffEditor() {}

    virtual AudioEffect* getEffect() { return effect; }
    // The editor's rectangle: *rect points to it afterwards (null and false when there is none).
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // Opens the editor inside the host's window ptr; true when it opened.
    virtual bool open(void* ptr) {
        systemWindow = ptr;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() { return systemWindow != nullptr; }
    virtual void idle() {}
    // Keyboard and wheel input forwarded by the host; true when consumed.
    virtual bool onKeyDown(VstKeyCode& keyCode) { return false; }
    virtual bool onKeyUp(VstKeyCode& keyCode) { return false; }
    virtual bool onWheel(float distance) { return false; }
    // Knob mode requested by the host (0 circular, 1 relative circular, 2 linear); true when taken.
    virtual bool setKnobMode(VstInt32 mode) { return false; }
    // Told by the effect after its parameter index changed (to redraw that parameter's controls)
    // and after it switched programs.
    virtual void setParameter(VstInt32 index, float value) {}
    virtual void programChanged() {}

protected:
    AudioEffect* effect;  // not owned
    void* systemWindow;   // the host's parent window while open
};
