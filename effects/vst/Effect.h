// CEffect: the VST effect object of one effect instance. It owns the instance's effect definition
// (a filter chain) and turns every host call into a call on that definition.
//
// Two builds of the same class:
//  - the VST build (default): the definition is the library's CTDEffect, held by value, and the
//    object asks the pack's plug-in central for its editor;
//  - the Pro Tools build (SUITE_PROTOOLS_EFFECT): the definition is handed to the constructor and
//    owned from then on; there is no plug-in central.
// On the 2.3 interface (SUITE_VST_VERSION 2300) the accumulating process is served as well.
#pragma once

#include "AudioEffectX.h"
#include "FilterWrap.h"

#ifndef SUITE_PROTOOLS_EFFECT
#include "TDEffect.h"
class IPlugCentral;
#endif

class CEffect : public AudioEffectX {
public:
#ifdef SUITE_PROTOOLS_EFFECT
    CEffect(audioMasterCallback audioMaster, CFilterWrap* definition);
#else
    explicit CEffect(audioMasterCallback audioMaster);
#endif
    ~CEffect() override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void setSampleRate(float rate) override;
    void setBlockSize(VstInt32 frames) override;
    void suspend() override;
    void resume() override;
    VstInt32 startProcess() override;
    VstInt32 stopProcess() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
#if SUITE_VST_VERSION < 2400
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override;
#endif
    bool getEffectName(char* name) override;
    bool getProductString(char* text) override;
    bool getVendorString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstPlugCategory getPlugCategory() override;

    CFilterWrap& Definition();

    // The sample rates passed on to the definition; any other rate (not a number, infinite, out of
    // range) leaves the effect at the last one. The AudioSuite bridge accepts the same range.
    static constexpr float kLowestSampleRate = 1000.0f;
    static constexpr float kHighestSampleRate = 768000.0f;

private:
#ifdef SUITE_PROTOOLS_EFFECT
    CFilterWrap* definition;  // owned
#else
    CTDEffect definition;
    IPlugCentral* central;  // owned: released by the destructor
#endif
};
