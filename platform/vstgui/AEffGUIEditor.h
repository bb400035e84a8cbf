// Editor base of the view toolkit: an AEffEditor with a fixed rectangle and a CFrame while open.
//
// Constructing it registers it with the effect (the effect's editor pointer and its has-editor
// flag). The knob mode is one process-wide setting of the toolkit.
#pragma once

#include "AEffEditor.h"
#include "GuiTypes.h"

class AudioEffect;
class CFrame;

class AEffGUIEditor : public AEffEditor {
public:
    explicit AEffGUIEditor(AudioEffect* effect);
    ~AEffGUIEditor() override;  // deletes a frame left open

    bool getRect(ERect** rect) override;
    // Replaces the editor's rectangle (what getRect reports and the next open uses).
    void setRect(const ERect& newRect) { rect = newRect; }
    bool open(void* ptr) override;  // keeps the parent window
    void close() override;
    void idle() override;  // repaints what changed
    bool onWheel(float distance) override;
    bool setKnobMode(VstInt32 mode) override;

    // Gesture notices of the toolkit's controls, passed on to the effect.
    virtual void beginEdit(VstInt32 index);
    virtual void endEdit(VstInt32 index);
    // Repaints the whole frame (the rectangle is not used: the frame always repaints itself whole).
    virtual void draw(ERect* rect);

    static VstInt32 getKnobMode();
    CFrame* getFrame() const { return frame; }

protected:
    ERect rect;
    CFrame* frame = nullptr;
};
