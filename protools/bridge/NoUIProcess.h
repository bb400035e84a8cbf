// The AudioSuite process of a bridged effect: it owns a CEffect (the Pro Tools build) around the
// effect's definition, publishes the master bypass 'bypa' as control 1 and effect parameter i as
// control i + 2 ('0djp', '1djp', ... named "TD0002", "TD0003", ...), maps control values to the
// effect's parameters and renders the host's buffers through the effect. Its view is the effect's
// knob editor, held by a custom UI in a child window of the host's port window.
//
// CNoUIProcess holds the bridge's state; CNoUIProcessAS (the only class instantiated) joins it to
// the AudioSuite effect process.
#pragma once

#include <cstdint>

#include "ConnectionRecord.h"
#include "EffectProcessAS.h"
#include "INoUIProcess.h"
#include "ToolboxTypes.h"

class AudioEffect;
class CEffect;
class CFilterWrap;
class CNoUIView;
class ICustomUI;

// How a process makes its custom UI (the library installs the editor's; none by default, and then
// a process has no view) and how it finds the native window of the host's drawing port.
using CustomUIFactory = ICustomUI* (*)(INoUIProcess* process, AudioEffect* effect);
using PortWindowFunction = BridgeWindow (*)(OpaqueGrafPtr* port);
void SetCustomUIFactory(CustomUIFactory factory);
void SetPortWindowFunction(PortWindowFunction function);

constexpr int32_t kMasterBypassControl = 1;
constexpr int32_t kFirstParameterControl = 2;
// The id of the control of parameter i: the character '0' + i followed by "djp".
constexpr uint32_t ParameterControlID(int32_t parameter) {
    return 0x30646A70u + uint32_t(parameter) * 0x1000000u;
}

class CNoUIProcess : public virtual CEffectProcess, public INoUIProcess {
public:
    // Takes the definition over: the effect object made around it owns it.
    explicit CNoUIProcess(CFilterWrap* definition);
    ~CNoUIProcess() override;

    // Process operations.
    void CreateControls() override;
    // Deletes the view tree, and with it the bridge view: the process lets go of it first.
    int32_t Uninitialize() override;
    int32_t DoTokenIdle() override;
    int32_t GetViewRect(Rect* rect) override;
    int32_t SetViewPort(OpaqueGrafPtr* port) override;
    CPlugInView* CreateView() override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override;
    int32_t UpdateControlView(int32_t index, int32_t value) override;
    int32_t SetControlHighlightInfo(int32_t index, int16_t on, int16_t colour) override;
    int32_t GetControlIndexFromPoint(Point point, int32_t* index) override;
    int32_t TouchControl(int32_t index) override;
    int32_t ReleaseControl(int32_t index) override;

    // The link of the custom UI and the editor.
    void SetCustomUI(ICustomUI* ui) override;
    void Idle() override;
    BridgeModule GetModuleInstance() override;
    int16_t UsePlugInResFile() override;
    void RestoreResFile(int16_t previous) override;
    int32_t SetControlValueFromUI(int32_t index, int32_t value) override;

    CEffect* GetEffectObject() const { return effect_; }
    ICustomUI* GetCustomUI() const { return customUI_; }
    CNoUIView* GetBridgeView() const { return bridgeView_; }

protected:
    CFilterWrap* definition_;
    CEffect* effect_;

private:
    // Makes the custom UI when there is none and takes its rectangle; false when none can be made.
    bool EnsureCustomUI();

    OpaqueGrafPtr* viewPort_ = nullptr;
    ICustomUI* customUI_ = nullptr;
    Rect viewRect_{0, 0, 0, 0};
    CNoUIView* bridgeView_ = nullptr;
    BridgeModule moduleInstance_;
};

class CNoUIProcessAS : public CNoUIProcess, public CEffectProcessAS {
public:
    explicit CNoUIProcessAS(CFilterWrap* definition);

    CFilterWrap* GetEffect() const { return definition_; }

    int32_t DoRenderAudio(bool bypass) override;
    // The render on the first two input and output connections (any may be null): answers the
    // frames rendered, 0 when the connections cannot be rendered.
    int32_t RenderConnections(SFicASConnection* in0, SFicASConnection* in1, SFicASConnection* out0,
                              SFicASConnection* out1, bool bypass);

private:
    static constexpr int32_t kPassUnset = 4112;
    // Hands a rate that differs from the last one to the effect and resumes it.
    void UpdateSampleRate(float rate);

    float lastSampleRate_ = -1.0f;  // never a host rate: unset
    int32_t lastPass_ = kPassUnset;
};
