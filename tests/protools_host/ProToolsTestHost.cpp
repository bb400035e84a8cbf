#include "ProToolsTestHost.h"

#include <algorithm>
#include <utility>

namespace {

// A null module yields nullptr without calling GetProcAddress; the cast goes through void* to turn
// the FARPROC into the requested function pointer type.
template <typename Function>
Function Export(HMODULE module, const char* name) {
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

using OpenCloseProc = int16_t (*)();
using DispatchTokenProc = int32_t (*)(const void* message, int16_t length);

// The lookup of a library without routines: it has none for any selector.
int32_t PT_STDCALL NoRoutine(uint32_t, pthost::RoutineProc* routine) {
    *routine = nullptr;
    // Routines hands this to CRoutines when the library has no _PI_GetRoutineDescriptor, so every
    // selector comes back with a null routine and -1.
    return -1;
}

}  // namespace

CProToolsTestHost::CProToolsTestHost(std::string standInFolder)
    : m_folder(std::move(standInFolder)) {
    if (!m_folder.empty() && m_folder.back() != '\\' && m_folder.back() != '/') m_folder += '\\';
}

CProToolsTestHost::~CProToolsTestHost() {
    FreeLibrary();
    for (HMODULE* module : {&m_dspManager, &m_dsi, &m_digiExt, &m_dae}) {
        if (*module) ::FreeLibrary(*module);
        *module = nullptr;
    }
}

bool CProToolsTestHost::LoadStandIns() {
    if (m_dae) return true;
    // The engine first, as the host has it loaded before any plug-in library.
    const std::pair<const char*, HMODULE*> order[] = {{"DAE.dll", &m_dae},
                                                      {"DigiExt.dll", &m_digiExt},
                                                      {"DSI.dll", &m_dsi},
                                                      {"DSPManager.dll", &m_dspManager}};
    for (const auto& entry : order) {
        *entry.second = ::LoadLibraryA((m_folder + entry.first).c_str());
        if (*entry.second == nullptr) {
            m_error = std::string("cannot load the stand-in ") + entry.first + " (error " +
                      std::to_string(GetLastError()) + ")";
            return false;
        }
    }
    return true;
}

bool CProToolsTestHost::LoadLibrary(const std::string& libraryPath) {
    // Clearing first means m_error describes only this call's failure.
    m_error.clear();
    if (!LoadStandIns()) return false;
    m_library = ::LoadLibraryA(libraryPath.c_str());
    if (m_library == nullptr) {
        m_error = "cannot load " + libraryPath + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return true;
}

// Returns false when no library is loaded, and otherwise true only if the library has left the
// process after this free.
bool CProToolsTestHost::FreeLibrary() {
    if (m_library == nullptr) return false;
    char path[MAX_PATH] = {0};
    // The path is taken before the free, because the handle means nothing afterwards.
    GetModuleFileNameA(m_library, path, MAX_PATH);
    ::FreeLibrary(m_library);
    m_library = nullptr;
    // A handle still found by path means another reference keeps the library loaded.
    return GetModuleHandleA(path) == nullptr;
}

bool CProToolsTestHost::HasRegisteredOpenClose() const {
    OpenCloseProc open = nullptr, close = nullptr;
    if (auto hook = Export<DAEGetOpenCloseProcsHook>(m_dae, STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        hook(&open, &close);
    return open != nullptr && close != nullptr;
}

int16_t CProToolsTestHost::Open() {
    OpenCloseProc open = nullptr, close = nullptr;
    if (auto hook = Export<DAEGetOpenCloseProcsHook>(m_dae, STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        hook(&open, &close);
    // The procedures are fetched again at each call; -1 means none is registered.
    return open ? open() : int16_t(-1);
}

int16_t CProToolsTestHost::Close() {
    OpenCloseProc open = nullptr, close = nullptr;
    if (auto hook = Export<DAEGetOpenCloseProcsHook>(m_dae, STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        hook(&open, &close);
    return close ? close() : int16_t(-1);
}

int32_t CProToolsTestHost::WinPlugInOpen(int32_t value) {
    auto open = Export<int32_t (*)(int32_t)>(m_library, "WinPlugInOpen");
    return open ? open(value) : -1;
}

int32_t CProToolsTestHost::WinPlugInClose() {
    auto close = Export<int32_t (*)()>(m_library, "WinPlugInClose");
    return close ? close() : -1;
}

pthost::CRoutines CProToolsTestHost::Routines() const {
    const auto lookup =
        Export<pthost::GetRoutineDescriptorProc>(m_library, "_PI_GetRoutineDescriptor");
    // Callers always receive a CRoutines, even when the library lacks the lookup export.
    return pthost::CRoutines(lookup ? lookup : NoRoutine);
}

std::string CProToolsTestHost::DAELog() const {
    auto log = Export<StandInLogHook>(m_dae, STANDIN_LOG);
    return log ? log() : "";
}

void* CProToolsTestHost::DigiExtHook(uint16_t ordinal) const {
    // DigiExt hooks are exported by ordinal only; MAKEINTRESOURCEA passes the ordinal where
    // GetProcAddress expects a name.
    return m_digiExt ? reinterpret_cast<void*>(GetProcAddress(m_digiExt, MAKEINTRESOURCEA(ordinal)))
                     : nullptr;
}

std::string CProToolsTestHost::DigiExtLog() const {
    auto log = reinterpret_cast<StandInLogHook>(DigiExtHook(kDigiExtLogOrdinal));
    return log ? log() : "";
}

std::string CProToolsTestHost::DSILog() const {
    auto log = Export<StandInLogHook>(m_dsi, STANDIN_LOG);
    return log ? log() : "";
}

SDAEBalance CProToolsTestHost::DAEBalance() const {
    // Zero-initialised, so the record stays all zero when the hook is missing.
    SDAEBalance balance{};
    if (auto get = Export<DAEGetBalanceHook>(m_dae, STANDIN_DAE_GET_BALANCE)) get(&balance);
    return balance;
}

SDigiExtBalance CProToolsTestHost::DigiExtBalance() const {
    SDigiExtBalance balance{};
    if (auto get = reinterpret_cast<DigiExtGetBalanceHook>(DigiExtHook(kDigiExtGetBalanceOrdinal)))
        get(&balance);
    return balance;
}

int32_t CProToolsTestHost::DSPManagerReferences() const {
    auto get = Export<DSPManagerReferencesHook>(m_dspManager, STANDIN_DSPMANAGER_REFERENCES);
    // -1 here tells a missing hook apart from a count of zero references.
    return get ? get() : -1;
}

void* CProToolsTestHost::NewPort(HWND window) {
    auto make = reinterpret_cast<DigiExtNewPortHook>(DigiExtHook(kDigiExtNewPortOrdinal));
    return make ? make(window) : nullptr;
}

void CProToolsTestHost::DisposePort(void* port) {
    if (auto dispose =
            reinterpret_cast<DigiExtDisposePortHook>(DigiExtHook(kDigiExtDisposePortOrdinal)))
        dispose(port);
}

int32_t CProToolsTestHost::DispatchToken(const void* message, int16_t length) const {
    auto dispatch = Export<DispatchTokenProc>(m_dae, "FicSDSDispatchToken");
    return dispatch ? dispatch(message, length) : -1;
}

std::vector<std::vector<uint8_t>> CProToolsTestHost::ControlDataMessages() const {
    std::vector<std::vector<uint8_t>> messages;
    auto count = Export<DAESDSMessageCountHook>(m_dae, STANDIN_DAE_SDS_MESSAGE_COUNT);
    auto get = Export<DAESDSMessageHook>(m_dae, STANDIN_DAE_SDS_MESSAGE);
    // Both hooks are needed; without either the list is empty.
    if (!count || !get) return messages;
    for (int32_t index = 0, n = count(); index < n; ++index) {
        // The first call, with a null buffer, gives the message's size; a negative size is clamped
        // to zero, and the second call fills the buffer.
        std::vector<uint8_t> bytes(size_t(std::max(get(index, nullptr, 0), 0)));
        get(index, bytes.data(), int32_t(bytes.size()));
        messages.push_back(std::move(bytes));
    }
    return messages;
}

void CProToolsTestHost::ClearControlDataMessages() const {
    if (auto clear = Export<DAESDSClearMessagesHook>(m_dae, STANDIN_DAE_SDS_CLEAR_MESSAGES))
        clear();
}

bool CProToolsTestHost::ControlDataName(uint32_t id, std::string* text, uint32_t* parent) const {
    auto get = Export<DAESDSNameHook>(m_dae, STANDIN_DAE_SDS_NAME);
    char name[256] = {0};
    uint32_t above = 0;
    // A missing hook or a non-zero status returns false and leaves text and parent untouched; the
    // 256-byte buffer starts zeroed so the copied name ends with a null.
    if (!get || get(id, &above, name, int32_t(sizeof name)) != 0) return false;
    if (text) *text = name;
    if (parent) *parent = above;
    return true;
}
