// A 32-bit Pro Tools-shaped host over the PE32 runner: loads the i686 stand-in host libraries
// (DAE.dll first, then DigiExt.dll, DSI.dll and DSPManager.dll) and a pack's <Pack>.dpm as the
// host does, opens it through the routine it registered with the engine (cdecl) or through
// WinPlugInOpen (cdecl), and calls its routines through _PI_GetRoutineDescriptor, all of them
// standard call, with the stack aligned to 4 bytes only; each of these calls checks that the callee
// took its arguments off the stack as its convention has it (pe32::CallChecked). Arguments travel
// as 32-bit words; the stand-ins' logs and balances are read through their hooks (cdecl;
// DigiExt's by ordinal).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runner.h"
#include "StandInHooks.h"

class ProTools32Host {
public:
    explicit ProTools32Host(const std::string& standInFolder);  // loads the stand-ins
    ~ProTools32Host();                                          // frees what is still loaded
    ProTools32Host(const ProTools32Host&) = delete;
    ProTools32Host& operator=(const ProTools32Host&) = delete;

    void LoadLibrary(const std::string& path);  // throws pe32::LoadError
    // Frees the library; true when the runner unmapped it.
    bool FreeLibrary();
    pe32::Handle Library() const { return m_library; }

    bool HasRegisteredOpenClose() const;
    int16_t Open();
    int16_t Close();
    int32_t WinPlugInOpen(int32_t value);
    int32_t WinPlugInClose();

    // A routine of the library by selector with its arguments as words (pointers by pe32::Arg,
    // 16-bit values widened); throws when the library has none for the selector.
    int32_t Routine(uint32_t selector, std::initializer_list<uint32_t> words) const;

    struct Type {
        uint32_t manufacturer = 0;
        uint32_t plugIn = 0;
        uint32_t type = 0;
        std::string name;
    };
    // The effect types the open library lists (selectors 22, 6 and 5); status: the answer of the
    // call that ended the list, 0 when it came to the count.
    std::vector<Type> ListTypes(int32_t* status = nullptr) const;

    std::string DAELog() const;
    std::string DigiExtLog() const;
    std::string DSILog() const;
    SDAEBalance DAEBalance() const;
    SDigiExtBalance DigiExtBalance() const;
    int32_t DSPManagerReferences() const;

private:
    uint32_t DAEExport(const char* name) const;

    pe32::Handle m_dae = 0;
    pe32::Handle m_digiExt = 0;
    pe32::Handle m_dsi = 0;
    pe32::Handle m_dspManager = 0;
    pe32::Handle m_library = 0;
};
