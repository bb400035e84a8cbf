// What an effect library knows process-wide: the plug-in central it bound while attaching (module
// and its CreatePlugCentral export, both null when there is none) and its pack's display name.
// Written only while the library attaches and detaches; read by every CEffect.
#pragma once

#include "IPlugCentral.h"
#include "Pack.h"

struct EffectLibraryBinding {
    void* centralModule;
    CreatePlugCentralProc createPlugCentral;
};

extern EffectLibraryBinding g_effectLibrary;

// The pack of the library's effect: its product key, central file names and the display name
// handed to CreatePlugCentral (e.g. "Tidemar Purlane").
const PackConstants& LibraryPack();
