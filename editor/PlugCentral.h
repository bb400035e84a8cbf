// The plug-in central of one effect instance: decides whether the instance gets an editor, owns
// it, and gives access to the pack's options dialog, knob preference and help.
#pragma once

#include "IPlugCentral.h"

class CGUIEditor;

class CPlugCentralWin final : public IPlugCentral {
public:
    AEffEditor* GetEditor() override;
    void Release() override;
    long ShowOptions(HWND parent) override;
    bool GetKnobsDragVertical() override;
    long ShowHelp(HWND parent, int mapId) override;

    // Classifies the host, initialises the pack options with the first effect of the library and
    // creates the editor unless the host is one that gets none. Nothing happens without an effect.
    void Init(AudioEffectX* effect);
    void DetectHost(AudioEffectX* effect);

    // Host code of a "vendor product" text: 0 (no editor) for "Pinnacle", 2 "Premiere", 6
    // "Liquid", 3 "Vegas", 4 "EDIUS", else 6; the first substring found decides.
    static int HostCodeOf(const char* hostText);

private:
    ~CPlugCentralWin();  // through Release only

    CGUIEditor* editor_ = nullptr;
    int hostCode_ = 6;
};

// Stores the central library's own module (at process attach).
void SetCentralModule(HINSTANCE module);

extern "C" __declspec(dllexport) IPlugCentral* CreatePlugCentral(AudioEffectX* effect,
                                                                 const char* packName);
