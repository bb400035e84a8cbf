/*
 * Writes the plug-in module's version as four dotted numbers into a caller's buffer of at least 24
 * bytes. Off Windows, or when the version cannot be read, it writes 0.0.0.0.
 */
#include <cstdio>

#include "ViewDescription.h"

#ifdef _WIN32
#include "ModuleHelpers.h"
#endif

void GetModuleVersionText(char* buffer) {
    unsigned numbers[4] = {0, 0, 0, 0};
#ifdef _WIN32
    FileVersion version;
    if (GetModuleVersion(GetPlugInModule(), version)) {
        numbers[0] = version.major;
        numbers[1] = version.minor;
        numbers[2] = version.release;
        numbers[3] = version.build;
    }
#endif
    std::snprintf(buffer, 24, "%u.%u.%u.%u", numbers[0], numbers[1], numbers[2], numbers[3]);
}
