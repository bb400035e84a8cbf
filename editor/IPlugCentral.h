// The boundary between an effect library and its pack's plug-in central library. The effect
// library binds the central's one export, CreatePlugCentral, by name at load time and asks it for
// one IPlugCentral per effect instance; the object owns the instance's editor and is destroyed by
// Release (never by delete: the object lives in the other library's heap).
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
using HWND = void*;
#endif

class AEffEditor;
class AudioEffectX;

class IPlugCentral {
public:
    // The instance's editor, or null when the host gets none. Owned by this object.
    virtual AEffEditor* GetEditor() = 0;
    // Destroys the object and its editor.
    virtual void Release() = 0;
    // The pack's modal options dialog over parent: 1 after OK, 0 after Cancel.
    virtual long ShowOptions(HWND parent) = 0;
    // The knob mouse-mode preference: true for vertical dragging.
    virtual bool GetKnobsDragVertical() = 0;
    // Opens the pack's help at the topic mapId.
    virtual long ShowHelp(HWND parent, int mapId) = 0;

protected:
    ~IPlugCentral() = default;  // not virtual: the interface has exactly the five slots above
};

// The type of the export "CreatePlugCentral": (effect, pack display name) -> a new object, or
// null. C linkage, undecorated in both bitnesses; the effect library finds it with GetProcAddress.
extern "C" {
typedef IPlugCentral* (*CreatePlugCentralProc)(AudioEffectX* effect, const char* packName);
}
