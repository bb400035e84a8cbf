// The host toolbox services the plug-in library calls (in the Pro Tools host they live in
// DigiExt.dll and are reached by ordinal). The library calls them through this interface; the
// DLL installs the binding to the host, tests install a fake.
#pragma once

#include <cstdint>

class IHostToolbox {
public:
    virtual ~IHostToolbox() = default;
    // Ordinal 389: the decimal text of the number as a length-prefixed string (at most 255
    // characters; the buffer holds 256 bytes).
    virtual void NumToString(int32_t number, unsigned char* text) = 0;
};

// The installed toolbox, or null when none is installed.
IHostToolbox* GetHostToolbox();
// Installs the toolbox (null removes it); answers the one installed before.
IHostToolbox* SetHostToolbox(IHostToolbox* toolbox);
