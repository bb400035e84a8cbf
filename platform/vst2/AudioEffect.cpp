/*
 * Binds an AudioEffect object to the C record the host calls. The constructor fills the record
 * with static callbacks and a back pointer, and each callback recovers the object from that
 * pointer and forwards to a virtual method. The dispatcher turns opcodes into those virtual calls,
 * and calls back to the host go through callHost. The effClose path deletes the object, so the
 * record cannot be used after it.
 */
#include "AudioEffect.h"

#include <cstring>

#include "AEffEditor.h"

namespace {

// Recovers the object from the record's back pointer. A null record or an unset object gives null,
// and every callback below then does nothing or answers 0.
AudioEffect* EffectOf(AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr VSTCALLBACK DispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                     void* ptr, float opt) {
    AudioEffect* effect = EffectOf(e);
    if (!effect) return 0;
    if (opcode == effClose) {
        // The host gives up the instance: close it, then free it; the record dies with it.
        effect->dispatcher(opcode, index, value, ptr, opt);
        delete effect;
        return 1;
    }
    // Every other opcode goes to the virtual dispatcher, so a derived class's override of it sees
    // the call.
    return effect->dispatcher(opcode, index, value, ptr, opt);
}

void VSTCALLBACK ProcessAccumulating(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    if (AudioEffect* effect = EffectOf(e)) effect->process(inputs, outputs, frames);
}

void VSTCALLBACK ProcessReplacing(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    if (AudioEffect* effect = EffectOf(e)) effect->processReplacing(inputs, outputs, frames);
}

#if SUITE_VST_VERSION >= 2400
void VSTCALLBACK ProcessDoubleReplacing(AEffect* e, double** inputs, double** outputs,
                                        VstInt32 frames) {
    if (AudioEffect* effect = EffectOf(e)) effect->processDoubleReplacing(inputs, outputs, frames);
}
#endif

void VSTCALLBACK SetParameter(AEffect* e, VstInt32 index, float value) {
    if (AudioEffect* effect = EffectOf(e)) effect->setParameter(index, value);
}

float VSTCALLBACK GetParameter(AEffect* e, VstInt32 index) {
    AudioEffect* effect = EffectOf(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster),
      editor(nullptr),
      sampleRate(44100.0f),
      blockSize(1024),
      numPrograms(numPrograms),
      numParams(numParams),
      curProgram(0) {
    // Zeroing first leaves the flags, the reserved fields, initial delay, the unused qualities and
    // future at 0. It also keeps processDoubleReplacing null when the 2.3 variant is built.
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = DispatchEffect;
    cEffect.process = ProcessAccumulating;
    cEffect.setParameter = SetParameter;
    cEffect.getParameter = GetParameter;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.object = this;
    cEffect.uniqueID = VstFourCC('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = ProcessReplacing;
#if SUITE_VST_VERSION >= 2400
    cEffect.processDoubleReplacing = ProcessDoubleReplacing;
#endif
}

AudioEffect::~AudioEffect() {
    delete editor;
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
    // Sets or clears only the given bits. With flags 0, turning HasEditor on gives 1, adding
    // IsSynth gives 257, then turning HasEditor off gives 256.
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    // The flag follows the pointer, so passing null also clears the has-editor bit the host reads.
    editor = newEditor;
    setFlag(effFlagsHasEditor, newEditor != nullptr);
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    // The value is stored before the host is told, so a getParameter call made while the host
    // handles the automation already sees the new value.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion() {
    return static_cast<VstInt32>(callHost(audioMasterVersion, 0, 0, nullptr, 0.0f));
}

VstInt32 AudioEffect::getCurrentUniqueId() {
    return static_cast<VstInt32>(callHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f));
}

void AudioEffect::masterIdle() {
    callHost(audioMasterIdle, 0, 0, nullptr, 0.0f);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    // The text opcodes share ptr as a char buffer. Each one is guarded against null because the
    // base getters write a terminator through it.
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effOpen:
            open();
            return 0;
        case effClose:
            close();
            return 0;
        case effSetProgram:
            setProgram(static_cast<VstInt32>(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
            if (text) setProgramName(text);
            return 0;
        case effGetProgramName:
            if (text) getProgramName(text);
            return 0;
        case effGetParamLabel:
            if (text) getParameterLabel(index, text);
            return 0;
        case effGetParamDisplay:
            if (text) getParameterDisplay(index, text);
            return 0;
        case effGetParamName:
            if (text) getParameterName(index, text);
            return 0;
        case effGetVu:
            // Scales the level by 32767 and truncates toward zero: 0.5 gives 16383, and 1.0 gives
            // 32767.
            return static_cast<VstIntPtr>(getVu() * 32767.0f);
        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(static_cast<VstInt32>(value));
            return 0;
        case effMainsChanged:
            // Any nonzero value counts as on and resumes; only 0 suspends.
            if (value)
                resume();
            else
                suspend();
            return 0;
        case effEditGetRect:
            if (editor && ptr) return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
            return 0;
        case effEditOpen:
            // Answers 1 only when an editor exists and its open succeeds. The base editor records
            // the window but still answers false.
            return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor) editor->close();
            return 0;
        case effEditIdle:
            if (editor) editor->idle();
            return 0;
        case effIdentify:
            return VstFourCC('N', 'v', 'E', 'f');
        case effGetChunk:
            // A nonzero index selects preset mode. The answer is the byte size getChunk reports,
            // which is 0 in the base.
            return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk:
            return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
        // Opcodes not listed here, including the draw, mouse and event ones, answer 0.
        default:
            return 0;
    }
}
