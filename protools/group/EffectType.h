// The process type of one effect: its four-character id and plug-in id, display name, the host
// selectors it claims, stem formats and channel counts, and the factory that makes its processes.
// Settings chunks are stamped with the type's ids and refused when another plug-in made them.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "DSPProcessType.h"

class CEffectType : public CDSPProcessType {
public:
    using ProcessFactory = IProcessInstance* (*)();

    // Claims selector 7; group code 'grID'; no channels; every selector flag 1.
    CEffectType(uint32_t typeID, uint32_t plugInID, int32_t kind, int32_t value);

    // Configuration.
    void SetName(const char* name);
    void SetResourceName(const char* name);
    // Claims the selector; 41 also claims 30.
    virtual void AddSelector(int32_t selector);
    // Answers the number of selectors removed (0 or 1).
    int32_t RemoveSelector(int32_t selector);
    void SetSelectorDefault(int32_t value);
    // Key 18 or 21 keep the low bit, 26 or 29 the low three bits, -1 the whole default answer.
    void SetSelectorFlag(int32_t value, int32_t key);
    // The value under the key; 1 for keys without one.
    int32_t GetSelectorFlag(int32_t key) const;
    void SetGroupCode(uint32_t code);
    void SetChannelCounts(int32_t inputs, int32_t outputs);
    // Claims selector 29 and keeps the formats; a format other than -1 sets its channel count
    // (an unknown format throws -7401 after the formats are kept).
    void DefineStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t flag);
    void SetProcessFactory(ProcessFactory factory);
    int32_t GetPlugInIDs(uint32_t* plugInID, uint32_t* groupCode);

    int32_t GetInputFormat() const { return m_inputFormat; }
    int32_t GetOutputFormat() const { return m_outputFormat; }
    int32_t GetInputChannels() const { return m_inputChannels; }
    int32_t GetOutputChannels() const { return m_outputChannels; }
    void* GetGroupDataLink() const { return m_groupData; }
    void SetGroupDataLink(void* data) { m_groupData = data; }

    // Type operations.
    int32_t Routine15(int32_t inst, EventRecord* event) override;
    // The line of the name that fits, as a length-prefixed string.
    int32_t GetTypeName(int32_t maximum, char* name) override;
    int32_t GetTypeID(uint32_t* id) override;
    int32_t GetTypeStemFormats(SFicPlugInStemFormats* formats) override;
    int32_t GetTypeNumInputs(int32_t unused, int16_t* count) override;
    int32_t GetTypeNumOutputs(int32_t unused, int16_t* count) override;
    // Stamps the plug-in id, the type id and the chunk id into the record, then asks the process.
    int32_t GetChunk(int32_t inst, uint32_t id, SFicPlugInChunk* chunk) override;
    // -7157 for a chunk of another plug-in id.
    int32_t SetChunk(int32_t inst, uint32_t id, SFicPlugInChunk* chunk) override;
    int32_t CompareActiveChunk(int32_t inst, SFicPlugInChunk* chunk, unsigned char* equal) override;
    int32_t AnswerSelector(int32_t selector, int32_t* answer) override;
    void GetResourceName(unsigned char* name) override;
    IProcessInstance* NewProcess() override;

private:
    std::set<int32_t> m_selectors{7};
    std::string m_name;
    uint32_t m_typeID;
    uint32_t m_plugInID;
    uint32_t m_groupCode;
    int32_t m_value;
    int32_t m_inputChannels = 0;
    int32_t m_outputChannels = 0;
    int32_t m_inputFormat = -1;
    int32_t m_outputFormat = -1;
    int32_t m_stemFlag = 0;
    ProcessFactory m_factory = nullptr;
    std::string m_resourceName;
    int32_t m_defaultAnswer = 1;
    int32_t m_flag18 = 1;
    int32_t m_flag21 = 1;
    int32_t m_flag26 = 1;
    int32_t m_flag29 = 1;
    void* m_groupData = nullptr;
};
