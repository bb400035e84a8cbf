#include "NoUIProcess.h"

#include <cstdio>
#include <cstring>

#include "CNoResourceView.h"
#include "CNoUIView.h"
#include "ControlValueMapping.h"
#include "FourCharCode.h"
#include "ICustomUI.h"
#include "PlugInEntry.h"
#include "PlugInModule.h"
#include "PluginControlContinuous.h"
#include "PluginControlDiscrete.h"
#include "ProcessGroupInterface.h"
#include "ValueText.h"
// Last: it brings in the system headers, whose macros would rename members of the headers above.
#include "Effect.h"

namespace {

CustomUIFactory gCustomUIFactory = nullptr;
PortWindowFunction gPortWindow = nullptr;

constexpr int kDefinitionBlockSize = 512;

}  // namespace

void SetCustomUIFactory(CustomUIFactory factory) {
    gCustomUIFactory = factory;
}
void SetPortWindowFunction(PortWindowFunction function) {
    gPortWindow = function;
}

// --- CNoUIProcess

CNoUIProcess::CNoUIProcess(CFilterWrap* definition)
    : definition_(definition),
      effect_(new CEffect(nullptr, definition)),
      moduleInstance_(static_cast<BridgeModule>(GetPlugInModuleHandle())) {}

CNoUIProcess::~CNoUIProcess() {
    delete customUI_;  // with the editor, which is registered with the effect object
    customUI_ = nullptr;
    delete effect_;  // with the definition
    effect_ = nullptr;
    definition_ = nullptr;
}

void CNoUIProcess::CreateControls() {
    AddControl(new CPluginControl_OnOff(FourCharCode("bypa"), "Master Bypass\nBypass", 0, true,
                                        nullptr, nullptr));
    DefineMasterBypassControl(kMasterBypassControl);
    const int count = definition_ ? definition_->GetNumParams() : 0;
    for (int i = 0; i < count; ++i) {
        char name[32] = {};
        std::snprintf(name, sizeof name, "TD%04d", i + kFirstParameterControl);
        const double defaultValue = effect_ ? effect_->getParameter(i) : 0.5;
        AddControl(new CPluginControl_LinearGain(ParameterControlID(i), name, 0.0, 1.0, 0.01,
                                                 defaultValue, true, &kUnitPrefixes[kUnitPrefixOne],
                                                 &kUnitPrefixes[kUnitPrefixCount - 1]));
    }
    if (definition_) {
        definition_->SetNumChannels(NumInputs());
        definition_->SetSampleRate(GetSampleRate());
        definition_->SetBlockSize(kDefinitionBlockSize);
    }
}

int32_t CNoUIProcess::Uninitialize() {
    bridgeView_ = nullptr;
    return CEffectProcess::Uninitialize();
}

int32_t CNoUIProcess::DoTokenIdle() {
    int32_t status = CEffectProcess::DoTokenIdle();
    if (customUI_) customUI_->Idle();
    return status;
}

bool CNoUIProcess::EnsureCustomUI() {
    if (!customUI_) {
        if (!gCustomUIFactory) return false;
        customUI_ = gCustomUIFactory(this, effect_);
        if (!customUI_) return false;
        customUI_->GetRect(&viewRect_.left, &viewRect_.top, &viewRect_.right, &viewRect_.bottom);
    }
    return true;
}

int32_t CNoUIProcess::GetViewRect(Rect* rect) {
    if (EnsureCustomUI())
        customUI_->GetRect(&viewRect_.left, &viewRect_.top, &viewRect_.right, &viewRect_.bottom);
    *rect = viewRect_;
    return 0;
}

CPlugInView* CNoUIProcess::CreateView() {
    CNoResourceView* view = nullptr;
    bridgeView_ = nullptr;  // the bridge view of a new tree, if it holds one
    try {
        if (!EnsureCustomUI()) return nullptr;
        view = new CNoResourceView;
        const int16_t width = viewRect_.right;
        const int16_t height = viewRect_.bottom;
        view->SetSize(width, height);
        CCustomView* added = view->AddViewFromText(kNoUIViewDescription, 0, 0, width, height, true);
        if (auto* bridgeView = dynamic_cast<CNoUIView*>(added)) {
            bridgeView_ = bridgeView;
            bridgeView_->SetCustomUI(customUI_);
        }
        return view;
    } catch (...) {
        delete customUI_;
        customUI_ = nullptr;
        bridgeView_ = nullptr;
        delete view;
        return nullptr;
    }
}

int32_t CNoUIProcess::SetViewPort(OpaqueGrafPtr* port) {
    viewPort_ = port;
    int32_t status = CEffectProcess::SetViewPort(port);
    if (port) {
        if (!customUI_) return status;
        BridgeWindow window = gPortWindow ? gPortWindow(port) : nullptr;
        customUI_->Open(window, 0, 0);
        if (bridgeView_) bridgeView_->SetEnabled(true);
        customUI_->Draw(viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom);
    } else {
        if (customUI_) customUI_->Close();
        if (bridgeView_) bridgeView_->SetEnabled(false);
    }
    return status;
}

int32_t CNoUIProcess::GetControlValue(int32_t index, int32_t* value) {
    return CEffectProcess::GetControlValue(index, value);
}

int32_t CNoUIProcess::SetControlValue(int32_t index, int32_t value) {
    if (index >= kFirstParameterControl && effect_)
        effect_->setParameterAutomated(index - kFirstParameterControl,
                                       ControlValueToParameter(value));
    return CEffectProcess::SetControlValue(index, value);
}

int32_t CNoUIProcess::GetControlDefaultValue(int32_t index, int32_t* value) {
    if (index >= kFirstParameterControl && effect_) {
        *value = ParameterToControlValue(effect_->getParameter(index - kFirstParameterControl));
        CEffectProcess::SetControlValue(index, *value);
        return 0;
    }
    return CEffectProcess::GetControlDefaultValue(index, value);
}

int32_t CNoUIProcess::UpdateControlView(int32_t index, int32_t value) {
    if (customUI_) customUI_->SetControlValue(index, value);
    return 0;
}

int32_t CNoUIProcess::SetControlHighlightInfo(int32_t, int16_t, int16_t) {
    return 0;
}

int32_t CNoUIProcess::GetControlIndexFromPoint(Point point, int32_t* index) {
    *index = 0;
    if (customUI_) customUI_->GetControlIndexFromPoint(point.h, point.v, index);
    return 0;
}

int32_t CNoUIProcess::TouchControl(int32_t index) {
    return CEffectProcess::TouchControl(index);
}
int32_t CNoUIProcess::ReleaseControl(int32_t index) {
    return CEffectProcess::ReleaseControl(index);
}

void CNoUIProcess::SetCustomUI(ICustomUI* ui) {
    customUI_ = ui;
}

void CNoUIProcess::Idle() {
    static_cast<CProcess*>(this)->Idle(nullptr);
    if (gProcessGroup) gProcessGroup->YieldLock();
}

BridgeModule CNoUIProcess::GetModuleInstance() {
    return moduleInstance_;
}
int16_t CNoUIProcess::UsePlugInResFile() {
    return ::UsePlugInResFile();
}
void CNoUIProcess::RestoreResFile(int16_t previous) {
    ::RestoreResFile(previous);
}

int32_t CNoUIProcess::SetControlValueFromUI(int32_t index, int32_t value) {
    return CEffectProcess::SetControlValue(index, value);
}

// --- CNoUIProcessAS

CNoUIProcessAS::CNoUIProcessAS(CFilterWrap* definition) : CNoUIProcess(definition) {}

void CNoUIProcessAS::UpdateSampleRate(float rate) {
    // A rate the effect cannot run at (not a number, infinite, out of range) is not passed on:
    // the effect keeps the last one, and the last one stays the rate to compare with.
    if (!(rate >= CEffect::kLowestSampleRate && rate <= CEffect::kHighestSampleRate)) return;
    if (rate != lastSampleRate_) {
        lastSampleRate_ = rate;
        effect_->setSampleRate(rate);
        // As a VST host resumes an effect after giving it a new rate: the block starts from the
        // state a fresh stream at this rate has, so both builds render the same audio.
        effect_->resume();
    }
}

int32_t CNoUIProcessAS::DoRenderAudio(bool bypass) {
    return RenderConnections(static_cast<SFicASConnection*>(GetInputConnection(0)),
                             static_cast<SFicASConnection*>(GetInputConnection(1)),
                             static_cast<SFicASConnection*>(GetOutputConnection(0)),
                             static_cast<SFicASConnection*>(GetOutputConnection(1)), bypass);
}

int32_t CNoUIProcessAS::RenderConnections(SFicASConnection* in0, SFicASConnection* in1,
                                          SFicASConnection* out0, SFicASConnection* out1,
                                          bool bypass) {
    // A new pass of the host (after the first) starts the effect afresh.
    const int32_t pass = GetPassValue();
    if (pass != lastPass_) {
        if (lastPass_ != kPassUnset && definition_) definition_->Reset();
        lastPass_ = pass;
    }
    if (!effect_) return 0;

    // Stereo on the first two inputs and outputs when all four are connected, else mono on the
    // first ones. The host hands output buffers at least as long as the input; an output record's
    // frame count is the library's answer of the last render, never the room of its buffer.
    const bool stereo = in0 && in1 && out0 && out1;
    const int channels = stereo ? 2 : 1;
    SFicASConnection* const ins[2] = {in0, stereo ? in1 : nullptr};
    SFicASConnection* const outs[2] = {out0, stereo ? out1 : nullptr};
    for (int c = 0; c < channels; ++c)
        if (!ins[c] || !outs[c] || !ins[c]->fSamples || !outs[c]->fSamples) return 0;
    const int32_t n = in0->fFrames;
    if (stereo && in1->fFrames != n) return 0;
    if (n < 0) return 0;

    if (bypass) {
        for (int c = 0; c < channels; ++c)
            std::memmove(outs[c]->fSamples, ins[c]->fSamples, size_t(n) * sizeof(float));
    } else {
        float* inputs[2] = {in0->fSamples, stereo ? in1->fSamples : nullptr};
        float* outputs[2] = {out0->fSamples, stereo ? out1->fSamples : nullptr};
        if (!stereo && definition_ && definition_->GetMonoToStereo()) {
            inputs[1] = inputs[0];
            outputs[1] = outputs[0];
        }
        UpdateSampleRate(in0->fSampleRate);
        effect_->setNumInputs(channels);
        effect_->setNumOutputs(channels);
        // The effect clears the outputs, and reads copies of inputs that are also outputs.
        effect_->processReplacing(inputs, outputs, n);
    }
    for (int c = 0; c < channels; ++c) outs[c]->fFrames = n;
    for (int c = 0; c < channels; ++c) ins[c]->fFrames = 0;
    return n;
}
