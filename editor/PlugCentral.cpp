#include "PlugCentral.h"

#include <cstring>
#include <new>

#include "AudioEffectX.h"
#include "GUIEditor.h"
#include "PackData.h"
#include "PackOptions.h"

namespace {
HINSTANCE gModule = nullptr;
bool gPackOptionsInitialised = false;
}  // namespace

void SetCentralModule(HINSTANCE module) {
    gModule = module;
}

CPlugCentralWin::~CPlugCentralWin() {
    delete editor_;
}

AEffEditor* CPlugCentralWin::GetEditor() {
    return editor_;
}

void CPlugCentralWin::Release() {
    delete this;
}

long CPlugCentralWin::ShowOptions(HWND parent) {
    return GetPackOptions().ShowOptionsDialog(parent);
}

bool CPlugCentralWin::GetKnobsDragVertical() {
    return GetPackOptions().GetKnobsDragVertical();
}

long CPlugCentralWin::ShowHelp(HWND parent, int mapId) {
    return GetPackOptions().ShowHelp(parent, mapId);
}

void CPlugCentralWin::Init(AudioEffectX* effect) {
    if (!effect) return;
    DetectHost(effect);
    if (!gPackOptionsInitialised) {
        const PackData& pack = ThisPackData();
        GetPackOptions().Init(gModule, pack.helpFileName, pack.productTitle);
        gPackOptionsInitialised = true;  // only once Init went through (it may run out of memory)
    }
    if (hostCode_ != 0) editor_ = new CGUIEditor(this, effect);
}

int CPlugCentralWin::HostCodeOf(const char* text) {
    static const struct {
        const char* substring;
        int code;
    } kHosts[] = {{"Pinnacle Studio", 0}, {"Pinnacle", 0}, {"Premiere", 2},
                  {"Liquid", 6},          {"Vegas", 3},    {"EDIUS", 4}};
    for (const auto& h : kHosts)
        if (std::strstr(text, h.substring)) return h.code;
    return 6;
}

void CPlugCentralWin::DetectHost(AudioEffectX* effect) {
    // The host writes at most 64 bytes into each buffer; larger zeroed buffers leave room to spare.
    char vendor[260] = {};
    char product[260] = {};
    effect->getHostVendorString(vendor);
    effect->getHostProductString(product);
    vendor[sizeof vendor - 1] = 0;
    product[sizeof product - 1] = 0;
    char text[sizeof vendor + sizeof product + 1];
    std::strcpy(text, vendor);
    std::strcat(text, " ");
    std::strcat(text, product);
    hostCode_ = HostCodeOf(text);
}

extern "C" __declspec(dllexport) IPlugCentral* CreatePlugCentral(AudioEffectX* effect,
                                                                 const char* packName) {
    // No exception may leave this function: the caller is another library, possibly built to
    // unwind differently. Running out of memory means no central, and the effect runs without.
    CPlugCentralWin* central = nullptr;
    try {
        central = new CPlugCentralWin();
        central->Init(effect);
        return central;
    } catch (...) {
        if (central) central->Release();
        return nullptr;
    }
}
