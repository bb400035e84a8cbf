// CEffectProcess: the process class effect plug-ins derive from. It adds a master-bypass control,
// the controls-state chunk 'elck' "Complete Controls State" with a registry of further chunks,
// meters read through a meter cache, auxiliary output stems, a key/string list and the hooks
// through which a derived process creates its controls.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AOSInfo.h"
#include "ChunkDataParser.h"
#include "DSPProcess.h"
#include "MeterValueCache.h"

class CEffectProcess : public CDSPProcess, public IMeterSource {
public:
    CEffectProcess();
    ~CEffectProcess() override;

    // The effect type forwards the host's event record here; 0.
    virtual int32_t NotifyProcess(EventRecord* event);
    // The derived process creates and adds its controls (and may define the master bypass).
    virtual void CreateControls();
    // Whether the process takes a key the view left alone; false here.
    virtual bool DoKeyHook(EventRecord* event);
    // Sets control index from the chunk last parsed: through UpdateControlValue when direct,
    // else through SetControlValue. A control absent from the chunk is left alone; a control
    // neither continuous nor discrete answers -7401.
    virtual int32_t SetControlFromChunk(int32_t index, bool direct);
    virtual int32_t ParseChunk(SFicPlugInChunk* chunk);
    virtual void SetPortFlag();
    virtual void ClearPortFlag();

    // The meter readings of the process (the meter cache reads them); here the meter arrays.
    void ReadMeterValues(int32_t* values, uint8_t* clips) override;

    int32_t Initialize() override;
    int32_t DoKeyEvent(EventRecord* event, unsigned char* handled) override;
    int32_t SetBypass(int32_t value, unsigned char on) override;
    int32_t GetNumInputs(int16_t* count) override;
    int32_t GetNumOutputs(int16_t* count) override;
    int32_t GetMasterBypassControl(int32_t* index) override;
    int32_t IsBypassed(int32_t value, unsigned char* bypassed) override;
    int32_t GetNumMeters(int32_t* count) override;
    int32_t GetMeterValue(int32_t meter, int32_t* value) override;
    int32_t GetMeterOrientation(int32_t meter, EMeterOrientation* orientation) override;
    int32_t CountMetersOfType(EMeterType type, int32_t* count) override;
    int32_t GetMeterIndexOfType(EMeterType type, int32_t n, int32_t* index) override;
    int32_t GetClipState(unsigned char* clipped) override;
    int32_t ClearClips() override;
    int32_t GetNumChunks(int32_t* count) override;
    int32_t GetChunkIDByIndex(int32_t index, uint32_t* id) override;
    int32_t GetChunkName(uint32_t id, unsigned char* name) override;
    int32_t GetChunkSize(uint32_t id, int32_t* size) override;
    int32_t GetChunk(uint32_t id, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(uint32_t id, SFicPlugInChunk* chunk) override;
    int32_t CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* equal) override;
    int32_t GetBaseName(char* text) override;
    int32_t GetStringForKey(int32_t key, unsigned char* text) override;
    int32_t GetNumStems(int32_t* count) override;
    int32_t GetStemInfo(int32_t index, SFicPlugInStemInfo* info) override;
    CPlugInView* CreateView() override;

    // Makes control index the master bypass; true (and the control is left out of 'elck') when it
    // is a discrete control with an id.
    bool DefineMasterBypassControl(int32_t index);
    // Registers a chunk; any id but 'elck' and 'midi' makes the process answer custom chunk sizes.
    void RegisterChunk(uint32_t id, const char* name, int32_t size);
    // Fills the parser with the controls that 'elck' saves.
    void BuildControlsState();

    int32_t GetMasterBypassIndex() const { return m_masterBypass; }
    int32_t GetSavedControlCount() const { return m_savedControlCount; }
    uint8_t GetPortFlag() const { return m_portFlag; }
    int32_t GetSelector5Port() const { return m_selector5Port; }
    int32_t GetTypeKind() const { return m_typeKind; }
    const SFicPlugInStemFormats& GetStemFormats() const { return m_stemFormats; }

protected:
    // For derived processes: the meter count (before Initialize allocates the meter arrays), the
    // view's dialog resource, stems and keyed strings.
    void SetMeterCount(int32_t count) { m_meterCount = count; }
    void SetViewResourceID(int16_t id) { m_viewResourceID = id; }
    CAOSInfoList& Stems() { return m_stems; }
    void AddKeyString(int32_t key, const char* text) { m_keyStrings.emplace_back(key, text); }
    std::vector<int32_t>& MeterValues() { return m_meterValues; }
    std::vector<uint8_t>& MeterClips() { return m_meterClips; }

private:
    struct SChunk {
        uint32_t id;
        std::string name;
        int32_t size;
    };
    const SChunk* FindChunk(uint32_t id) const;
    bool IsExcluded(uint32_t id) const { return m_excluded.count(id) != 0; }

    ChunkDataParser m_parser;
    int16_t m_numInputs = 0;
    int16_t m_numOutputs = 0;
    int32_t m_typeKind = 0;
    int32_t m_selector5Port = 0;
    uint8_t m_portFlag = 0;
    int32_t m_masterBypass = 0;
    int32_t m_meterCount = 0;
    std::vector<int32_t> m_meterValues;
    std::vector<uint8_t> m_meterClips;
    std::unique_ptr<CMeterValueCache> m_meterCache;
    bool m_clipCached = false;
    CAOSInfoList m_stems;
    std::vector<SChunk> m_chunks;
    bool m_customChunk = false;
    std::set<uint32_t> m_excluded;
    int32_t m_controlsStateSize = 0;
    int32_t m_savedControlCount = 0;
    int16_t m_viewResourceID = -1;
    std::vector<std::pair<int32_t, std::string>> m_keyStrings;
    SFicPlugInStemFormats m_stemFormats{{0, 0, 0}};
};
