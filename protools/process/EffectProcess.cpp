/*
 * Implements the effect process on top of the DSP process. Initialize first copies the channel
 * counts, kind, stem formats and selector-5 answer from the effect type, then lets the derived
 * process create its controls, then builds the meter cache and counts the controls the 'elck'
 * chunk saves. That chunk is written by filling m_parser with each saved control's value under its
 * four-character id text, and it is read back by parsing a chunk and converting each value for its
 * control. The host reaches the meter arrays only through the meter cache, which reads them back
 * through ReadMeterValues.
 */
#include "EffectProcess.h"

#include <algorithm>
#include <cstring>

#include "CItemListView.h"
#include "CPlugInView.h"
#include "DAEError.h"
#include "EffectGroup.h"
#include "EffectType.h"
#include "FourCharCode.h"
#include "PluginControlContinuous.h"
#include "PluginControlDiscrete.h"
#include "ProcessGroupInterface.h"

namespace {

// Registered in the constructor, before any derived constructor runs, so it is always m_chunks[0],
// the entry GetNumChunks and GetChunkIDByIndex hide when no controls are saved.
constexpr uint32_t kControlsStateChunk = FourCharCode("elck");
constexpr char kControlsStateName[] = "Complete Controls State";
// Room passed to GetValueString; the buffers below are one byte larger so a terminating zero still
// fits.
constexpr int32_t kValueTextRoom = 255;
constexpr char kHostMeterReader = 'e';

// The control's id as the name of its entry: the four bytes, high byte first, and a zero byte.
struct SIDText {
    explicit SIDText(uint32_t id) { FourCharCodeToText(id, text); }
    char text[5];
};

// Writes a Pascal string: a length byte and then the bytes, with no zero terminator. Longer text
// is cut, so 300 characters become a length of 255, and out needs 256 bytes.
void ToPString(const std::string& text, unsigned char* out) {
    const size_t count = std::min<size_t>(text.size(), 255);
    out[0] = uint8_t(count);
    std::memcpy(out + 1, text.data(), count);
}

}  // namespace

// Registering 'elck' does not set m_customChunk, because RegisterChunk excludes that id.
CEffectProcess::CEffectProcess() {
    RegisterChunk(kControlsStateChunk, kControlsStateName, 0);
}

CEffectProcess::~CEffectProcess() = default;

int32_t CEffectProcess::NotifyProcess(EventRecord*) {
    return kDAENoErr;
}
void CEffectProcess::CreateControls() {}
bool CEffectProcess::DoKeyHook(EventRecord*) {
    return false;
}
void CEffectProcess::SetPortFlag() {
    m_portFlag = 1;
}
void CEffectProcess::ClearPortFlag() {
    m_portFlag = 0;
}

// The order matters: CreateControls may call SetMeterCount and DefineMasterBypassControl, and the
// meter cache and arrays are sized from m_meterCount only after it returns.
int32_t CEffectProcess::Initialize() {
    if (auto* type = dynamic_cast<CEffectType*>(GetProcessType())) {
        type->GetTypeNumInputs(0, &m_numInputs);
        type->GetTypeNumOutputs(0, &m_numOutputs);
        m_typeKind = type->GetKind();
        type->GetTypeStemFormats(&m_stemFormats);
        type->AnswerSelector(5, &m_selector5Port);
    }
    CreateControls();
    // A negative meter count is clamped to 0 for the cache, and then the arrays stay empty.
    m_meterCache = std::make_unique<CMeterValueCache>(this, int16_t(std::max(m_meterCount, 0)));
    if (m_meterCount > 0) {
        m_meterValues.assign(size_t(m_meterCount), 0);
        m_meterClips.assign(size_t(m_meterCount), 0);
    }
    int32_t status = CProcess::Initialize();
    // Each id accepted by DefineMasterBypassControl is left out. For example, 5 controls with a
    // master bypass give 4; a result of 0 hides 'elck' from the chunk list.
    m_savedControlCount = CountControls() - int32_t(m_excluded.size());
    return status;
}

// Copies the whole arrays, so both caller buffers must hold m_meterCount entries.
void CEffectProcess::ReadMeterValues(int32_t* values, uint8_t* clips) {
    std::copy(m_meterValues.begin(), m_meterValues.end(), values);
    std::copy(m_meterClips.begin(), m_meterClips.end(), clips);
}

// The index is stored before it is checked, so a rejected index still becomes the one SetBypass
// and IsBypassed use.
bool CEffectProcess::DefineMasterBypassControl(int32_t index) {
    m_masterBypass = index;
    if (!IsValidControlIndex(index)) return false;
    auto* control = dynamic_cast<CPluginControl_Discrete*>(GetControl(index));
    if (control == nullptr || control->GetID() == 0) return false;
    m_excluded.insert(control->GetID());
    return true;
}

// A chunk id other than 'elck' or 'midi' switches GetChunkSize to answer registered sizes plus the
// chunk header.
void CEffectProcess::RegisterChunk(uint32_t id, const char* name, int32_t size) {
    m_chunks.push_back({id, name, size});
    if (id != kControlsStateChunk && id != FourCharCode("midi")) m_customChunk = true;
}

const CEffectProcess::SChunk* CEffectProcess::FindChunk(uint32_t id) const {
    for (const SChunk& chunk : m_chunks) {
        if (chunk.id == id) return &chunk;
    }
    return nullptr;
}

// --- Keys, bypass and texts ----------------------------------------------------------------------

int32_t CEffectProcess::DoKeyEvent(EventRecord* event, unsigned char* handled) {
    // The view sees the key first; DoKeyHook runs only when there is no view or the view left the
    // key alone.
    bool viewHandled = false;
    if (GetView() != nullptr) GetView()->HandleKey(*event, viewHandled);
    if (!viewHandled) viewHandled = DoKeyHook(event);
    *handled = viewHandled;
    return kDAENoErr;
}

int32_t CEffectProcess::SetBypass(int32_t, unsigned char on) {
    // Index 0 means no master bypass. On writes INT32_MAX and off writes INT32_MIN, which
    // IsBypassed reads back as 1 and 0 through its value >= 0 test.
    if (m_masterBypass != 0) UpdateControlValue(m_masterBypass, on ? INT32_MAX : INT32_MIN);
    return kDAENoErr;
}

int32_t CEffectProcess::IsBypassed(int32_t, unsigned char* bypassed) {
    *bypassed = 0;
    if (m_masterBypass != 0) {
        int32_t value = 0;
        GetControlValue(m_masterBypass, &value);
        *bypassed = value >= 0 ? 1 : 0;
    }
    return kDAENoErr;
}

int32_t CEffectProcess::GetNumInputs(int16_t* count) {
    *count = m_numInputs;
    return kDAENoErr;
}

int32_t CEffectProcess::GetNumOutputs(int16_t* count) {
    *count = m_numOutputs;
    return kDAENoErr;
}

int32_t CEffectProcess::GetMasterBypassControl(int32_t* index) {
    *index = m_masterBypass;
    return kDAENoErr;
}

int32_t CEffectProcess::GetBaseName(char* text) {
    text[0] = 0;
    // The text stays empty when the process group is not an effect group.
    if (auto* group = dynamic_cast<CEffectGroup*>(gProcessGroup)) group->GetCategoryPath(text);
    return kDAENoErr;
}

int32_t CEffectProcess::GetStringForKey(int32_t key, unsigned char* text) {
    // The first entry with the key wins. When no key matches, the text is left as the caller
    // passed it.
    for (const auto& entry : m_keyStrings) {
        if (entry.first == key) {
            ToPString(entry.second, text);
            break;
        }
    }
    return kDAENoErr;
}

CPlugInView* CEffectProcess::CreateView() {
    // Answers null when plug-in views are disabled.
    if (PlugInViewsDisabled()) return nullptr;
    auto* view = new CDialogView();
    view->SetDialogID(m_viewResourceID);
    return view;
}

// --- Meters --------------------------------------------------------------------------------------

int32_t CEffectProcess::GetNumMeters(int32_t* count) {
    *count = m_meterCache ? m_meterCache->GetNumMeters() : 0;
    return kDAENoErr;
}

int32_t CEffectProcess::GetMeterValue(int32_t meter, int32_t* value) {
    *value = 0;
    // Without a meter cache the value stays 0.
    if (m_meterCache)
        m_meterCache->GetMeterValues(kHostMeterReader, nullptr, nullptr, meter, value, false);
    return kDAENoErr;
}

int32_t CEffectProcess::GetMeterOrientation(int32_t, EMeterOrientation* orientation) {
    *orientation = EMeterOrientation(0);
    return kDAENoErr;
}

int32_t CEffectProcess::CountMetersOfType(EMeterType type, int32_t* count) {
    *count = m_meterCache ? m_meterCache->CountMetersOfType(int32_t(type)) : 0;
    return kDAENoErr;
}

int32_t CEffectProcess::GetMeterIndexOfType(EMeterType type, int32_t n, int32_t* index) {
    *index = m_meterCache ? m_meterCache->GetMeterIndexOfType(int32_t(type), n) : 0;
    return kDAENoErr;
}

int32_t CEffectProcess::GetClipState(unsigned char* clipped) {
    // A true result is kept until ClearClips. While nothing has clipped, each call reads the cache
    // again.
    if (!m_clipCached && m_meterCache) {
        m_meterCache->GetMeterValues(kHostMeterReader, nullptr, nullptr, -1, nullptr, false);
        m_clipCached = m_meterCache->AnyClip();
    }
    *clipped = m_clipCached ? 1 : 0;
    return kDAENoErr;
}

int32_t CEffectProcess::ClearClips() {
    if (m_meterCache)
        m_meterCache->GetMeterValues(kHostMeterReader, nullptr, nullptr, -1, nullptr, true);
    m_clipCached = false;
    return kDAENoErr;
}

// --- Stems ---------------------------------------------------------------------------------------

int32_t CEffectProcess::GetNumStems(int32_t* count) {
    *count = m_stems.GetCount();
    return kDAENoErr;
}

int32_t CEffectProcess::GetStemInfo(int32_t index, SFicPlugInStemInfo* info) {
    m_stems.GetInfo(index, info);
    return kDAENoErr;
}

// --- Chunks --------------------------------------------------------------------------------------

int32_t CEffectProcess::GetNumChunks(int32_t* count) {
    *count = int32_t(m_chunks.size()) - (m_savedControlCount <= 0 ? 1 : 0);
    return kDAENoErr;
}

int32_t CEffectProcess::GetChunkIDByIndex(int32_t index, uint32_t* id) {
    // Without saved controls the index counts from the second chunk.
    const size_t skipped = m_savedControlCount <= 0 ? 1 : 0;
    // Host indices start at 1. When 'elck' is skipped, index 1 maps to m_chunks[1]. An index
    // outside the list goes to CProcess.
    if (index < 1 || size_t(index) - 1 + skipped >= m_chunks.size())
        return CProcess::GetChunkIDByIndex(index, id);
    *id = m_chunks[size_t(index) - 1 + skipped].id;
    return kDAENoErr;
}

int32_t CEffectProcess::GetChunkName(uint32_t id, unsigned char* name) {
    if (const SChunk* chunk = FindChunk(id)) ToPString(chunk->name, name);
    return kDAENoErr;
}

int32_t CEffectProcess::GetChunkSize(uint32_t id, int32_t* size) {
    // The size is computed on the first request and then kept, so later growth of the state does
    // not change it.
    if (id == kControlsStateChunk) {
        if (m_controlsStateSize == 0) {
            BuildControlsState();
            m_controlsStateSize = m_parser.GetChunkSize();
        }
        *size = m_controlsStateSize;
        return kDAENoErr;
    }
    const SChunk* chunk = FindChunk(id);
    // Custom sizes are answered only for registered ids, and only once some custom chunk is
    // registered; otherwise CProcess answers.
    if (m_customChunk && chunk != nullptr) {
        *size = chunk->size + kPlugInChunkHeaderSize;
        return kDAENoErr;
    }
    return CProcess::GetChunkSize(id, size);
}

void CEffectProcess::BuildControlsState() {
    m_parser.Reset();
    for (int32_t i = 1; i <= CountControls(); ++i) {
        CPluginControl* control = GetControl(i);
        if (IsExcluded(control->GetID())) continue;
        const SIDText name(control->GetID());
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control))
            m_parser.AddDouble(name.text, continuous->GetContinuous());
        else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control))
            m_parser.AddLong(name.text, discrete->GetDiscrete());
    }
}

int32_t CEffectProcess::GetChunk(uint32_t id, SFicPlugInChunk* chunk) {
    // Only the controls-state chunk is served here.
    if (id != kControlsStateChunk) return kDAEErrWrongChunk;
    // The host made the record as large as the size it was answered; a state that has grown
    // since (a control added later) does not fit and is refused.
    int32_t room = 0;
    // The room is the size cached in GetChunkSize. The parser is then refilled with current
    // values, and WriteChunk gets that room.
    GetChunkSize(id, &room);
    BuildControlsState();
    return m_parser.WriteChunk(chunk, size_t(room));
}

int32_t CEffectProcess::ParseChunk(SFicPlugInChunk* chunk) {
    m_parser.ParseChunk(chunk);
    return kDAENoErr;
}

int32_t CEffectProcess::SetChunk(uint32_t id, SFicPlugInChunk* chunk) {
    // Other chunk ids are ignored but still reported as success.
    if (id != kControlsStateChunk) return kDAENoErr;
    ParseChunk(chunk);
    for (int32_t i = 1; i <= CountControls(); ++i) {
        // Skipping the master bypass keeps a restored state from changing bypass. Each control
        // goes through SetControlValue, since direct is false.
        if (i != m_masterBypass) SetControlFromChunk(i, false);
    }
    return kDAENoErr;
}

int32_t CEffectProcess::SetControlFromChunk(int32_t index, bool direct) {
    // An invalid index is answered as success and changes nothing.
    if (!IsValidControlIndex(index)) return kDAENoErr;
    CPluginControl* control = GetControl(index);
    const SIDText name(control->GetID());
    int32_t value = 0;
    if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
        double saved = 0.0;
        if (!m_parser.GetDouble(name.text, &saved)) return kDAENoErr;
        // The saved real value is converted to the control's integer representation before it is
        // set.
        value = continuous->ConvertContinuousToControl(saved);
    } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
        int32_t saved = 0;
        if (!m_parser.GetLong(name.text, &saved)) return kDAENoErr;
        value = discrete->ConvertDiscreteToControl(saved);
    } else {
        return kDAEErrException;
    }
    if (direct)
        UpdateControlValue(index, value);
    else
        SetControlValue(index, value);
    return kDAENoErr;
}

int32_t CEffectProcess::CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* equal) {
    *equal = 0;
    // Chunks other than 'elck' always compare as equal.
    if (chunk->fChunkID != kControlsStateChunk) {
        *equal = 1;
        return kDAENoErr;
    }
    ParseChunk(chunk);
    for (int32_t i = 1; i <= CountControls(); ++i) {
        if (i == m_masterBypass) continue;
        CPluginControl* control = GetControl(i);
        const SIDText name(control->GetID());
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
            double saved = 0.0;
            if (!m_parser.GetDouble(name.text, &saved)) continue;
            // Continuous controls are compared by their displayed text, so saved and current
            // values that format the same count as equal.
            char savedText[kValueTextRoom + 1] = {0};
            char currentText[kValueTextRoom + 1] = {0};
            continuous->GetValueString(savedText, kValueTextRoom,
                                       continuous->ConvertContinuousToControl(saved));
            continuous->GetValueString(
                currentText, kValueTextRoom,
                continuous->ConvertContinuousToControl(continuous->GetContinuous()));
            // The first difference answers not equal, since equal was set to 0 at the start.
            if (std::strcmp(savedText, currentText) != 0) return kDAENoErr;
        } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
            int32_t saved = 0;
            if (!m_parser.GetLong(name.text, &saved)) continue;
            // Discrete controls are compared after both values go through the same conversion to
            // control values.
            if (discrete->ConvertDiscreteToControl(saved) !=
                discrete->ConvertDiscreteToControl(discrete->GetDiscrete()))
                return kDAENoErr;
        }
    }
    *equal = 1;
    return kDAENoErr;
}
