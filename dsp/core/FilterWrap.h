// CFilterWrap: a filter that runs a chain of cloned sub-filters and presents the effect's
// parameters (knobs) to the host. Each sub-filter parameter is driven by one link, either with a
// fixed value or from a knob through a linear range. Filters of one branch run in series; the
// branches run in parallel and are summed into the outputs. A sub-filter that refuses a block
// (its Process returns false) leaves its stage silent: the filters after it in its branch read
// silence, and a branch that ends in it adds nothing. Every effect definition is a chain.
#pragma once

#include "Filter.h"

struct FilterSlot {
    int paramCount;   // links owned by this filter (its GetNumParams)
    int branch;       // negative: out of processing
    CFilter* filter;  // owned clone
};

struct ParamLink {
    int filter;  // slot index
    int param;   // parameter index in that filter
    float min;
    float max;    // may be below min: an inverted range
    float value;  // the fixed value
    int knob;     // the knob that drives it, -1 for a fixed link
};

// Display codes of a knob (k >= 0: the text of the sub-filter parameter behind the knob's k-th
// link).
enum KnobDisplay {
    kDisplayPercent = -3,    // "%d" of v * 100
    kDisplayFrequency = -2,  // 10 Hz .. half the sample rate, logarithmic
    kDisplayDecibels = -1,   // 20 * log10(v * v)
};

struct Knob {
    int links[12];
    int linkCount;
    float value;  // mirror of the chain's current program value
    char name[20];
    char label[20];
    int display;
};

class CFilterWrap : public CFilter {
public:
    static constexpr int kMaxFilters = 12;
    static constexpr int kMaxLinks = 40;
    static constexpr int kMaxKnobs = 40;
    static constexpr int kMaxKnobLinks = 12;

    CFilterWrap();
    ~CFilterWrap() override;

    // Building (effect definitions).
    // Null, with nothing added, when the clone fails or the chain has no room for it.
    CFilter* AddFilter(CFilter* filter, bool exposeKnobs, int branch);
    // True when one more filter of `params` parameters fits the slots, links and (exposing its
    // parameters as knobs) the knobs.
    bool HasRoomForFilter(int params, bool exposeKnobs) const;
    ParamLink* GetLink(int index) { return &m_links[index]; }
    // The new knob's index; -1, with nothing changed, when all kMaxKnobs knobs exist.
    int AddKnob();
    // False for an index outside the knob records.
    bool SetKnobName(int knob, const char* name, const char* label);
    Knob* GetKnob(int index) { return &m_knobs[index]; }
    FilterSlot* GetFilterSlot(int index) { return &m_slots[index]; }
    void SetFilterBranch(int filter, int branch) { m_slots[filter].branch = branch; }
    void SetName(const char* name);
    void SetID(int32_t id) { m_id = id; }
    int GetBlockSize() const { return m_blockSize; }

    int GetFilterCount() const { return m_filterCount; }
    int GetKnobCount() const { return m_knobCount; }
    int GetLinkCount() const { return m_linkCount; }
    bool IsStarted() const { return m_started; }

    // The 27 slots of CFilter.
    IObject* Clone() override { return nullptr; }  // a chain is never cloned
    IObject* Create() override;
    void GetName(char* text) override;
    int32_t GetID() override { return m_id; }
    int GetNumParams() override { return m_knobCount; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;
    void SetParameter(int index, float value) override;
    void SetSampleRate(int rate) override;
    void SetNumChannels(int channels) override;
    void SetBlockSize(int frames) override;
    bool CopyFrom(const CFilter* other) override;
    void SetTempoSource(const double* tempo) override;
    // Two more: a host adapter passes a mono track's one buffer as both channels when set.
    virtual void SetMonoToStereo(bool on) { m_monoToStereo = on; }
    virtual bool GetMonoToStereo() { return m_monoToStereo; }

private:
    bool AllocateBuffers(int frames);
    void FreeBuffers();
    void DeleteFilters();

    int32_t m_id;
    int m_filterCount;
    int m_knobCount;
    int m_linkCount;
    FilterSlot m_slots[kMaxFilters];
    ParamLink m_links[kMaxLinks];
    Knob m_knobs[kMaxKnobs];
    float* m_scratch[2];
    float* m_inputCopy[2];  // copies of the inputs when processing in place
    char m_name[30];
    bool m_started;
    bool m_monoToStereo;
};
