// A small Pro Tools-shaped host for tests (Windows, x86_64): loads the tests' stand-in host
// libraries (DAE.dll first, then DigiExt.dll, DSI.dll and DSPManager.dll), then a plug-in library
// as the host does, opens it through the routine the library registered with the engine (or
// through WinPlugInOpen) and reaches the group's routines through _PI_GetRoutineDescriptor. The
// stand-ins' logs and balances are read through their hooks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StandInHooks.h"
#include "support/ProToolsHost.h"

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

    // The library's routines through its _PI_GetRoutineDescriptor (none when no library is
    // loaded or it lacks the export: every call then throws).
    pthost::CRoutines Routines() const;

    // Stand-in hooks.
    std::string DAELog() const;
    std::string DigiExtLog() const;
    std::string DSILog() const;
    SDAEBalance DAEBalance() const;
    SDigiExtBalance DigiExtBalance() const;
    int32_t DSPManagerReferences() const;
    // The engine's control data service: the host sends a message through it as any client does
    // (DAE.dll's FicSDSDispatchToken); the messages dispatched so far, oldest first; a reserved
    // name's text and parent (false for an unknown id).
    int32_t DispatchToken(const void* message, int16_t length) const;
    std::vector<std::vector<uint8_t>> ControlDataMessages() const;
    void ClearControlDataMessages() const;
    bool ControlDataName(uint32_t id, std::string* text, uint32_t* parent = nullptr) const;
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
