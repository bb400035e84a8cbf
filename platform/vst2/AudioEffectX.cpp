/*
 * Adds the VST 2.x opcodes on top of the base dispatcher and wraps the matching host calls. Its
 * dispatcher handles the 2.x opcodes itself and hands every other opcode to
 * AudioEffect::dispatcher, so both tables reach one virtual interface. The host-side helpers call
 * callHost and reduce the host's answer to a bool or a count, so without a host callback each
 * gives false or 0.
 */
#include "AudioEffectX.h"

#include "AEffEditor.h"

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms,
                           VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

VstPlugCategory AudioEffectX::getPlugCategory() {
    // Reports synth only when isSynth has set the record's flag; any other effect reports unknown
    // unless a subclass overrides this.
    return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

void AudioEffectX::setBlockSizeAndSampleRate(VstInt32 frames, float rate) {
    // Goes through the virtual setters so subclass overrides of either one run; block size is set
    // before the rate.
    setBlockSize(frames);
    setSampleRate(rate);
}

void AudioEffectX::isSynth(bool state) {
    setFlag(effFlagsIsSynth, state);
}

bool AudioEffectX::beginEdit(VstInt32 index) {
    return callHost(audioMasterBeginEdit, index, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::getHostVendorString(char* text) {
    return callHost(audioMasterGetVendorString, 0, 0, text, 0.0f) != 0;
}

bool AudioEffectX::getHostProductString(char* text) {
    return callHost(audioMasterGetProductString, 0, 0, text, 0.0f) != 0;
}

VstInt32 AudioEffectX::getHostVendorVersion() {
    return static_cast<VstInt32>(callHost(audioMasterGetVendorVersion, 0, 0, nullptr, 0.0f));
}

VstInt32 AudioEffectX::canHostDo(char* text) {
    // Any nonzero host answer becomes 1, so the caller sees only 1 or 0.
    return callHost(audioMasterCanDo, 0, 0, text, 0.0f) != 0 ? 1 : 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
    return callHost(audioMasterSizeWindow, width, height, nullptr, 0.0f) != 0;
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::ioChanged() {
    return callHost(audioMasterIOChanged, 0, 0, nullptr, 0.0f) != 0;
}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt) {
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effCanBeAutomated:
            return canParameterBeAutomated(index) ? 1 : 0;
        case effString2Parameter:
            // Each text opcode answers 0 for a null buffer without calling the effect.
            return text && string2parameter(index, text) ? 1 : 0;
        case effGetProgramNameIndexed:
            // The value argument is the category and index is the program, passed in that order to
            // getProgramNameIndexed.
            return text && getProgramNameIndexed(static_cast<VstInt32>(value), index, text) ? 1 : 0;
        case effGetPlugCategory:
            return getPlugCategory();
        case effSetBlockSizeAndSampleRate:
            setBlockSizeAndSampleRate(static_cast<VstInt32>(value), opt);
            return 0;
        case effSetBypass:
            return setBypass(value != 0) ? 1 : 0;
        case effGetEffectName:
            return text && getEffectName(text) ? 1 : 0;
        case effGetVendorString:
            return text && getVendorString(text) ? 1 : 0;
        case effGetProductString:
            return text && getProductString(text) ? 1 : 0;
        case effGetVendorVersion:
            return getVendorVersion();
        case effCanDo:
            return text ? canDo(text) : 0;
        case effGetTailSize:
            return getGetTailSize();
        case effGetVstVersion:
            return getVstVersion();
        case effEditKeyDown:
        case effEditKeyUp:
            if (editor) {
                // Repacks the dispatcher arguments: index is the character, the low byte of value
                // is the virtual key, and opt truncated to a byte gives the modifiers. For
                // example, opt 3.0 and value 0x10D give modifier 3 and virt 13.
                VstKeyCode key;
                key.character = index;
                key.virt = static_cast<unsigned char>(value);
                key.modifier = static_cast<unsigned char>(opt);
                return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key))
                           ? 1
                           : 0;
            }
            return 0;
        case effSetEditKnobMode:
            return editor && editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
        case effStartProcess:
            return startProcess();
        case effStopProcess:
            return stopProcess();
        case effSetProcessPrecision:
            return setProcessPrecision(static_cast<VstInt32>(value)) ? 1 : 0;
        default:
            // Opcodes not handled above fall back to the base table, including open, close and the
            // program and parameter texts.
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
