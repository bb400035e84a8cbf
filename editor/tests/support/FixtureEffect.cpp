/*
 * Implements the test effect: each FixtureEffect keeps its parameter values and presets from a
 * FixtureSpec, asks the given create function for a central, takes the central's editor as its own
 * and passes parameter and program changes on to it. FixtureHost answers the effect's calls to the
 * host and appends automation and begin/end edit indices to the global gHost, which nothing here
 * clears. The central is released when the effect is destroyed.
 */
#include "FixtureEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AEffEditor.h"

// One record for every FixtureEffect, because the host callback gets no context of its own; its
// vendor and product strings answer the host-string opcodes.
HostRecord gHost;

namespace {
// snprintf cuts the text to size - 1 characters and always terminates it, so the fixed buffer
// sizes passed below (64, 8, 24, 32) are never overrun.
void Copy(char* out, const std::string& text, size_t size) {
    std::snprintf(out, size, "%s", text.c_str());
}
}  // namespace

VstIntPtr VSTCALLBACK FixtureHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr,
                                  float opt) {
    switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterAutomate:
            // Each automation call is stored as an (index, value) pair, in order of arrival.
            gHost.automated.emplace_back(index, opt);
            return 1;
        case audioMasterBeginEdit:
            gHost.beginEdits.push_back(index);
            return 1;
        case audioMasterEndEdit:
            gHost.endEdits.push_back(index);
            return 1;
        case audioMasterGetVendorString:
            Copy(static_cast<char*>(ptr), gHost.vendor, 64);
            return 1;
        case audioMasterGetProductString:
            Copy(static_cast<char*>(ptr), gHost.product, 64);
            return 1;
        default:
            return 0;
    }
}

FixtureSpec FilterSweep() {
    return {"Tidemar Filter Sweep",
            {"Center Frequency", "16 kHz", "Resonance", " Mix", "Sweep Rate"},
            {{"Slow Sweep", {0.2f, 0.5f, 0.3f, 0.7f, 0.1f}},
             {"Fast Sweep", {0.8f, 0.25f, 0.6f, 1.0f, 0.9f}},
             {"Wide", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}}}};
}

FixtureSpec WithParams(size_t n) {
    FixtureSpec spec{"Tidemar Adjust Highs", {}, {{"Default", {}}}};
    for (size_t i = 0; i < n; ++i) {
        spec.params.push_back("Knob " + std::to_string(i));
        spec.presets[0].second.push_back(0.5f);
    }
    return spec;
}

FixtureEffect::FixtureEffect(CreatePlugCentralProc create, const char* packName, FixtureSpec spec)
    : AudioEffectX(FixtureHost, static_cast<VstInt32>(spec.presets.size()),
                   static_cast<VstInt32>(spec.params.size())),
      spec_(std::move(spec)),
      values_(spec_.params.size(), 0.f) {
    // A null create function leaves the effect with no central and no editor. setProgram(0) runs
    // after the editor is taken, so the editor also gets programChanged for the first preset.
    if (create) {
        central_ = create(this, packName);
        if (central_) editor = central_->GetEditor();
    }
    setProgram(0);
}

FixtureEffect::~FixtureEffect() {
    // The editor belongs to the central, so the pointer is cleared once the central is released.
    if (central_) central_->Release();
    editor = nullptr;
}

void FixtureEffect::setParameter(VstInt32 index, float value) {
    // Out-of-range indices are dropped before storing, so the editor only ever sees valid indices.
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) return;
    values_[static_cast<size_t>(index)] = value;
    if (editor) editor->setParameter(index, value);
}

float FixtureEffect::getParameter(VstInt32 index) {
    return index >= 0 && static_cast<size_t>(index) < values_.size()
               ? values_[static_cast<size_t>(index)]
               : 0.f;
}

void FixtureEffect::setProgram(VstInt32 program) {
    // curProgram is set even when out of range, but values are copied only for a known preset and
    // only up to the shorter of the two lengths.
    curProgram = program;
    if (program >= 0 && static_cast<size_t>(program) < spec_.presets.size()) {
        const std::vector<float>& v = spec_.presets[static_cast<size_t>(program)].second;
        for (size_t i = 0; i < values_.size() && i < v.size(); ++i) values_[i] = v[i];
    }
    if (editor) editor->programChanged();
}

void FixtureEffect::getParameterName(VstInt32 index, char* text) {
    Copy(text,
         index >= 0 && static_cast<size_t>(index) < spec_.params.size()
             ? spec_.params[static_cast<size_t>(index)]
             : "",
         64);
}

void FixtureEffect::getParameterLabel(VstInt32, char* text) {
    Copy(text, "%", 8);
}

void FixtureEffect::getParameterDisplay(VstInt32 index, char* text) {
    // The display shows the value times 100, rounded: 0.25 gives "25" and 0.005 gives lround(0.5)
    // = 1.
    std::snprintf(text, 8, "%d", static_cast<int>(std::lround(getParameter(index) * 100.f)));
}

bool FixtureEffect::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    if (index < 0 || static_cast<size_t>(index) >= spec_.presets.size()) return false;
    Copy(text, spec_.presets[static_cast<size_t>(index)].first, 24);
    return true;
}

bool FixtureEffect::getEffectName(char* name) {
    Copy(name, spec_.effectName, 32);
    return true;
}
