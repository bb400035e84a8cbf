// A small Pro Tools-shaped host for tests (Windows, x86_64): loads the tests' stand-in host
// libraries (DAE.dll first, then DigiExt.dll, DSI.dll and DSPManager.dll), then a plug-in library
// as the host does, opens it through the routine the library registered with the engine (or
// through WinPlugInOpen), reaches the group through _PI_GetRoutineDescriptor and offers helpers
// to call selectors. The stand-ins' logs and balances are read through their hooks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StandInHooks.h"

class CProToolsTestHost {
public:
    // The stand-ins are taken from standInFolder (DAE.dll, DigiExt.dll, DSI.dll, DSPManager.dll).
    explicit CProToolsTestHost(std::string standInFolder);
    ~CProToolsTestHost();  // unloads what is still loaded
    CProToolsTestHost(const CProToolsTestHost&) = delete;
    CProToolsTestHost& operator=(const CProToolsTestHost&) = delete;

    // Loads the stand-ins (once) and the library; false with a message in Error() on failure.
    bool LoadLibrary(const std::string& libraryPath);
    // Frees the library (the stand-ins stay loaded so that their balances can be read); true
    // when Windows unloaded it.
    bool FreeLibrary();
    HMODULE Library() const { return m_library; }
    const std::string& Error() const { return m_error; }

    // The routines the library handed the engine at load (null: it did not register).
    bool HasRegisteredOpenClose() const;
    int16_t Open();   // the registered open routine
    int16_t Close();  // the registered close routine
    int32_t WinPlugInOpen(int32_t value);
    int32_t WinPlugInClose();

    // _PI_GetRoutineDescriptor: the routine of a selector, null when the library has none.
    using RoutineProc = void (*)();
    RoutineProc Routine(uint32_t selector, int32_t* status = nullptr) const;
    // Calls the routine of a selector with the arguments (each one word; pointers pointer-sized);
    // -9007 when the library has no routine for it.
    template <typename... Args>
    int32_t Call(uint32_t selector, Args... args) const {
        RoutineProc routine = Routine(selector);
        if (routine == nullptr) return -9007;
        return reinterpret_cast<int32_t (*)(Args...)>(routine)(args...);
    }

    // The library's effect types as the host lists them: selector 91 (kind) marks the types of a
    // kind available, 22 counts them, 6 gives each number's ids and 5 its name.
    struct SEffectType {
        uint32_t manufacturer = 0;
        uint32_t plugIn = 0;
        uint32_t type = 0;
        std::string name;
    };
    int32_t MarkTypesAvailable(int32_t kind);
    std::vector<SEffectType> ListTypes(int32_t* status = nullptr);

    // Stand-in hooks.
    std::string DAELog() const;
    std::string DigiExtLog() const;
    std::string DSILog() const;
    void ClearLogs();
    SDAEBalance DAEBalance() const;
    SDigiExtBalance DigiExtBalance() const;
    int32_t DSPManagerReferences() const;
    // A host port drawing into the window; hand it to the library with selector 47.
    void* NewPort(HWND window);
    void DisposePort(void* port);

private:
    bool LoadStandIns();
    void* DigiExtHook(uint16_t ordinal) const;

    std::string m_folder;
    std::string m_error;
    HMODULE m_dae = nullptr;
    HMODULE m_digiExt = nullptr;
    HMODULE m_dsi = nullptr;
    HMODULE m_dspManager = nullptr;
    HMODULE m_library = nullptr;
};

// The folder of the running program, with a trailing separator.
std::string ProgramFolder();
