// The VST 2.x extensions of the effect object: indexed program names, texts and category for the
// host, process start and stop, queries to the host and parameter edit gestures. The interface
// version the library is built for (2400 or 2300) is what getVstVersion reports.
#pragma once

#include "AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    // Effect side.
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
        return false;
    }
    virtual bool canParameterBeAutomated(VstInt32 index) { return true; }
    virtual bool string2parameter(VstInt32 index, char* text) { return false; }
    virtual bool getEffectName(char* name) { return false; }
    virtual bool getVendorString(char* text) { return false; }
    virtual bool getProductString(char* text) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstInt32 canDo(char* text) { return 0; }
    virtual VstPlugCategory getPlugCategory();
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual bool setBypass(bool onOff) { return false; }
    virtual bool setProcessPrecision(VstInt32 precision) { return false; }
    virtual void setBlockSizeAndSampleRate(VstInt32 frames, float rate);
    virtual void isSynth(bool state = true);

    // Host side: each returns false or 0 without a host callback or when the host does not answer.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    virtual bool getHostVendorString(char* text);   // text: 64 bytes
    virtual bool getHostProductString(char* text);  // text: 64 bytes
    virtual VstInt32 getHostVendorVersion();
    virtual VstInt32 canHostDo(char* text);
    virtual bool sizeWindow(VstInt32 width, VstInt32 height);
    virtual bool updateDisplay();
    virtual bool ioChanged();
};
