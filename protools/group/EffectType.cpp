/*
 * Implements the process type of one effect. It answers the host's questions about the type's ids,
 * name, stem formats and channel counts, and about the selectors it claims. It also stamps and
 * checks settings chunks and creates processes through the factory. Selector answers come from the
 * claimed-selector set, except for selectors 21 and 32, which use stored values. For selector 32
 * on kind 0, the flags are chosen by which card types are present.
 */
#include "EffectType.h"

#include <algorithm>
#include <cstring>

#include "DAEError.h"
#include "DSIAccessors.h"
#include "FourCharCode.h"
#include "PString.h"
#include "StemFormat.h"

namespace {

// Turns the C string in buffer into a length-prefixed string in place.
void ToPString(char* buffer) {
    // Clamps the length to 255 so it fits the prefix byte; the buffer needs one byte beyond the
    // string for the shift.
    const size_t length = std::min<size_t>(std::strlen(buffer), 255);
    std::memmove(buffer + 1, buffer, length);
    buffer[0] = char(length);
}

}  // namespace

CEffectType::CEffectType(uint32_t typeID, uint32_t plugInID, int32_t kind, int32_t value)
    : CDSPProcessType(kind),
      m_typeID(typeID),
      m_plugInID(plugInID),
      m_groupCode(FourCharCode("grID")),
      m_value(value) {}

void CEffectType::SetName(const char* name) {
    m_name = name ? name : "";
}

void CEffectType::SetResourceName(const char* name) {
    m_resourceName = name ? name : "";
}

void CEffectType::AddSelector(int32_t selector) {
    m_selectors.insert(selector);
    // Claiming 41 also claims 30. RemoveSelector(41) leaves 30 claimed.
    if (selector == 41) m_selectors.insert(30);
}

int32_t CEffectType::RemoveSelector(int32_t selector) {
    return int32_t(m_selectors.erase(selector));
}

void CEffectType::SetSelectorDefault(int32_t value) {
    SetSelectorFlag(value, -1);
}

void CEffectType::SetSelectorFlag(int32_t value, int32_t key) {
    switch (key) {
        case 18:
            // Keys 18 and 21 keep one bit, and keys 26 and 29 keep three bits. For example, 13
            // stored under 26 becomes 5. Unknown keys are ignored.
            m_flag18 = value & 1;
            break;
        case 21:
            m_flag21 = value & 1;
            break;
        case 26:
            m_flag26 = value & 7;
            break;
        case 29:
            m_flag29 = value & 7;
            break;
        case -1:
            m_defaultAnswer = value;
            break;
        default:
            break;
    }
}

int32_t CEffectType::GetSelectorFlag(int32_t key) const {
    switch (key) {
        case 18:
            return m_flag18;
        case 21:
            return m_flag21;
        case 26:
            return m_flag26;
        case 29:
            return m_flag29;
        case -1:
            return m_defaultAnswer;
        default:
            // Keys without a stored flag read as 1, the same value as each flag's initial setting.
            return 1;
    }
}

void CEffectType::SetGroupCode(uint32_t code) {
    m_groupCode = code;
}

void CEffectType::SetChannelCounts(int32_t inputs, int32_t outputs) {
    // Clears both stem formats and claims selector 29. With -1 formats the counts are left alone,
    // and the explicit values below then set them.
    DefineStemFormats(-1, -1, 0);
    m_inputChannels = inputs;
    m_outputChannels = outputs;
}

void CEffectType::DefineStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t flag) {
    AddSelector(29);
    m_inputFormat = inputFormat;
    m_outputFormat = outputFormat;
    m_stemFlag = flag;
    // A defined format overrides the channel count from StemFormatChannels; -1 leaves the earlier
    // count as it is.
    if (inputFormat != -1) m_inputChannels = StemFormatChannels(inputFormat);
    if (outputFormat != -1) m_outputChannels = StemFormatChannels(outputFormat);
}

void CEffectType::SetProcessFactory(ProcessFactory factory) {
    m_factory = factory;
}

int32_t CEffectType::GetPlugInIDs(uint32_t* plugInID, uint32_t* groupCode) {
    *plugInID = m_plugInID;
    *groupCode = m_groupCode;
    return kDAENoErr;
}

int32_t CEffectType::Routine15(int32_t inst, EventRecord* event) {
    // Forwards the event to the instance numbered inst, and returns kDAEErrNoProcess if there is
    // no such instance.
    IProcessInstance* process = FindProcess(inst);
    return process ? process->NotifyProcess(event) : kDAEErrNoProcess;
}

int32_t CEffectType::GetTypeName(int32_t maximum, char* name) {
    // Writes the fitting variant as a C string and then converts it in place, so name needs room
    // for one more byte.
    CopyFittingName(name, m_name.c_str(), maximum);
    ToPString(name);
    return kDAENoErr;
}

int32_t CEffectType::GetTypeID(uint32_t* id) {
    *id = m_typeID;
    return kDAENoErr;
}

int32_t CEffectType::GetTypeStemFormats(SFicPlugInStemFormats* formats) {
    formats->fFormat[0] = m_inputFormat;
    formats->fFormat[1] = m_outputFormat;
    formats->fFormat[2] = m_stemFlag;
    return kDAENoErr;
}

int32_t CEffectType::GetTypeNumInputs(int32_t, int16_t* count) {
    *count = int16_t(m_inputChannels);
    return kDAENoErr;
}

int32_t CEffectType::GetTypeNumOutputs(int32_t, int16_t* count) {
    *count = int16_t(m_outputChannels);
    return kDAENoErr;
}

int32_t CEffectType::GetChunk(int32_t inst, uint32_t id, SFicPlugInChunk* chunk) {
    // Clears the name's first byte so a stale name is not carried into the chunk before the base
    // class fills it in.
    chunk->fPlugInID = m_plugInID;
    chunk->fTypeID = m_typeID;
    chunk->fChunkID = id;
    chunk->fName[0] = 0;
    return CDSPProcessType::GetChunk(inst, id, chunk);
}

int32_t CEffectType::SetChunk(int32_t inst, uint32_t id, SFicPlugInChunk* chunk) {
    // A chunk with another plug-in id is refused before the base class sees it.
    if (chunk->fPlugInID != m_plugInID) return kDAEErrWrongChunk;
    return CDSPProcessType::SetChunk(inst, id, chunk);
}

int32_t CEffectType::CompareActiveChunk(int32_t inst, SFicPlugInChunk* chunk,
                                        unsigned char* equal) {
    if (chunk->fPlugInID != m_plugInID) return kDAEErrWrongChunk;
    return CDSPProcessType::CompareActiveChunk(inst, chunk, equal);
}

int32_t CEffectType::AnswerSelector(int32_t selector, int32_t* answer) {
    if (selector == 21) {
        *answer = m_value;
    } else if (selector == 32) {
        // Any kind other than 0 gets the default answer set by SetSelectorDefault.
        if (GetKind() != 0) {
            *answer = GetSelectorFlag(-1);
        } else if (IsCardTypePresent(29) && AnyDSP321()) {
            *answer = m_flag29;
            if (*answer == 1) *answer = m_flag26;
        } else if (IsCardTypePresent(26)) {
            *answer = m_flag26;
        } else if (IsCardTypePresent(21)) {
            *answer = m_flag21;
        }
    } else {
        *answer = m_selectors.count(selector) ? 1 : 0;
    }
    // A claimed selector 5 answers the input count plus one, so 2 inputs give 3.
    if (selector == 5 && *answer == 1) *answer = m_inputChannels + 1;
    return kDAENoErr;
}

void CEffectType::GetResourceName(unsigned char* name) {
    // An empty resource name falls back to the base class; otherwise a length-prefixed copy of at
    // most 255 bytes is written.
    if (m_resourceName.empty()) {
        CProcessType::GetResourceName(name);
        return;
    }
    const size_t length = std::min<size_t>(m_resourceName.size(), 255);
    name[0] = static_cast<unsigned char>(length);
    std::memcpy(name + 1, m_resourceName.data(), length);
}

IProcessInstance* CEffectType::NewProcess() {
    // Without a factory no process is made, and the caller receives null.
    return m_factory ? m_factory() : nullptr;
}
