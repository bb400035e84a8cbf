/*
 * Provides the base process behind the host's process selectors. It owns its 1-based controls and
 * an optional view. When the host's control data service exists, it also keeps a name id and three
 * listeners for each control, created in Initialize and removed in Uninitialize. Value changes are
 * sent to the service as messages when the service is present and applied directly otherwise.
 * DoTokenIdle drains the tokens the service returns and routes each one to a view update, a value
 * reply or a highlight. Resource tables of the process type are read word by word, and most other
 * selectors have default answers here for subclasses to override.
 */
#include "Process.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CControlView.h"
#include "CItemListView.h"
#include "CPlugInView.h"
#include "ControlDataMessage.h"
#include "DAEError.h"
#include "FourCharCode.h"
#include "HostEngine.h"
#include "HostServices.h"
#include "HostToolbox.h"
#include "PluginControl.h"
#include "ProcessGroup.h"
#include "ProcessGroupInterface.h"
#include "ProcessType.h"
#include "ViewProcess.h"

namespace {

constexpr uint32_t kNoControlID = FourCharCode("NONE");
// Control name buffers are this length plus one for the terminator.
constexpr int32_t kControlNameLength = 31;
constexpr int32_t kListenerStandardType = 56;
constexpr int16_t kComponentViewChanged = 16;

// A resource table: entries of 16-bit words {key k, value m, count c, c cells}; key 0 ends it.
// Reading stops at the end of the bytes, so a short table simply has fewer entries.
class CResourceTable {
public:
    // Does not own the bytes. Words are read in native byte order through memcpy, so the table
    // needs no alignment.
    explicit CResourceTable(const ResourceBytes* bytes) : m_bytes(bytes) {}

    struct SEntry {
        int16_t key = 0;
        int16_t value = 0;
        int16_t count = 0;
        size_t cells = 0;  // word index of the first cell
        // An index outside 0..count-1 gives 0, and so does a cell that lies past the end of the
        // bytes.
        int16_t Cell(const CResourceTable& table, int32_t i) const {
            return i >= 0 && i < count ? table.Word(cells + size_t(i)) : 0;
        }
    };

    // Key -1: the first entry; else the first entry with the key, failing that the first with
    // key 1.
    bool Find(int16_t key, SEntry* found) const {
        // The first entry with key 1 is remembered while the search for the exact key goes on. For
        // a table with keys 1 and 4, key 4 finds its own entry and key 8 gets the key-1 entry.
        bool haveFallback = false;
        SEntry fallback;
        for (size_t at = 0;;) {
            SEntry entry;
            if (!Read(at, &entry)) break;
            if (key == -1 || entry.key == key) {
                *found = entry;
                return true;
            }
            if (entry.key == 1 && !haveFallback) {
                fallback = entry;
                haveFallback = true;
            }
            // A negative count is treated as 0, so the walk only moves forward.
            at = entry.cells + size_t(std::max<int16_t>(entry.count, 0));
        }
        *found = fallback;
        return haveFallback;
    }

    // Unlike Find, there is no fallback to key 1: only an exact key counts.
    bool HasKey(int16_t key) const {
        for (size_t at = 0;;) {
            SEntry entry;
            if (!Read(at, &entry)) return false;
            if (entry.key == key) return true;
            at = entry.cells + size_t(std::max<int16_t>(entry.count, 0));
        }
    }

    int16_t Word(size_t index) const {
        int16_t word = 0;
        // The word must lie wholly inside the bytes; a partial trailing byte reads as 0.
        if (m_bytes != nullptr && (index + 1) * 2 <= m_bytes->size())
            std::memcpy(&word, m_bytes->data() + index * 2, 2);
        return word;
    }

private:
    size_t Words() const { return m_bytes == nullptr ? 0 : m_bytes->size() / 2; }

    bool Read(size_t at, SEntry* entry) const {
        // An entry needs its three header words inside the table, and a key of 0 ends the table.
        if (at + 3 > Words() || Word(at) == 0) return false;
        entry->key = Word(at);
        entry->value = Word(at + 1);
        entry->count = Word(at + 2);
        entry->cells = at + 3;
        return true;
    }

    const ResourceBytes* m_bytes;
};

}  // namespace

// The process as the control views see it.
class CProcess::CViewProcess : public IViewProcess {
public:
    // Exposes the process to control views as plain values. Each status is dropped, and the preset
    // default (0, or kNoControlID for ids) is what a failing call yields. The reference assumes
    // the adapter does not outlive its process.
    explicit CViewProcess(CProcess& process) : m_process(process) {}

    int32_t GetNumControls() override {
        int16_t count = 0;
        m_process.GetNumControls(&count);
        return count;
    }
    int32_t GetNumMeters() override {
        int32_t count = 0;
        m_process.GetNumMeters(&count);
        return count;
    }
    int32_t GetMasterBypassControl() override {
        int32_t index = 0;
        m_process.GetMasterBypassControl(&index);
        return index;
    }
    uint32_t GetControlID(int32_t index) override {
        uint32_t id = kNoControlID;
        m_process.GetControlID(index, &id);
        return id;
    }
    bool IsControlContinuous(int32_t index) override {
        int32_t continuous = 0;
        m_process.IsControlContinuous(index, &continuous);
        return continuous != 0;
    }
    void GetControlNameOfLength(int32_t index, char* name, int32_t length, uint32_t key) override {
        int16_t unused = 0;
        m_process.GetControlNameOfLength(index, name, length, key, &unused);
    }

    int32_t GetControlNumSteps(int32_t index) override {
        int32_t steps = 0;
        m_process.GetControlNumSteps(index, &steps);
        return steps;
    }
    int32_t GetControlDefaultValue(int32_t index) override {
        int32_t value = 0;
        m_process.GetControlDefaultValue(index, &value);
        return value;
    }
    int32_t GetControlValue(int32_t index) override {
        int32_t value = 0;
        m_process.GetControlValue(index, &value);
        return value;
    }
    void SetControlValue(int32_t index, int32_t value) override {
        m_process.SetControlValue(index, value);
    }
    void GetControlValueText(int32_t index, int32_t value, uint8_t* text,
                             int16_t maxLength) override {
        m_process.GetControlValueText(index, value, text, maxLength);
    }
    int16_t GetControlValueFromText(int32_t index, int32_t& value, const uint8_t* text) override {
        // The host's text is length-prefixed, so text[0] bytes after the prefix are taken, and a
        // zero-terminated copy is passed on.
        std::string plain(reinterpret_cast<const char*>(text) + 1, text[0]);
        return int16_t(m_process.GetControlValueFromText(index, &value, plain.c_str()));
    }
    bool IsControlKeyAccepted(int32_t index, int16_t key) override {
        bool accepted = false;
        m_process.IsControlKeyAccepted(index, char(key), &accepted);
        return accepted;
    }
    void TouchControl(int32_t index) override { m_process.TouchControl(index); }
    void ReleaseControl(int32_t index) override { m_process.ReleaseControl(index); }
    void DoTokenIdle() override { m_process.DoTokenIdle(); }
    void NotifyComponentCallback() override {
        // The callback is optional; without one the notice is skipped.
        if (HostCallbackProc callback = GetHostCallbackProc())
            callback(kComponentViewChanged, nullptr, nullptr);
    }

private:
    CProcess& m_process;
};

// Without a process group, fixed defaults stand in for the group's sample rate and time-code
// values.
CProcess::CProcess()
    : m_sampleRate(gProcessGroup != nullptr ? gProcessGroup->GetSampleRate() : 44100),
      m_timeCode1(gProcessGroup != nullptr ? gProcessGroup->GetTimeCodeValue1() : 5),
      m_timeCode2(gProcessGroup != nullptr ? gProcessGroup->GetTimeCodeValue2() : 0) {}

// The process owns its view and every control added to it.
CProcess::~CProcess() {
    delete m_view;
    for (CPluginControl* control : m_controls) delete control;
}

FicObject CProcess::ControlDataServer() {
    // Both accessors give null when the host has no control data service. Every message path tests
    // this before calling Dispatch, which does not check.
    return GetHostControlData() != nullptr ? CProcessGroup::GetSDSServer() : nullptr;
}

FicObject CProcess::ControlDataObject() {
    return GetHostControlData() != nullptr ? CProcessGroup::GetSDSObject() : nullptr;
}

int32_t CProcess::Dispatch(const void* message, int16_t length) {
    return GetHostControlData()->FicSDSDispatchToken(message, length);
}

IViewProcess* CProcess::GetViewProcess() {
    // Created once on first use and reused, so views bound in SetViewPort share one adapter.
    if (!m_viewProcess) m_viewProcess = std::make_unique<CViewProcess>(*this);
    return m_viewProcess.get();
}

void CProcess::AddControl(CPluginControl* control) {
    ThrowIfNil(control);
    // If push_back throws, the guard deletes the control, so the caller's object is never leaked.
    std::unique_ptr<CPluginControl> owned(control);  // freed when the list has no room for it
    m_controls.push_back(control);
    owned.release();
}

CPluginControl* CProcess::GetControl(int32_t index) const {
    // Callers that do not want an exception test IsValidControlIndex first.
    if (!IsValidControlIndex(index)) throw CDAEError(kDAEErrBadControlIndex);
    return m_controls[size_t(index - 1)];
}

bool CProcess::IsValidControlIndex(int32_t index) const {
    return index >= 1 && index <= CountControls();
}

int16_t CProcess::NumInputs() {
    int16_t count = 0;
    // Any nonzero status becomes a thrown CDAEError.
    if (int32_t status = GetNumInputs(&count)) throw CDAEError(status);
    return count;
}

int16_t CProcess::NumOutputs() {
    int16_t count = 0;
    if (int32_t status = GetNumOutputs(&count)) throw CDAEError(status);
    return count;
}

// --- Life cycle ----------------------------------------------------------------------------------

int32_t CProcess::Initialize() {
    // A SetUp failure deletes the view and nulls m_view before rethrowing, so Uninitialize and the
    // destructor do not delete it again.
    if (!PlugInViewsDisabled()) {
        m_view = CreateView();
        if (m_view == nullptr) throw CDAEError(kDAEErrNilPointer);
        try {
            m_view->SetUp();
        } catch (...) {
            delete m_view;
            m_view = nullptr;
            throw;
        }
    }
    // Without control data, no per-control arrays exist, and every later message path stays idle.
    if (ControlDataObject() == nullptr) return kDAENoErr;

    int16_t count = 0;
    GetNumControls(&count);
    // One slot more than the control count, so arrays index by 1-based control number and slot 0
    // stays unused. A negative count gives a size of 1, meaning no controls.
    const size_t size = size_t(std::max<int16_t>(count, 0)) + 1;
    m_controlNameIDs.assign(size, 0);
    m_valueListeners.assign(size, nullptr);
    m_readListeners.assign(size, nullptr);
    m_highlightListeners.assign(size, nullptr);
    m_touchCounts.assign(size, 0);
    m_taskValues.assign(size, STaskValue{nullptr, 0});

    // Each step needs the one before: the first failure ends the set-up.
    const auto check = [](int32_t status) {
        // Only the low 16 bits of a status are tested and carried in the exception.
        if (int16_t(status) != 0) throw CDAEError(int16_t(status));
    };
    // The base name id is the parent of the control names, and the control name ids go into the
    // listener specs, so this order is required.
    check(ReserveBaseName(0));
    check(ReserveControlNames());
    check(CreateControlListeners());
    return kDAENoErr;
}

int32_t CProcess::Uninitialize() {
    // Teardown runs in the reverse order of set-up. The arrays and the view are freed even without
    // control data.
    if (ControlDataObject() != nullptr) {
        DeleteControlListeners();
        FreeControlNames();
        FreeBaseName();
    }
    FreeControlDataArrays();
    delete m_view;
    m_view = nullptr;
    return kDAENoErr;
}

void CProcess::FreeControlDataArrays() {
    m_controlNameIDs.clear();
    m_valueListeners.clear();
    m_readListeners.clear();
    m_highlightListeners.clear();
    m_touchCounts.clear();
    m_taskValues.clear();
}

void CProcess::SetProcessType(CProcessType* type) {
    m_type = type;
}

// --- Control data service ------------------------------------------------------------------------

int32_t CProcess::ReserveBaseName(uint32_t parent) {
    if (ControlDataObject() == nullptr) return kDAENoErr;
    // Reserving again first releases the old control names and base name, so no ids are left
    // reserved twice.
    if (m_baseNameID != 0) {
        FreeControlNames();
        FreeBaseName();
    }
    FicObject server = ControlDataServer();
    if (server == nullptr) return kDAENoErr;
    char baseName[256] = {0};
    GetBaseName(baseName);
    // For example, with the default base name and a created-process count of 3, the name is
    // "Plug-Ins/Undefined BaseName/Inst3".
    std::string name =
        std::string(baseName) + "/Inst" + std::to_string(CProcessGroup::GetCreatedProcessCount());
    uint32_t id = 0;
    int32_t status = GetHostControlData()->FicSDSReserveName(server, parent, name.c_str(), &id);
    if (status == 0) m_baseNameID = id;
    return status;
}

int32_t CProcess::ReserveControlNames() {
    FicObject server = ControlDataServer();
    if (ControlDataObject() == nullptr || server == nullptr) return kDAENoErr;
    IHostControlData* service = GetHostControlData();
    // The number of controls is taken from the arrays sized in Initialize, not from the current
    // control list.
    const int32_t n = int32_t(m_controlNameIDs.size()) - 1;
    for (int32_t i = 1; i <= n; ++i) {
        char name[kControlNameLength + 1] = {0};
        GetControlNameFromSlot(i, name);
        uint32_t id = 0;
        // The first failure stops the loop. Ids already reserved stay in the array for
        // FreeControlNames to release.
        if (int32_t status = service->FicSDSReserveName(server, m_baseNameID, name, &id))
            return status;
        m_controlNameIDs[size_t(i)] = id;
    }
    uint32_t root = 0;
    // The root id is used by the touch notice; if the lookup fails, the previous value is kept.
    if (service->FicSDSGetNameID(server, 0, "", &root) == 0) m_rootNameID = root;
    return kDAENoErr;
}

int32_t CProcess::CreateControlListeners() {
    FicObject server = ControlDataServer();
    if (server == nullptr || m_taskValues.empty() || m_valueListeners.empty()) return kDAENoErr;
    IHostControlData* service = GetHostControlData();
    IHostEngine* engine = GetHostEngine();
    struct SKind {
        std::vector<FicObject>* listeners;
        uint32_t type;
        uint32_t subtype;
    };
    const SKind kinds[] = {
        {&m_valueListeners, FourCharCode("CURV"), FourCharCode("CAVL")},
        {&m_readListeners, FourCharCode("GETV"), FourCharCode("CAVL")},
        {&m_highlightListeners, FourCharCode("SETV"), FourCharCode("CHIL")},
    };
    // Each control gets three listeners: value changes (CURV/CAVL), value requests (GETV/CAVL) and
    // highlights (SETV/CHIL).
    const size_t n = m_taskValues.size() - 1;
    for (size_t i = 1; i <= n; ++i) {
        // The listener spec holds this element's address. m_taskValues is only reassigned in
        // Initialize and only cleared in Uninitialize after the listeners are deleted.
        m_taskValues[i] = {this, int32_t(i)};
        for (const SKind& kind : kinds) {
            FicObject listener = engine != nullptr
                                     ? engine->FicNewObject(engine->FicFindStandardType(
                                           server, kListenerStandardType))
                                     : nullptr;
            // A missing engine or object ends set-up with -7053. Listeners created so far stay in
            // the lists for DeleteControlListeners to remove.
            if (listener == nullptr) return kDAEErrNilPointer;
            (*kind.listeners)[i] = listener;
            SFicListenerSpec spec{};
            spec.fName = m_controlNameIDs[i];
            spec.fType = kind.type;
            spec.fSubtype = kind.subtype;
            spec.fGoal = 0;
            spec.fCritical = 0;
            spec.fLatest = 1;
            spec.fTaskValue = &m_taskValues[i];
            spec.fTask = ControlDataObject();
            spec.fProtocol = FourCharCode("Ctrl");
            spec.fManufacturer = FourCharCode("DGDN");
            if (int32_t status = service->FicSDSSetUpListener(listener, spec)) return status;
        }
    }
    return kDAENoErr;
}

int32_t CProcess::FreeBaseName() {
    FicObject server = ControlDataServer();
    if (m_baseNameID != 0 && server != nullptr)
        GetHostControlData()->FicSDSFreeName(server, m_baseNameID);
    // The id is reset even without a server, so a later ReserveBaseName does not try to free it.
    m_baseNameID = 0;
    return kDAENoErr;
}

int32_t CProcess::FreeControlNames() {
    FicObject server = ControlDataServer();
    // Every id, slot 0 included, is zeroed whether or not it could be freed.
    for (uint32_t& id : m_controlNameIDs) {
        if (id != 0 && server != nullptr) GetHostControlData()->FicSDSFreeName(server, id);
        id = 0;
    }
    return kDAENoErr;
}

int32_t CProcess::DeleteControlListeners() {
    IHostEngine* engine = GetHostEngine();
    // All three listener kinds are deleted and their slots nulled, so a second call does nothing.
    for (auto* listeners : {&m_valueListeners, &m_readListeners, &m_highlightListeners}) {
        for (FicObject& listener : *listeners) {
            if (listener != nullptr && engine != nullptr) engine->FicDelete(listener);
            listener = nullptr;
        }
    }
    return kDAENoErr;
}

int32_t CProcess::Idle(EventRecord*) {
    return DoTokenIdle();
}

int32_t CProcess::DoTokenIdle() {
    FicObject task = ControlDataObject();
    if (task == nullptr) return kDAENoErr;
    IHostControlData* service = GetHostControlData();
    IHostToolbox* toolbox = GetHostToolbox();
    // Tokens are drained for up to two ticks. Without a toolbox the elapsed time stays 0, and the
    // loop runs until the service has no more tokens.
    const uint32_t start = toolbox != nullptr ? toolbox->TickCount() : 0;
    while ((toolbox != nullptr ? toolbox->TickCount() : start) - start < 2) {
        void* taskValue = nullptr;
        const void* token = service->FicSDSGetNextToken(task, &taskValue);
        if (token == nullptr) break;
        // The token's own length (at 36) bounds what is read of it: a token too short for its
        // header, or for the payload its message carries, is handed back unread.
        const int16_t length = ControlData::ReadI16(token, ControlData::kLengthOffset);
        // A token too short for its header is skipped but still released below.
        if (length >= int16_t(ControlData::kHeaderSize)) {
            const bool holdsValue = length >= ControlData::kValueLength;
            const bool holdsHighlight = length >= int16_t(ControlData::kHighlightTokenSize);
            const auto* target = static_cast<const STaskValue*>(taskValue);
            const uint32_t type = ControlData::ReadU32(token, 4);
            const uint32_t subtype = ControlData::ReadU32(token, 8);
            if (target != nullptr && target->process != nullptr && type == FourCharCode("CURV") &&
                subtype == FourCharCode("CAVL")) {
                // Only the view is refreshed here; the value carried by the token is not applied
                // to the control.
                if (holdsValue)
                    target->process->UpdateControlView(
                        target->index, ControlData::ReadI32(token, ControlData::kPayloadOffset));
            } else if (target != nullptr && target->process != nullptr &&
                       type == FourCharCode("GETV") && subtype == FourCharCode("CAVL")) {
                CProcess* process = target->process;
                int32_t value = 0;
                process->GetControlValue(target->index, &value);
                ControlData::SMessage reply = ControlData::MakeValueMessage(
                    process->ControlNameID(target->index), FourCharCode("CURV"), value);
                // A value request is answered with a CURV message carrying the control's current
                // value under its name id.
                Dispatch(reply.bytes, ControlData::kValueLength);
            } else if (target != nullptr && target->process != nullptr &&
                       type == FourCharCode("SETV") && subtype == FourCharCode("CHIL")) {
                if (holdsHighlight) {
                    char text[ControlData::kHighlightValue2Offset -
                              ControlData::kHighlightTextOffset + 1];
                    std::memcpy(
                        text,
                        static_cast<const uint8_t*>(token) + ControlData::kHighlightTextOffset,
                        sizeof text - 1);
                    // The fixed-size text field is not trusted to end in a zero, so a terminator
                    // is added.
                    text[sizeof text - 1] = 0;
                    target->process->HighlightControl(
                        target->index, ControlData::ReadI16(token, ControlData::kHighlightOnOffset),
                        ControlData::ReadI16(token, ControlData::kHighlightValue2Offset),
                        ControlData::ReadI16(token, ControlData::kHighlightValue1Offset), text);
                }
            } else {
                // Any other token goes to HandleToken, which does nothing in the base.
                HandleToken(token);
            }
        }
        // Every token taken is released, including ones skipped or not understood.
        service->FicSDSReleaseToken(task, token);
    }
    // Ends with the service's own idle and returns its status.
    return service->FicPersonalityDoIdle();
}

int32_t CProcess::TouchControl(int32_t index) {
    if (ControlDataObject() == nullptr || m_touchCounts.empty() || !IsValidControlIndex(index) ||
        size_t(index) >= m_touchCounts.size())
        return kDAENoErr;
    int32_t status = kDAENoErr;
    // Touches nest. Only the first dispatches a touch message and the root notice; touch, touch,
    // release, release sends one touch and one release.
    if (m_touchCounts[size_t(index)] == 0) {
        ControlData::SMessage touch =
            ControlData::MakeTouchMessage(m_controlNameIDs[size_t(index)], true);
        status = Dispatch(touch.bytes, ControlData::kTouchLength);
        ControlData::SMessage notice = ControlData::MakeMessage(
            m_rootNameID, FourCharCode("SETV"), FourCharCode("GIAC"), ControlData::kNoticeLength);
        Dispatch(notice.bytes, ControlData::kNoticeLength);
    }
    // The count rises even when the dispatch fails, so the matching release still balances it.
    ++m_touchCounts[size_t(index)];
    return status;
}

int32_t CProcess::ReleaseControl(int32_t index) {
    if (ControlDataObject() == nullptr || m_touchCounts.empty() || !IsValidControlIndex(index) ||
        size_t(index) >= m_touchCounts.size())
        return kDAENoErr;
    // A release without a touch leaves the count alone, so that the next touch is announced.
    if (m_touchCounts[size_t(index)] <= 0) return kDAENoErr;
    // The release message goes out only when the last touch is released.
    if (--m_touchCounts[size_t(index)] == 0) {
        ControlData::SMessage release =
            ControlData::MakeTouchMessage(m_controlNameIDs[size_t(index)], false);
        return Dispatch(release.bytes, ControlData::kTouchLength);
    }
    return kDAENoErr;
}

// --- Control values ------------------------------------------------------------------------------

int32_t CProcess::SetControlValue(int32_t index, int32_t value) {
    // Out-of-range indexes are ignored without error.
    if (!IsValidControlIndex(index)) return kDAENoErr;
    if (ControlDataObject() != nullptr && size_t(index) < m_controlNameIDs.size()) {
        // With the service present, only the SETV message is sent, wrapped in a touch and release.
        // The control's value is not changed here.
        TouchControl(index);
        ControlData::SMessage message = ControlData::MakeValueMessage(
            m_controlNameIDs[size_t(index)], FourCharCode("SETV"), value);
        int32_t status = Dispatch(message.bytes, ControlData::kValueLength);
        ReleaseControl(index);
        return status;
    }
    // Without the service, the value is applied and the view refreshed directly.
    UpdateControlValue(index, value);
    UpdateControlView(index, value);
    return kDAENoErr;
}

int32_t CProcess::UpdateControlValue(int32_t index, int32_t value) {
    int32_t status = kDAENoErr;
    if (IsValidControlIndex(index)) {
        GetControl(index)->SetValue(value);
        // The algorithm hook runs after the control holds its new value and before the CURV
        // broadcast.
        UpdateControlValueInAlgorithm(index);
        if (ControlDataObject() != nullptr && size_t(index) < m_controlNameIDs.size()) {
            ControlData::SMessage message = ControlData::MakeValueMessage(
                m_controlNameIDs[size_t(index)], FourCharCode("CURV"), value);
            status = Dispatch(message.bytes, ControlData::kValueLength);
        }
    }
    // The change count rises on every call, even for an invalid index.
    ++m_changeCount;
    return status;
}

void CProcess::UpdateControlValueInAlgorithm(int32_t) {}

int32_t CProcess::AddSaturated(int32_t index, int32_t delta, bool direct) {
    int32_t current = 0;
    GetControlValue(index, &current);
    // The sum is formed in 64 bits and clamped; for example, INT32_MAX - 5 plus 10 gives INT32_MAX
    // instead of wrapping.
    const int64_t sum = std::clamp<int64_t>(int64_t(current) + delta, INT32_MIN, INT32_MAX);
    // direct applies the value at once; otherwise it goes through SetControlValue and, when
    // present, the service.
    if (direct)
        UpdateControlValue(index, int32_t(sum));
    else
        SetControlValue(index, int32_t(sum));
    return kDAENoErr;
}

int32_t CProcess::AddToControlValue(int32_t index, int32_t delta) {
    return AddSaturated(index, delta, false);
}

int32_t CProcess::AddToControlValueDirect(int32_t index, int32_t delta) {
    return AddSaturated(index, delta, true);
}

int32_t CProcess::UpdateControlView(int32_t index, int32_t) {
    if (m_view == nullptr || !IsValidControlIndex(index)) return kDAENoErr;
    // The value argument is unused; the control's subview is found by id, and its linked editors
    // re-read what they show.
    auto* view = dynamic_cast<CControlView*>(m_view->FindSubViewByID(GetControl(index)->GetID()));
    if (view != nullptr) view->UpdateLinkedEditors();
    return kDAENoErr;
}

int32_t CProcess::GetNumControls(int16_t* count) {
    *count = int16_t(CountControls());
    return kDAENoErr;
}

int32_t CProcess::GetMasterBypassControl(int32_t* index) {
    *index = 0;
    return kDAENoErr;
}

int32_t CProcess::IsControlAutomatable(int32_t index, int16_t* automatable) {
    *automatable = IsValidControlIndex(index) ? int16_t(GetControl(index)->IsAutomatable()) : 0;
    return kDAENoErr;
}

int32_t CProcess::GetControlNumSteps(int32_t index, int32_t* steps) {
    *steps = IsValidControlIndex(index) ? GetControl(index)->GetNumSteps() : 0;
    return kDAENoErr;
}

int32_t CProcess::GetControlValueFromText(int32_t index, int32_t* value, const char* text) {
    if (!IsValidControlIndex(index)) return kDAENoErr;
    // A conversion failure thrown as CDAEError becomes the returned status, and *value is left
    // unchanged. For an invalid index *value is not written either.
    try {
        *value = GetControl(index)->GetValueFromString(text);
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return kDAENoErr;
}

int32_t CProcess::IsControlKeyAccepted(int32_t index, char character, bool* accepted) {
    // For an invalid index *accepted is not written.
    if (IsValidControlIndex(index)) *accepted = GetControl(index)->IsKeyAccepted(character);
    return kDAENoErr;
}

int32_t CProcess::GetControlValueText(int32_t index, int32_t value, unsigned char* text,
                                      int32_t length) {
    text[0] = 0;
    if (!IsValidControlIndex(index)) return kDAENoErr;
    // The result is a length-prefixed string, so it is capped at 255; a requested length of 300
    // gives 255.
    length = std::clamp(length, 0, 255);
    char plain[256] = {0};
    GetControl(index)->GetValueString(plain, length, value);
    // plain starts zeroed, so strlen stays within the buffer even if the control writes nothing.
    const size_t count = std::min(std::strlen(plain), size_t(length));
    text[0] = uint8_t(count);
    std::memcpy(text + 1, plain, count);
    return kDAENoErr;
}

int32_t CProcess::GetControlName(int32_t index, char* text) {
    text[0] = 0;
    if (IsValidControlIndex(index))
        GetControl(index)->GetNameOfLength(text, kControlNameLength, FourCharCode("PcTL"));
    return kDAENoErr;
}

int32_t CProcess::GetControlNameOfLength(int32_t index, char* text, int32_t length, uint32_t key,
                                         int16_t* out) {
    length = std::max(length, 0);
    if (IsValidControlIndex(index)) {
        GetControl(index)->GetNameOfLength(text, length, key);
    } else {
        char name[kControlNameLength + 1] = {0};
        GetControlName(index, name);
        const size_t count = std::min(std::strlen(name), size_t(length));
        std::memcpy(text, name, count);
        text[count] = 0;
    }
    *out = 0;
    return kDAENoErr;
}

// Used by ReserveControlNames to name each control; it gives the same text as GetControlName.
int32_t CProcess::GetControlNameFromSlot(int32_t index, char* text) {
    GetControlName(index, text);
    return kDAENoErr;
}

int32_t CProcess::GetControlValue(int32_t index, int32_t* value) {
    *value = IsValidControlIndex(index) ? GetControl(index)->GetValue() : 0;
    return kDAENoErr;
}

int32_t CProcess::GetControlDefaultValue(int32_t index, int32_t* value) {
    // An invalid index falls back to GetControlValue, which gives 0.
    if (!IsValidControlIndex(index)) return GetControlValue(index, value);
    *value = GetControl(index)->GetDefaultValue();
    return kDAENoErr;
}

int32_t CProcess::SetControlDefaultValue(int32_t index, int32_t value) {
    if (IsValidControlIndex(index)) GetControl(index)->SetDefaultValue(value);
    return kDAENoErr;
}

int32_t CProcess::GetControlValueInfo(int32_t, int32_t, int32_t, int32_t*) {
    return kDAEErrNoControlValueInfo;
}

int32_t CProcess::GetControlFlags(int32_t index, int32_t* flags) {
    *flags = IsValidControlIndex(index) ? GetControl(index)->GetFlags() : 0;
    return kDAENoErr;
}

int32_t CProcess::IsControlContinuous(int32_t index, int32_t* continuous) {
    *continuous = IsValidControlIndex(index) ? int32_t(GetControl(index)->IsContinuous()) : 1;
    return kDAENoErr;
}

int32_t CProcess::GetControlTypeCode(int32_t index, int32_t* code) {
    *code = IsValidControlIndex(index) ? GetControl(index)->GetTypeCode() : 0;
    return kDAENoErr;
}

// Name ids travel to the host as pointer-sized values.
int32_t CProcess::GetBaseNameID(void** id) {
    *id = reinterpret_cast<void*>(uintptr_t(m_baseNameID));
    return kDAENoErr;
}

int32_t CProcess::GetControlNameID(int32_t index, void** id) {
    *id = reinterpret_cast<void*>(uintptr_t(ControlNameID(index)));
    return kDAENoErr;
}

uint32_t CProcess::ControlNameID(int32_t index) const {
    // Index 0, an index past the reserved names, or a call before Initialize gives 0.
    return index >= 1 && size_t(index) < m_controlNameIDs.size() ? m_controlNameIDs[size_t(index)]
                                                                 : 0;
}

int32_t CProcess::GetControlValueString(int32_t index, int32_t value, char* text, int32_t length) {
    // A length above 99 has 100 taken off first, so 132 becomes 32 and 99 stays 99; the result is
    // then clamped to 0..255.
    if (length > 99) length -= 100;
    length = std::clamp(length, 0, 255);
    if (IsValidControlIndex(index)) {
        GetControl(index)->GetValueString(text, length, value);
        return kDAENoErr;
    }
    // For an invalid index GetControlValueText returns an empty string, so text ends up "".
    unsigned char prefixed[256] = {0};
    GetControlValueText(index, value, prefixed, length);
    const size_t count = std::min(size_t(prefixed[0]), size_t(length));
    std::memcpy(text, prefixed + 1, count);
    text[count] = 0;
    return kDAENoErr;
}

int32_t CProcess::GetControlID(int32_t index, uint32_t* id) {
    *id = kNoControlID;
    if (IsValidControlIndex(index)) {
        *id = GetControl(index)->GetID();
        return kDAENoErr;
    }
    // An index with no control is looked up among the subviews bound to a control index; the first
    // match supplies the id.
    if (!PlugInViewsDisabled() && m_view != nullptr) {
        for (CPlugInView* view = m_view->GetFirstSubView(); view != nullptr;
             view = view->GetNextSibling()) {
            int32_t shown = 0;
            if (view->IsControlBound()) {
                view->GetControlIndex(shown);
                if (shown == index) {
                    *id = view->GetID();
                    return kDAENoErr;
                }
            }
        }
    }
    // Reached when neither a control nor a bound subview has the index; *id is left at
    // kNoControlID.
    return kDAEErrBadControlIndex;
}

// --- Views ---------------------------------------------------------------------------------------

CPlugInView* CProcess::CreateView() {
    // The base supplies a dialog view unless views are disabled, in which case Initialize creates
    // none.
    return PlugInViewsDisabled() ? nullptr : new CDialogView();
}

int32_t CProcess::UpdateView(Rect* rect) {
    if (m_view != nullptr) m_view->Update(rect);
    return kDAENoErr;
}

int32_t CProcess::HandleClick(EventRecord* event) {
    if (m_view != nullptr) m_view->HandleClick(*event);
    return kDAENoErr;
}

int32_t CProcess::DoKeyEvent(EventRecord* event, unsigned char* handled) {
    bool viewHandled = false;
    if (m_view != nullptr) m_view->HandleKey(*event, viewHandled);
    *handled = viewHandled;
    return kDAENoErr;
}

int32_t CProcess::GetViewRect(Rect* rect) {
    if (m_view != nullptr) *rect = m_view->GetFrame();
    return kDAENoErr;
}

int32_t CProcess::SetViewPort(OpaqueGrafPtr* port) {
    if (m_view == nullptr) return kDAENoErr;
    // Each control's subview is bound to the shared view adapter and its 1-based index when a port
    // is given, and unbound when the port is null.
    m_view->SetPort(HostPort(port));
    for (int32_t i = 1; i <= CountControls(); ++i) {
        uint32_t id = kNoControlID;
        GetControlID(i, &id);
        if (id == kNoControlID) continue;
        auto* view = dynamic_cast<CProcessControlView*>(m_view->FindSubViewByID(id));
        if (view == nullptr) continue;
        if (port != nullptr)
            view->SetProcessControl(GetViewProcess(), i, true);
        else
            view->SetProcessControl(nullptr, 0, false);
    }
    return kDAENoErr;
}

int32_t CProcess::SetViewOrigin(Point origin) {
    if (!PlugInViewsDisabled() && m_view != nullptr) m_view->MoveTo(origin.h, origin.v);
    return kDAENoErr;
}

int32_t CProcess::ActivateView() {
    if (m_view != nullptr) m_view->Activate();
    return kDAENoErr;
}

int32_t CProcess::DeactivateView() {
    if (m_view != nullptr) m_view->Deactivate();
    return kDAENoErr;
}

int32_t CProcess::HighlightControl(int32_t index, int16_t on, int16_t value1, int16_t value2,
                                   const char* text) {
    if (PlugInViewsDisabled() || m_view == nullptr) return kDAENoErr;
    uint32_t id = kNoControlID;
    // An index with no id makes the call a silent no-op.
    if (GetControlID(index, &id) != kDAENoErr) return kDAENoErr;
    auto* view = dynamic_cast<CControlView*>(m_view->FindSubViewByID(id));
    if (view != nullptr) {
        // Only the low byte of on is tested, so 0x100 counts as off.
        view->SetHighlightState(uint8_t(on) != 0);
        view->SetHighlightInfo(value1, value2, text);
    }
    return kDAENoErr;
}

int32_t CProcess::GetControlHighlightInfo(int32_t index, int16_t* on, int16_t* colour) {
    *on = 0;
    *colour = 0;
    if (PlugInViewsDisabled() || m_view == nullptr) return kDAENoErr;
    uint32_t id = kNoControlID;
    GetControlID(index, &id);
    CPlugInView* view = m_view->FindSubViewByID(id);
    if (view != nullptr) {
        int16_t value = 0;
        char text[256] = {0};
        *on = int16_t(view->GetHighlightState());
        view->GetHighlightInfo(*colour, value, text);
    }
    return kDAENoErr;
}

int32_t CProcess::SetControlHighlightInfo(int32_t index, int16_t on, int16_t colour) {
    if (PlugInViewsDisabled() || m_view == nullptr) return kDAENoErr;
    uint32_t id = kNoControlID;
    GetControlID(index, &id);
    auto* view = dynamic_cast<CControlView*>(m_view->FindSubViewByID(id));
    if (view != nullptr) {
        int16_t oldColour = 0;
        int16_t value = 0;
        char text[256] = {0};
        // The current value and text are read back so that only the state and colour change.
        view->GetHighlightInfo(oldColour, value, text);
        view->SetHighlightState(on != 0);
        view->SetHighlightInfo(colour, value, text);
    }
    return kDAENoErr;
}

int32_t CProcess::GetControlIndexFromPoint(Point point, int32_t* index) {
    *index = 0;
    if (PlugInViewsDisabled() || m_view == nullptr) return kDAENoErr;
    CPlugInView* view = m_view->FindViewAt(point);
    while (view != nullptr && !view->IsEnabled()) view = view->GetSuperView();
    if (view != nullptr) view->GetControlIndex(*index);
    return kDAENoErr;
}

// --- Values the host sets ------------------------------------------------------------------------

int32_t CProcess::SetSampleRate(int32_t rate) {
    m_sampleRate = rate;
    return kDAENoErr;
}

int32_t CProcess::SetHostFlag(int32_t) {
    return kDAENoErr;
}
int32_t CProcess::SetBypass(int32_t, unsigned char) {
    return kDAENoErr;
}

int32_t CProcess::SetTimeCodeInfo(SFicTimeCodeInfo* info) {
    m_timeCode1 = info->fValue1;
    m_timeCode2 = info->fValue2;
    return kDAENoErr;
}

int32_t CProcess::GetTimeCodeValue1() {
    return m_timeCode1;
}
int32_t CProcess::GetTimeCodeValue2() {
    return m_timeCode2;
}
void CProcess::SetTypeIndex(int16_t index) {
    m_typeIndex = index;
}
int16_t CProcess::GetTypeIndex() {
    return m_typeIndex;
}
void CProcess::SetInstanceID(int16_t id) {
    m_instanceID = id;
}
int16_t CProcess::GetInstanceID() {
    return m_instanceID;
}
void CProcess::SetHostLong1(int32_t value) {
    m_hostLong1 = value;
}
int32_t CProcess::GetHostLong1(int32_t* value) {
    *value = m_hostLong1;
    return kDAENoErr;
}

void CProcess::SetHostLong2(int32_t value) {
    m_hostLong2 = value;
}
int32_t CProcess::GetHostLong2(int32_t* value) {
    *value = m_hostLong2;
    return kDAENoErr;
}

int32_t CProcess::SetNumInputs(int16_t count) {
    // The base refuses with an error status; a subclass that returns true from CanSetNumInputs
    // allows the change.
    if (!CanSetNumInputs()) return kDAEErrCannotSetInputs;
    m_numInputs = count;
    return kDAENoErr;
}

int32_t CProcess::SetNumOutputs(int16_t count) {
    if (!CanSetNumOutputs()) return kDAEErrCannotSetOutputs;
    m_numOutputs = count;
    return kDAENoErr;
}

bool CProcess::CanSetNumInputs() {
    return false;
}
bool CProcess::CanSetNumOutputs() {
    return false;
}

int32_t CProcess::SetHostValue(int32_t, int32_t value) {
    m_hostValue = value;
    return kDAENoErr;
}

int32_t CProcess::SetPassValue(int32_t value) {
    m_passValue = value;
    return kDAENoErr;
}

void CProcess::SetBusyFlag(uint8_t busy) {
    m_busy = busy;
}

int32_t CProcess::GetPlugInSpec(SFicPlugInSpec* spec) {
    *spec = m_spec;
    return kDAENoErr;
}

int32_t CProcess::SetPlugInSpec(SFicPlugInSpec* spec) {
    m_spec = *spec;
    return kDAENoErr;
}

int32_t CProcess::GetChangeCount(int32_t* count) {
    // A negative change count leaves *count as the caller set it.
    if (m_changeCount >= 0) *count = m_changeCount;
    return kDAENoErr;
}

int32_t CProcess::GetMasterBypassForTypeFlags(uint32_t mask, uint32_t* index) {
    *index = 0;
    if (m_type == nullptr) return kDAENoErr;
    uint32_t answer = 0;
    // The bits from Routine134 are tested against mask. The master bypass index is reported only
    // on a match, and the status of Routine134 is returned either way.
    int32_t status = m_type->Routine134(0, &answer);
    if ((answer & mask) != 0) {
        int32_t master = 0;
        GetMasterBypassControl(&master);
        *index = uint32_t(master);
    }
    return status;
}

// --- Resource tables -----------------------------------------------------------------------------

const ResourceBytes* CProcess::GetResourceTable(uint32_t type) {
    // Without a process type there is no table, and every lookup below reports "no entry".
    return m_type != nullptr ? m_type->GetCachedResource(type) : nullptr;
}

int32_t CProcess::GetResourceUnitCount(uint32_t type, int16_t key) {
    CResourceTable table(GetResourceTable(type));
    CResourceTable::SEntry entry;
    if (!table.Find(key, &entry)) return -1;
    // With key -1 the first entry's value is returned as it stands.
    if (key == -1) return entry.value;
    // A key smaller than the entry's unit (or an entry without one) gives no count.
    const int32_t d = entry.key != 0 ? key / entry.key : 0;
    if (d == 0) return -1;
    return entry.value / d + (entry.value % d != 0 ? 1 : 0);
}

int32_t CProcess::GetResourceUnitValue(uint32_t type, int16_t key, int16_t row, int16_t column) {
    CResourceTable table(GetResourceTable(type));
    CResourceTable::SEntry entry;
    if (!table.Find(key, &entry)) return -1;
    const int32_t k = entry.key;
    if (row < 0 || column < 0) return 0;
    // With key -1 the cells form value rows of k columns; a row or column outside that range gives
    // 0.
    if (key == -1) return row < entry.value && column < k ? entry.Cell(table, row * k + column) : 0;
    if (k == 0) return -1;
    // Each row spans e units of k cells. For k = 2, value 5 and key 4, e = 2: row 2 has rest 1, so
    // columns 0..1 read cells 8 and 9, and row 3 has rest -1, so it gives 0.
    const int32_t e = key / k;
    const int32_t rest = entry.value - row * e;
    const int32_t limit = std::min(e, rest);
    return rest > 0 && column < limit * k ? entry.Cell(table, row * e * k + column) : 0;
}

int32_t CProcess::HasResourceEntry(uint32_t type, int16_t key) {
    const ResourceBytes* bytes = GetResourceTable(type);
    if (bytes == nullptr) return 0;
    // Key -1 only needs the table to exist, even an empty one; any other key needs an exact match,
    // with no fallback to key 1.
    if (key == -1) return 1;
    return CResourceTable(bytes).HasKey(key) ? 1 : 0;
}

// --- Defaults for what a plain process does not support ------------------------------------------

int32_t CProcess::IsInputConnected(int32_t, unsigned char*) {
    // The base returns status 1 and leaves *connected unwritten.
    return 1;
}
int32_t CProcess::IsOutputAvailable(int32_t, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcess::IsOutputConnected(int32_t, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcess::ConnectInput(int32_t, intptr_t) {
    return kDAENoErr;
}
int32_t CProcess::ConnectOutput(int32_t, intptr_t) {
    return kDAENoErr;
}
int32_t CProcess::DisconnectInput(int32_t) {
    return kDAENoErr;
}
int32_t CProcess::DisconnectOutput(int32_t) {
    return kDAENoErr;
}
int32_t CProcess::Routine49(int32_t, SFicAutoTimeRampData*) {
    return kDAENoErr;
}
SFicTDMAutoElem** CProcess::Routine73(int32_t) {
    return nullptr;
}
void* CProcess::Routine74(int32_t) {
    return nullptr;
}

int32_t CProcess::IsBypassed(int32_t, unsigned char* bypassed) {
    *bypassed = 0;
    return kDAENoErr;
}

int32_t CProcess::Routine50(int32_t, unsigned char) {
    return kDAENoErr;
}

int32_t CProcess::Routine52(int32_t, unsigned char* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CProcess::GetNumMeters(int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::GetMeterValue(int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::Routine55(int32_t, char*) {
    return kDAENoErr;
}
int32_t CProcess::GetMeterOrientation(int32_t, EMeterOrientation*) {
    return kDAENoErr;
}
int32_t CProcess::CountMetersOfType(EMeterType, int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::GetMeterIndexOfType(EMeterType, int32_t, int32_t*) {
    return kDAENoErr;
}

int32_t CProcess::GetClipState(unsigned char* clipped) {
    *clipped = 0;
    return kDAENoErr;
}

int32_t CProcess::ClearClips() {
    return kDAENoErr;
}
void CProcess::Hook70(int32_t, int32_t) {}
int32_t CProcess::Routine160(int32_t, int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::Routine161(unsigned char*) {
    return kDAENoErr;
}
int32_t CProcess::Routine162(int32_t, void*, unsigned char*) {
    return kDAENoErr;
}
int32_t CProcess::Routine163() {
    return kDAENoErr;
}
int32_t CProcess::Routine164(int32_t, int32_t) {
    return kDAENoErr;
}

int32_t CProcess::GetNumChunks(int32_t* count) {
    *count = 0;
    return kDAENoErr;
}

int32_t CProcess::GetChunkIDByIndex(int32_t, uint32_t* id) {
    *id = FourCharCode("    ");
    return kDAEErrWrongChunk;
}

int32_t CProcess::GetChunkName(uint32_t, unsigned char* name) {
    name[0] = 0;
    return kDAEErrWrongChunk;
}

int32_t CProcess::GetChunkSize(uint32_t, int32_t* size) {
    *size = 0;
    return kDAEErrWrongChunk;
}

int32_t CProcess::GetChunk(uint32_t, SFicPlugInChunk*) {
    return kDAEErrWrongChunk;
}
int32_t CProcess::SetChunk(uint32_t, SFicPlugInChunk*) {
    return kDAEErrWrongChunk;
}

int32_t CProcess::CompareActiveChunk(SFicPlugInChunk*, unsigned char* equal) {
    *equal = 0;
    return kDAENoErr;
}

int32_t CProcess::Routine165(char*) {
    return kDAENoErr;
}
int32_t CProcess::Routine171(void*) {
    return kDAENoErr;
}
int32_t CProcess::Routine69(unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::Routine71(int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::Routine72(unsigned char) {
    return kDAENoErr;
}

int32_t CProcess::GetAuxShort(int16_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CProcess::GetAuxLong(int32_t* out) {
    int16_t value = 0;
    // The 16-bit answer is sign-extended into the 32-bit result, and its status is passed on.
    int32_t status = GetAuxShort(&value);
    *out = value;
    return status;
}

int32_t CProcess::GetDefaultFormat(int16_t, int16_t, char*) {
    return kDAENoErr;
}
int32_t CProcess::CheckFormat(int16_t, int16_t, char*) {
    return kDAENoErr;
}
int32_t CProcess::Routine96(int16_t, int16_t, int16_t, int16_t*) {
    return kDAENoErr;
}
int32_t CProcess::Routine97(int16_t, int16_t, int16_t, int16_t, char*) {
    return kDAENoErr;
}
int32_t CProcess::CopyInputInfoToOutputs() {
    // The base refuses; CEffectProcessAS overrides this with the real copy.
    return kDAEErrNotImplemented;
}
int32_t CProcess::Routine102(int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcess::Routine103(int16_t, int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::RenderAudioAux(int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::RenderAudio(int32_t*) {
    return kDAENoErr;
}

int32_t CProcess::GetBaseName(char* text) {
    // The caller's buffer must hold this text and its terminator; ReserveBaseName passes 256
    // bytes.
    std::strcpy(text, "Plug-Ins/Undefined BaseName");
    return kDAENoErr;
}

int32_t CProcess::GetStringForKey(int32_t, unsigned char*) {
    // Only key 5 is handled, in CEffectProcessAS; the base refuses every key.
    return kDAEErrNotImplemented;
}
int32_t CProcess::HandleToken(const void*) {
    return kDAENoErr;
}

int32_t CProcess::Routine141(SFicPlugInSpec*, int32_t, int32_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CProcess::Routine142(SFicPlugInSpec*, int32_t, int32_t* out) {
    *out = 0;
    return kDAENoErr;
}

int32_t CProcess::Routine143(int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::GetNumStems(int32_t*) {
    return kDAEErrNotImplemented;
}
int32_t CProcess::GetStemInfo(int32_t, SFicPlugInStemInfo*) {
    return kDAEErrNotImplemented;
}

int32_t CProcess::Routine172(IACFUnknown** out) {
    *out = nullptr;
    return kDAENoErr;
}

int32_t CProcess::Routine151(int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcess::Routine152(int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::Routine153(int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::Routine154(int32_t, int32_t) {
    return kDAENoErr;
}
int32_t CProcess::Routine155(int32_t, int32_t*) {
    return kDAENoErr;
}
int32_t CProcess::Routine157(int32_t, unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::Routine168(void*) {
    return kDAENoErr;
}
int32_t CProcess::Routine169(SFileList*, SFileList*) {
    return kDAENoErr;
}
int32_t CProcess::Routine170(SFileList*, SFileList*, unsigned char) {
    return kDAENoErr;
}
int32_t CProcess::Routine173() {
    return kDAENoErr;
}
int32_t CProcess::Routine144() {
    return kDAENoErr;
}
void CProcess::SetTypeLink(IProcessType2*) {}
