#include "Effect.h"

#include <cstring>

#include "AEffEditor.h"
#include "FloatUtil.h"

#ifndef SUITE_PROTOOLS_EFFECT
#include "EffectLibrary.h"
#include "IPlugCentral.h"
#endif

namespace {
constexpr char kVendor[] = "Tidemar, Inc.";
constexpr VstInt32 kVendorVersion = 1000;
}  // namespace

#ifdef SUITE_PROTOOLS_EFFECT
CEffect::CEffect(audioMasterCallback audioMaster, CFilterWrap* definition)
    : AudioEffectX(audioMaster, 0, 0), definition(definition) {
#else
CEffect::CEffect(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, 0, 0), definition(), central(nullptr) {
#endif
    numPrograms = cEffect.numPrograms = Definition().GetNumPrograms();
    numParams = cEffect.numParams = Definition().GetNumParams();
#ifndef SUITE_PROTOOLS_EFFECT
    // The central's editor registers itself with this effect (setEditor) while it is built.
    if (g_effectLibrary.createPlugCentral) {
        central = g_effectLibrary.createPlugCentral(this, LibraryPack().displayName);
        if (central) editor = central->GetEditor();
    }
#endif
    setProgram(0);
    setNumInputs(2);
    setNumOutputs(2);
    hasVu(true);
    canProcessReplacing(true);
    setUniqueID(Definition().GetID());
    if (blockSize != 0) Definition().SetBlockSize(blockSize);
    if (sampleRate != 0.0f) Definition().SetSampleRate(static_cast<int>(sampleRate));
    resume();
}

CEffect::~CEffect() {
#ifdef SUITE_PROTOOLS_EFFECT
    editor = nullptr;  // the bridge's view owns the editor
    delete definition;
#else
    if (central) central->Release();  // deletes the editor with the central object
    editor = nullptr;
#endif
}

CFilterWrap& CEffect::Definition() {
#ifdef SUITE_PROTOOLS_EFFECT
    return *definition;
#else
    return definition;
#endif
}

void CEffect::setParameter(VstInt32 index, float value) {
    // The definition holds the value to 0..1 and ignores a non-finite one; such a value changes
    // nothing, so the editor is not told of it either. The editor reads the value back from the
    // effect when it redraws.
    if (IsNonFinite(value)) return;
    Definition().SetParameter(index, value);
    if (editor) editor->setParameter(index, value);
}

float CEffect::getParameter(VstInt32 index) {
    return Definition().GetParameter(index);
}

void CEffect::setProgram(VstInt32 program) {
    // A number outside the program list is ignored: the current program and its number stay.
    if (program < 0 || program >= Definition().GetNumPrograms()) return;
    curProgram = program;
    Definition().SetProgram(program);
    if (editor) editor->programChanged();
}

void CEffect::setProgramName(char* name) {
    Definition().SetCurrentProgramName(name);
}

void CEffect::getProgramName(char* name) {
    Definition().GetCurrentProgramName(name);
}

bool CEffect::getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
    return Definition().GetProgramName(index, text);
}

void CEffect::getParameterName(VstInt32 index, char* text) {
    Definition().GetParameterName(index, text);
}

void CEffect::getParameterLabel(VstInt32 index, char* label) {
    Definition().GetParameterLabel(index, label);
}

void CEffect::getParameterDisplay(VstInt32 index, char* text) {
    Definition().GetParameterDisplay(index, text);
}

void CEffect::setSampleRate(float rate) {
    // A rate the effect cannot run at is not taken: the base and the definition keep the last one,
    // and nothing converts it to an integer.
    if (!(rate >= kLowestSampleRate && rate <= kHighestSampleRate)) return;
    AudioEffectX::setSampleRate(rate);
    Definition().SetSampleRate(static_cast<int>(rate));
}

void CEffect::setBlockSize(VstInt32 frames) {
    AudioEffectX::setBlockSize(frames);
    Definition().SetBlockSize(frames);
}

void CEffect::suspend() {
    Definition().Reset();
}

void CEffect::resume() {
    Definition().Reset();
    AudioEffectX::resume();
}

VstInt32 CEffect::startProcess() {
    Definition().Reset();
    return 0;
}

VstInt32 CEffect::stopProcess() {
    return 0;
}

void CEffect::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    Definition().Process(inputs, outputs, sampleFrames, false);
}

#if SUITE_VST_VERSION < 2400
void CEffect::process(float** inputs, float** outputs, VstInt32 sampleFrames) {
    Definition().Process(inputs, outputs, sampleFrames, true);
}
#endif

bool CEffect::getEffectName(char* name) {
    Definition().GetName(name);
    return true;
}

bool CEffect::getProductString(char* text) {
    Definition().GetName(text);
    return true;
}

bool CEffect::getVendorString(char* text) {
    std::memcpy(text, kVendor, sizeof kVendor);
    return true;
}

VstInt32 CEffect::getVendorVersion() {
    return kVendorVersion;
}

VstPlugCategory CEffect::getPlugCategory() {
    return kPlugCategEffect;
}
