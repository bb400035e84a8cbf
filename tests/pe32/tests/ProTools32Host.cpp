#include "ProTools32Host.h"

#include <cstring>
#include <stdexcept>

using pe32::CallChecked;
using pe32::Convention;

namespace {

// An absent hook yields an empty string; otherwise the hook answers the address of a
// NUL-terminated text in the DLL's memory, read in place since the DLL shares this 32-bit address
// space, and a null address also gives empty.
std::string LogOf(uint32_t hook) {
    if (hook == 0) return "";
    const uint32_t text = uint32_t(pe32::Call(hook, {}));
    return text ? std::string(reinterpret_cast<const char*>(uintptr_t(text))) : std::string();
}

}  // namespace

ProTools32Host::ProTools32Host(const std::string& standInFolder) {
    // The engine first, as the host has it loaded before any plug-in library.
    m_dae = pe32::Load(standInFolder + "/DAE.dll");
    m_digiExt = pe32::Load(standInFolder + "/DigiExt.dll");
    m_dsi = pe32::Load(standInFolder + "/DSI.dll");
    m_dspManager = pe32::Load(standInFolder + "/DSPManager.dll");
    // The stand-ins stay loaded from one host to the next while a library holds them.
    for (uint32_t clear :
         {pe32::Export(m_dae, STANDIN_CLEAR_LOG), pe32::Export(m_digiExt, kDigiExtClearLogOrdinal),
          pe32::Export(m_dsi, STANDIN_CLEAR_LOG)})
        if (clear) pe32::Call(clear, {});
}

ProTools32Host::~ProTools32Host() {
    FreeLibrary();
    for (pe32::Handle module : {m_dspManager, m_dsi, m_digiExt, m_dae})
        if (module) pe32::Free(module);
}

void ProTools32Host::LoadLibrary(const std::string& path) {
    m_library = pe32::Load(path);
}

// Answers true only when this free dropped the reference count to zero and so unmapped the image;
// a library still referenced elsewhere stays loaded and answers false.
bool ProTools32Host::FreeLibrary() {
    if (m_library == 0) return false;
    pe32::Free(m_library);
    const bool unloaded = pe32::References(m_library) == 0;
    m_library = 0;
    return unloaded;
}

uint32_t ProTools32Host::DAEExport(const char* name) const {
    return m_dae ? pe32::Export(m_dae, name) : 0;
}

bool ProTools32Host::HasRegisteredOpenClose() const {
    uint32_t open = 0, close = 0;
    if (uint32_t hook = DAEExport(STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        pe32::Call(hook, {pe32::Arg(&open), pe32::Arg(&close)});
    return open != 0 && close != 0;
}

// Answers -1 when the hook or the open routine is missing; otherwise the routine's result is cut
// to 16 bits.
int16_t ProTools32Host::Open() {
    uint32_t open = 0, close = 0;
    if (uint32_t hook = DAEExport(STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        pe32::Call(hook, {pe32::Arg(&open), pe32::Arg(&close)});
    return open ? int16_t(CallChecked("the open routine", open, {}, Convention::kC)) : int16_t(-1);
}

int16_t ProTools32Host::Close() {
    uint32_t open = 0, close = 0;
    if (uint32_t hook = DAEExport(STANDIN_DAE_GET_OPEN_CLOSE_PROCS))
        pe32::Call(hook, {pe32::Arg(&open), pe32::Arg(&close)});
    return close ? int16_t(CallChecked("the close routine", close, {}, Convention::kC))
                 : int16_t(-1);
}

int32_t ProTools32Host::WinPlugInOpen(int32_t value) {
    const uint32_t open = m_library ? pe32::Export(m_library, "WinPlugInOpen") : 0;
    return open ? int32_t(CallChecked("WinPlugInOpen", open, {pe32::Arg(value)}, Convention::kC))
                : -1;
}

int32_t ProTools32Host::WinPlugInClose() {
    const uint32_t close = m_library ? pe32::Export(m_library, "WinPlugInClose") : 0;
    return close ? int32_t(CallChecked("WinPlugInClose", close, {}, Convention::kC)) : -1;
}

// Throws runtime_error when the lookup export is missing, answers non-zero or leaves the routine
// at 0; the routine is then called as a standard call with `words` as its arguments.
int32_t ProTools32Host::Routine(uint32_t selector, std::initializer_list<uint32_t> words) const {
    const uint32_t lookup = m_library ? pe32::Export(m_library, "_PI_GetRoutineDescriptor") : 0;
    uint32_t routine = 0;
    if (lookup == 0 ||
        int32_t(CallChecked("_PI_GetRoutineDescriptor", lookup, {selector, pe32::Arg(&routine)},
                            Convention::kStandard)) != 0 ||
        routine == 0)
        throw std::runtime_error("no routine for selector " + std::to_string(selector));
    const std::string what = "the routine of selector " + std::to_string(selector);
    return int32_t(CallChecked(what.c_str(), routine, words, Convention::kStandard));
}

// Selector 22 answers the type count; for each number from 1, selector 6 fills the three ids and
// selector 5 writes the name. The first non-zero result ends the walk, keeps the types listed so
// far and is reported through `status`; exceptions from Routine pass through.
std::vector<ProTools32Host::Type> ProTools32Host::ListTypes(int32_t* status) const {
    std::vector<Type> types;
    int16_t count = 0;
    int32_t result = Routine(22, {pe32::Arg(&count)});
    for (int32_t number = 1; result == 0 && number <= count; ++number) {
        Type type;
        result = Routine(6, {pe32::Arg(number), pe32::Arg(&type.manufacturer),
                             pe32::Arg(&type.plugIn), pe32::Arg(&type.type)});
        if (result != 0) break;
        char name[256] = {0};  // a Pascal string
        result = Routine(5, {type.type, 255u, pe32::Arg(name)});
        if (result != 0) break;
        // Byte 0 holds the length, so "\x04Gain" gives "Gain"; the uint8_t cast keeps lengths
        // above 127 from turning negative.
        type.name.assign(name + 1, uint8_t(name[0]));
        types.push_back(type);
    }
    if (status) *status = result;
    return types;
}

std::string ProTools32Host::DAELog() const {
    return LogOf(DAEExport(STANDIN_LOG));
}

std::string ProTools32Host::DigiExtLog() const {
    // DigiExt's hooks are found by ordinal, DAE's and DSI's by name.
    return LogOf(m_digiExt ? pe32::Export(m_digiExt, kDigiExtLogOrdinal) : 0);
}

std::string ProTools32Host::DSILog() const {
    return LogOf(m_dsi ? pe32::Export(m_dsi, STANDIN_LOG) : 0);
}

SDAEBalance ProTools32Host::DAEBalance() const {
    // Zero-initialized, so a missing hook answers an all-zero balance.
    SDAEBalance balance{};
    if (uint32_t hook = DAEExport(STANDIN_DAE_GET_BALANCE)) pe32::Call(hook, {pe32::Arg(&balance)});
    return balance;
}

SDigiExtBalance ProTools32Host::DigiExtBalance() const {
    SDigiExtBalance balance{};
    if (uint32_t hook = m_digiExt ? pe32::Export(m_digiExt, kDigiExtGetBalanceOrdinal) : 0)
        pe32::Call(hook, {pe32::Arg(&balance)});
    return balance;
}

// The -1 tells a missing hook apart from a count of zero.
int32_t ProTools32Host::DSPManagerReferences() const {
    const uint32_t hook =
        m_dspManager ? pe32::Export(m_dspManager, STANDIN_DSPMANAGER_REFERENCES) : 0;
    return hook ? int32_t(pe32::Call(hook, {})) : -1;
}
