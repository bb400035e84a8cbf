// The effect side of the VST 2 interface: owns the effect record the host sees and turns the
// host's calls through it into virtual calls on the effect object. The class layout is the same
// in both interface variants (2.4 and 2.3), so that a plug-in central library can call into any
// effect library of its bitness.
#pragma once

#include "VstInterface.h"

class AEffEditor;

class AudioEffect {
public:
    // Record at birth: magic, the five callbacks, the counts given, 1 input, 2 outputs, no flags,
    // unique id 'NoEf', version 1; sample rate 44100, block size 1024, program 0, no editor.
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    // Deletes the editor it still points to.
    virtual ~AudioEffect();

    // Host calls, reached through the record.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setParameter(VstInt32 index, float value) {}
    virtual float getParameter(VstInt32 index) { return 0.0f; }
    // Accumulating process: adds the effect's output to what the outputs hold. The base leaves the
    // outputs as they are (the call is deprecated on 2.4).
    virtual void process(float** inputs, float** outputs, VstInt32 sampleFrames) {}
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {}
    virtual void processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) {}
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgramName(char* name) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual void getParameterLabel(VstInt32 index, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32 index, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32 index, char* text) { *text = 0; }
    // No chunks: the host saves programs as parameter values.
    virtual VstInt32 getChunk(void** data, bool isPreset) { return 0; }
    virtual VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) { return 0; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(VstInt32 frames) { blockSize = frames; }
    virtual float getVu() { return 0.0f; }

    // Editor: the pointer and the record's has-editor flag follow each other.
    virtual void setEditor(AEffEditor* newEditor);
    virtual AEffEditor* getEditor() { return editor; }

    // Effect to host: the parameter changed by the user (sets it, then tells the host; no call
    // without a host callback).
    virtual void setParameterAutomated(VstInt32 index, float value);
    // The host's VST version (0 when there is no host or it is no VST host).
    virtual VstInt32 getMasterVersion();
    virtual VstInt32 getCurrentUniqueId();
    virtual void masterIdle();

    // Record settings.
    AEffect* getAeffect() { return &cEffect; }
    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) { setFlag(effFlagsCanDoubleReplacing, state); }
    void hasVu(bool state = true) { setFlag(effFlagsHasVu, state); }
    void hasClip(bool state = true) { setFlag(effFlagsHasClip, state); }
    void canMono(bool state = true) { setFlag(effFlagsCanMono, state); }
    void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }

    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }
    VstInt32 getNumPrograms() const { return numPrograms; }
    VstInt32 getNumParams() const { return numParams; }
    audioMasterCallback getAudioMaster() const { return audioMaster; }

protected:
    void setFlag(VstInt32 flag, bool state);
    // The host callback, or 0 when there is none.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    audioMasterCallback audioMaster;
    AEffEditor* editor;
    float sampleRate;
    VstInt32 blockSize;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram;
    AEffect cEffect;
};
