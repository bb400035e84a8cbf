#include "FilterWrap.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "FloatUtil.h"

CFilterWrap::CFilterWrap()
    : m_id(0),
      m_filterCount(0),
      m_knobCount(0),
      m_linkCount(0),
      m_scratch{nullptr, nullptr},
      m_inputCopy{nullptr, nullptr},
      m_started(false),
      m_monoToStereo(false) {
    std::memset(m_slots, 0, sizeof m_slots);
    std::memset(m_links, 0, sizeof m_links);
    std::memset(m_knobs, 0, sizeof m_knobs);
    CopyText(m_name, "Construct-A-Filter", sizeof m_name - 1);
}

CFilterWrap::~CFilterWrap() {
    FreeBuffers();
    DeleteFilters();
}

void CFilterWrap::DeleteFilters() {
    for (int i = 0; i < m_filterCount; ++i) {
        if (m_slots[i].filter) m_slots[i].filter->Delete();
        m_slots[i] = FilterSlot{0, 0, nullptr};
    }
    m_filterCount = 0;
}

IObject* CFilterWrap::Create() {
    return new (std::nothrow) CFilterWrap();
}

CFilter* CFilterWrap::AddFilter(CFilter* filter, bool exposeKnobs, int branch) {
    TScopedLock<CFilter> lock(*this);
    CFilter* clone = filter ? static_cast<CFilter*>(filter->Clone()) : nullptr;
    if (!clone) return nullptr;
    const int params = clone->GetNumParams();
    if (!HasRoomForFilter(params, exposeKnobs)) {
        clone->Delete();  // beyond the chain's fixed capacity: refused, chain unchanged
        return nullptr;
    }
    const int slot = m_filterCount;
    m_slots[slot].paramCount = params;
    m_slots[slot].branch = branch > 0 ? branch : 0;
    m_slots[slot].filter = clone;
    for (int i = 0; i < params; ++i) {
        const int index = m_linkCount + i;
        ParamLink& link = m_links[index];
        link.filter = slot;
        link.param = i;
        link.min = 0.0f;
        link.max = 1.0f;
        link.value = clone->GetParameter(i);
        link.knob = -1;
        if (exposeKnobs) {
            const int k = AddKnob();
            Knob& knob = m_knobs[k];
            knob.links[0] = index;
            knob.linkCount = 1;
            knob.value = link.value;
            knob.display = 0;
            char text[256] = {0};
            clone->GetParameterLabel(i, text);
            CopyText(knob.label, text, sizeof knob.label - 1);
            std::memset(text, 0, sizeof text);
            clone->GetParameterName(i, text);
            CopyText(knob.name, text, sizeof knob.name - 1);
            link.knob = k;
        }
    }
    m_linkCount += params;
    ++m_filterCount;
    clone->SetBlockSize(m_blockSize);
    if (m_started) clone->Start();
    return clone;
}

bool CFilterWrap::HasRoomForFilter(int params, bool exposeKnobs) const {
    return m_filterCount < kMaxFilters && m_linkCount + params <= kMaxLinks &&
           (!exposeKnobs || m_knobCount + params <= kMaxKnobs);
}

int CFilterWrap::AddKnob() {
    if (m_knobCount >= kMaxKnobs) return -1;  // the knob records are full: refused, nothing changes
    m_program.AppendValue();
    for (int i = 0; i < m_programCount; ++i) m_programs[i].AppendValue();
    return m_knobCount++;
}

bool CFilterWrap::SetKnobName(int knob, const char* name, const char* label) {
    if (knob < 0 || knob >= kMaxKnobs) return false;
    CopyText(m_knobs[knob].name, name, sizeof m_knobs[knob].name - 1);
    CopyText(m_knobs[knob].label, label, sizeof m_knobs[knob].label - 1);
    return true;
}

void CFilterWrap::SetName(const char* name) {
    CopyText(m_name, name, sizeof m_name - 1);
}

void CFilterWrap::GetName(char* text) {
    CopyText(text, m_name, sizeof m_name - 1);
}

void CFilterWrap::GetParameterLabel(int index, char* text) {
    text[0] = 0;
    if (index >= 0 && index < m_knobCount) CopyText(text, m_knobs[index].label, 19);
}

void CFilterWrap::GetParameterName(int index, char* text) {
    text[0] = 0;
    if (index >= 0 && index < m_knobCount) CopyText(text, m_knobs[index].name, 19);
}

void CFilterWrap::GetParameterDisplay(int index, char* text) {
    text[0] = 0;
    if (index < 0 || index >= m_knobCount) return;
    const Knob& knob = m_knobs[index];
    const float v = GetParameter(index);
    switch (knob.display) {
        case kDisplayPercent:
            std::snprintf(text, 32, "%d", static_cast<int>(v * 100.0f));
            return;
        case kDisplayFrequency: {
            const float hz = std::pow(10.0f, 1.0f + v * std::log10(m_fSampleRate / 20.0f));
            std::snprintf(text, 32, "%.2f", hz);
            return;
        }
        case kDisplayDecibels: {
            const float power = v * v;
            if (power > 3.16e-8f)
                std::snprintf(text, 32, "%.2f", 20.0f * std::log10(power));
            else
                std::snprintf(text, 32, "-150");
            return;
        }
        default:
            break;
    }
    if (knob.display < 0 || knob.display >= knob.linkCount) return;
    const ParamLink& link = m_links[knob.links[knob.display]];
    if (link.filter < 0 || link.filter >= m_filterCount) return;
    if (CFilter* f = m_slots[link.filter].filter) f->GetParameterDisplay(link.param, text);
}

bool CFilterWrap::AllocateBuffers(int frames) {
    FreeBuffers();
    if (frames <= 0) return true;
    for (int c = 0; c < 2; ++c) {
        m_scratch[c] = new (std::nothrow) float[frames];
        m_inputCopy[c] = new (std::nothrow) float[frames];
        if (!m_scratch[c] || !m_inputCopy[c]) {
            FreeBuffers();
            return false;
        }
    }
    return true;
}

void CFilterWrap::FreeBuffers() {
    for (int c = 0; c < 2; ++c) {
        delete[] m_scratch[c];
        delete[] m_inputCopy[c];
        m_scratch[c] = nullptr;
        m_inputCopy[c] = nullptr;
    }
}

namespace {

// True when the host reads and writes one buffer: an input buffer is also an output buffer, on its
// own channel or the other.
bool AnInputIsAnOutput(float* const* inputs, float* const* outputs) {
    for (int c = 0; c < 2; ++c)
        if (inputs[c] && (inputs[c] == outputs[0] || inputs[c] == outputs[1])) return true;
    return false;
}

// Silences every channel of the pair that is there.
void ClearChannels(float* const* channels, int frames) {
    for (int c = 0; c < 2; ++c)
        if (channels[c]) std::memset(channels[c], 0, sizeof(float) * static_cast<size_t>(frames));
}

}  // namespace

bool CFilterWrap::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    if (frames > m_blockSize) SetBlockSize(frames);  // rare: the host broke its promise
    if (!m_started) Start();
    if (frames <= 0) return true;

    // The outputs are cleared before the branches add to them: inputs that are outputs are read
    // from copies.
    float* in[2] = {inputs[0], inputs[1]};
    if (!accumulate && AnInputIsAnOutput(inputs, outputs)) {
        if (!m_inputCopy[0]) return false;
        for (int c = 0; c < 2; ++c) {
            if (!inputs[c]) continue;
            std::memcpy(m_inputCopy[c], inputs[c], sizeof(float) * static_cast<size_t>(frames));
            in[c] = m_inputCopy[c];
        }
    }
    // Every output the host gave is cleared, also the second when the first is missing: a filter
    // that writes nothing to a channel then leaves silence there.
    if (!accumulate) ClearChannels(outputs, frames);

    int active = 0;
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].branch >= 0) ++active;
    if (active == 0) {
        for (int c = 0; c < 2; ++c)
            if (in[c] && outputs[c] && in[c] != outputs[c])
                std::memmove(outputs[c], in[c], sizeof(float) * static_cast<size_t>(frames));
        return true;
    }
    if (!m_scratch[0]) return false;

    // A channel left out at the inputs stays out for every filter: a branch's first filter writes
    // no working buffer for it, so the filters after it get none to read.
    float* scratch[2] = {in[0] ? m_scratch[0] : nullptr, in[1] ? m_scratch[1] : nullptr};
    // With one channel left out, a filter may write nothing to the other either (the swept filters
    // stop at the first missing channel, the cross-channel ones need both): each branch then
    // starts from silent working buffers, so no filter reads what an earlier block or branch left.
    const bool oneChannelMissing = !in[0] != !in[1];
    int done = 0;
    for (int branch = 0; done < active; ++branch) {
        int members[kMaxFilters];
        int count = 0;
        for (int i = 0; i < m_filterCount; ++i)
            if (m_slots[i].branch == branch) members[count++] = i;
        if (oneChannelMissing && count > 1) ClearChannels(scratch, frames);
        for (int j = 0; j < count; ++j) {
            CFilter* f = m_slots[members[j]].filter;
            const bool last = (j == count - 1);
            float** source = (j == 0) ? in : scratch;
            float** target = last ? outputs : scratch;
            // A filter that refuses the block (false) has written nothing, and an empty slot
            // writes nothing: that stage is silent. The last one has nothing to add to the
            // outputs; any other one leaves silence in the working buffers for the next.
            const bool wrote = f && f->Process(source, target, frames, last);
            if (!wrote && !last) ClearChannels(scratch, frames);
        }
        done += count;
    }
    // Decaying tails reach values too small to be normal: none leaves the effect.
    for (int c = 0; c < 2; ++c) {
        if (!outputs[c]) continue;
        float* out = outputs[c];
        for (int i = 0; i < frames; ++i) out[i] = FlushSubnormal(out[i]);
    }
    return true;
}

bool CFilterWrap::Reset() {
    if (!m_started) Start();
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->Reset();
    return true;
}

void CFilterWrap::Start() {
    m_started = true;
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->Start();
}

void CFilterWrap::Stop() {
    m_started = false;
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->Stop();
}

void CFilterWrap::Update() {
    TScopedLock<CFilter> lock(*this);
    for (int i = 0; i < m_linkCount; ++i) {
        const ParamLink& link = m_links[i];
        if (link.knob >= 0) continue;
        if (link.filter < 0 || link.filter >= m_filterCount) continue;
        if (CFilter* f = m_slots[link.filter].filter) f->SetParameter(link.param, link.value);
    }
    for (int k = 0; k < m_knobCount; ++k) {
        Knob& knob = m_knobs[k];
        const float v = m_program.GetValue(k);
        knob.value = v;
        for (int j = 0; j < knob.linkCount && j < kMaxKnobLinks; ++j) {
            const int index = knob.links[j];
            if (index < 0 || index >= kMaxLinks) continue;
            const ParamLink& link = m_links[index];
            if (link.filter < 0 || link.filter >= m_filterCount) continue;
            if (CFilter* f = m_slots[link.filter].filter)
                f->SetParameter(link.param, link.min + v * (link.max - link.min));
        }
    }
}

void CFilterWrap::SetParameter(int index, float value) {
    // The chain's knobs are its parameters as callers see them: a non-finite value changes
    // nothing, the rest is held to 0..1, so the links send their sub-filters only values inside
    // the ranges their tables give.
    if (IsNonFinite(value)) return;
    value = HoldToUnit(value);
    CFilter::SetParameter(index, value);
    TScopedLock<CFilter> lock(*this);
    if (index >= 0 && index < m_knobCount) m_knobs[index].value = value;
}

void CFilterWrap::SetSampleRate(int rate) {
    // Stores the rate; every sub-filter recomputes what depends on it.
    m_sampleRate = rate;
    m_fSampleRate = static_cast<float>(rate);
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->SetSampleRate(rate);
}

void CFilterWrap::SetNumChannels(int channels) {
    m_numChannels = channels;
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->SetNumChannels(channels);
}

void CFilterWrap::SetBlockSize(int frames) {
    m_blockSize = frames;
    AllocateBuffers(frames);
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->SetBlockSize(frames);
}

void CFilterWrap::SetTempoSource(const double* tempo) {
    for (int i = 0; i < m_filterCount; ++i)
        if (m_slots[i].filter) m_slots[i].filter->SetTempoSource(tempo);
}

bool CFilterWrap::CopyFrom(const CFilter* other) {
    CFilter::CopyFrom(other);
    const CFilterWrap* chain = dynamic_cast<const CFilterWrap*>(other);
    if (!chain) return true;
    DeleteFilters();
    m_knobCount = chain->m_knobCount;
    m_linkCount = chain->m_linkCount;
    CopyText(m_name, chain->m_name, sizeof m_name - 1);
    std::memcpy(m_links, chain->m_links, sizeof m_links);
    std::memcpy(m_knobs, chain->m_knobs, sizeof m_knobs);
    for (int i = 0; i < chain->m_filterCount; ++i) {
        const FilterSlot& from = chain->m_slots[i];
        CFilter* clone = from.filter ? static_cast<CFilter*>(from.filter->Clone()) : nullptr;
        if (!clone) return false;
        m_slots[i] = FilterSlot{from.paramCount, from.branch, clone};
        m_filterCount = i + 1;
    }
    return true;
}
