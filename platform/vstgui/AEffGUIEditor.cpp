/*
 * Implements the toolkit editor base: the constructor registers the editor with its effect,
 * getRect hands out the stored rectangle, and idle and draw forward to the frame while one exists.
 * onWheel turns a wheel distance into a WM_MOUSEWHEEL message to the frame's window. Gesture
 * notices go to the effect as an AudioEffectX, and the knob mode is one file-scope value shared by
 * every editor.
 */
#include "AEffGUIEditor.h"

#include <windows.h>

#include "AudioEffectX.h"
#include "CFrame.h"

namespace {
// Circular until setKnobMode stores another value; any value is accepted.
VstInt32 gKnobMode = kCircularMode;
}

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect), rect{0, 0, 0, 0} {
    if (effect) effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor() {
    delete frame;
}

bool AEffGUIEditor::getRect(ERect** r) {
    if (!r) return false;
    *r = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr) {
    AEffEditor::open(ptr);
    return true;
}

void AEffGUIEditor::close() {
    AEffEditor::close();
}

void AEffGUIEditor::idle() {
    if (frame) frame->idle();
}

bool AEffGUIEditor::onWheel(float distance) {
    if (!frame || !frame->getSystemWindow()) return false;
    POINT screen;
    GetCursorPos(&screen);
    DWORD keys =
        (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    // Distances are scaled to wheel units, e.g. 1.5 becomes 180, and the cursor goes in screen
    // coordinates, as WM_MOUSEWHEEL carries them.
    SendMessageW(frame->getSystemWindow(), WM_MOUSEWHEEL,
                 MAKEWPARAM(keys, static_cast<short>(distance * WHEEL_DELTA)),
                 MAKELPARAM(screen.x, screen.y));
    return true;
}

bool AEffGUIEditor::setKnobMode(VstInt32 mode) {
    gKnobMode = mode;
    return true;
}

VstInt32 AEffGUIEditor::getKnobMode() {
    return gKnobMode;
}

void AEffGUIEditor::beginEdit(VstInt32 index) {
    if (effect) static_cast<AudioEffectX*>(effect)->beginEdit(index);
}

void AEffGUIEditor::endEdit(VstInt32 index) {
    if (effect) static_cast<AudioEffectX*>(effect)->endEdit(index);
}

void AEffGUIEditor::draw(ERect* r) {
    if (frame) frame->redraw();
}
