/*
 * Defines the three interface ids and the behaviour every filter inherits: COM identity and
 * reference counting, parameter access through the working program m_program, and the list of
 * stored programs. The stored list is an array that ReplacePrograms swaps in whole, deleting the
 * previous one; adding, deleting and resizing all build a new array, fill it with Assign or
 * Resize, then hand it over. Parameter and sample-rate changes end in the virtual Update, so a
 * derived filter can recompute its internal values.
 */
#include "Filter.h"

#include <new>

const GUID IID_IUnknownStd = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID IID_IObject = {
    0x4BF1EFA0, 0xA73A, 0x42A2, {0x90, 0xD9, 0xD8, 0x4D, 0x06, 0xA8, 0x3F, 0x93}};
const GUID IID_IAudioEffect = {
    0xA21D7831, 0xE258, 0x4666, {0xA9, 0xBC, 0x19, 0x90, 0xB0, 0xBC, 0xAF, 0x32}};

// The count starts at 1 for the creator's reference, so one Release with no AddRef brings it to 0
// and deletes the object.
CFilter::CFilter()
    : m_tempo(nullptr),
      m_sampleRate(48000),
      m_fSampleRate(48000.0f),
      m_blockSize(512),
      m_numChannels(2),
      m_currentProgram(0),
      m_programs(nullptr),
      m_programCount(0),
      m_refCount(1) {}

CFilter::~CFilter() {
    delete[] m_programs;
}

HRESULT TD_COMCALL CFilter::QueryInterface(const GUID& iid, void** out) {
    // All three ids yield the same IAudioEffect pointer, and a successful query adds a reference
    // that the caller must Release; 0 is S_OK.
    if (SameInterfaceId(iid, IID_IUnknownStd) || SameInterfaceId(iid, IID_IObject) ||
        SameInterfaceId(iid, IID_IAudioEffect)) {
        *out = static_cast<IAudioEffect*>(this);
        AddRef();
        return 0;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

TDRefCount TD_COMCALL CFilter::AddRef() {
    // fetch_add returns the value before the increment, so adding 1 gives the new count, e.g. 1
    // becomes 2.
    return m_refCount.fetch_add(1) + 1;
}

TDRefCount TD_COMCALL CFilter::Release() {
    uint32_t count = m_refCount.fetch_sub(1) - 1;
    // Only the local count is used after Delete, since the object is gone by then.
    if (count == 0) Delete();
    return count;
}

void CFilter::GetName(char* text) {
    CopyText(text, "Stinkin' no name filter", 63);
}

void CFilter::Delete() {
    delete this;
}

void CFilter::SetParameter(int index, float value) {
    m_program.SetValue(index, value);
    Update();
}

float CFilter::GetParameter(int index) {
    return m_program.GetValue(index);
}

void CFilter::SetSampleRate(int rate) {
    m_sampleRate = rate;
    m_fSampleRate = static_cast<float>(rate);
    Update();
}

bool CFilter::CopyFrom(const CFilter* other) {
    // SetSampleRate already runs Update with the old parameters; the Update at the end recomputes
    // from the copied program.
    SetSampleRate(other->m_sampleRate);
    SetNumChannels(other->m_numChannels);
    SetBlockSize(other->m_blockSize);
    m_program.Assign(other->m_program);
    Update();
    return true;
}

void CFilter::InitParameters(const float* defaults, int count) {
    m_program.Resize(count);
    for (int i = 0; i < count; ++i) m_program.SetValue(i, defaults[i]);
}

void CFilter::SetProgram(int program) {
    if (program < 0 || program >= m_programCount) return;
    m_currentProgram = program;
    // An out-of-range index is ignored; a valid one copies the stored values into the working set
    // before Update applies them.
    m_program.Assign(m_programs[program]);
    Update();
}

void CFilter::StoreProgram(int program) {
    if (program < 0 || program >= m_programCount) return;
    m_programs[program].Assign(m_program);
}

// Takes ownership of the array (null with count 0 empties the list) and deletes the one held
// before.
bool CFilter::ReplacePrograms(FilterProgram* programs, int count) {
    delete[] m_programs;
    m_programs = programs;
    m_programCount = count;
    return true;
}

// Returns the new program's index, which holds zeros rather than the current values; 0 is also
// returned when allocation fails.
int CFilter::AddProgram(const char* name) {
    FilterProgram* list = new (std::nothrow) FilterProgram[m_programCount + 1];
    if (!list) return 0;
    for (int i = 0; i < m_programCount; ++i) list[i].Assign(m_programs[i]);
    FilterProgram& added = list[m_programCount];
    added.Resize(m_program.GetCount());
    // Resize leaves count 0 when its allocation fails; the new array is then discarded and the
    // list stays as it was.
    if (added.GetCount() != m_program.GetCount()) {
        delete[] list;
        return 0;
    }
    added.SetName(name);
    int index = m_programCount;
    ReplacePrograms(list, m_programCount + 1);
    return index;
}

void CFilter::SetNumPrograms(int count) {
    // The old list is dropped first, so a count of 0 or less, or a failed allocation, leaves no
    // programs; otherwise each holds GetNumParams zeros named Init.
    ReplacePrograms(nullptr, 0);
    if (count <= 0) return;
    FilterProgram* list = new (std::nothrow) FilterProgram[count];
    if (!list) return;
    int params = GetNumParams();
    for (int i = 0; i < count; ++i) list[i].Resize(params);
    ReplacePrograms(list, count);
}

void CFilter::DeleteProgram(int program) {
    if (program < 0 || program >= m_programCount) return;
    FilterProgram* list = nullptr;
    if (m_programCount > 1) {
        list = new (std::nothrow) FilterProgram[m_programCount - 1];
        if (!list) return;
        for (int i = 0, j = 0; i < m_programCount; ++i) {
            if (i != program) list[j++].Assign(m_programs[i]);
        }
    }
    // Deleting the only program passes null with count 0.
    ReplacePrograms(list, m_programCount - 1);
}

bool CFilter::SetProgramValue(int program, int index, float value) {
    if (program < 0 || program >= m_programCount) return false;
    m_programs[program].SetValue(index, value);
    return true;
}

float CFilter::GetProgramValue(int program, int index) const {
    if (program < 0 || program >= m_programCount) return 0.0f;
    return m_programs[program].GetValue(index);
}

bool CFilter::SetProgramNameAt(int program, const char* name) {
    if (program < 0 || program >= m_programCount) return false;
    m_programs[program].SetName(name);
    return true;
}

bool CFilter::SetProgramData(int program, const char* name, const float* values) {
    if (program < 0 || program >= m_programCount) return false;
    m_programs[program].SetName(name);
    int params = GetNumParams();
    // values must hold at least GetNumParams floats.
    for (int i = 0; i < params; ++i) m_programs[program].SetValue(i, values[i]);
    return true;
}

void CFilter::GetCurrentProgramName(char* text) const {
    // The copy is at most 23 characters, so text needs room for 24 bytes.
    CopyText(text, m_program.GetName(), FilterProgram::kNameSize - 1);
}

bool CFilter::GetProgramName(int program, char* text) const {
    if (program < 0 || program >= m_programCount) return false;
    CopyText(text, m_programs[program].GetName(), FilterProgram::kNameSize - 1);
    return true;
}
