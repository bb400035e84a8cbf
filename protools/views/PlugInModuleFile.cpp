#include "PlugInModuleFile.h"

#include <cstring>

#ifdef _WIN32
#include "ModuleHelpers.h"
#endif

namespace {

HostFileSpec gSpec{0, 0, {0}};
bool gMade = false;

// The plug-in module's path as a length-prefixed string of at most 255 characters.
void PlugInModulePath(uint8_t path[256]) {
    path[0] = 0;
#ifdef _WIN32
    char name[256] = {0};
    DWORD length = GetModuleFileNameA(GetPlugInModule(), name, 255);
    if (length == 0 || length >= 255) return;
    path[0] = uint8_t(length);
    std::memcpy(path + 1, name, length);
#endif
}

}  // namespace

const HostFileSpec& GetPlugInFileSpec() {
    if (!gMade) {
        uint8_t path[256];
        PlugInModulePath(path);
        gMade = ViewHost().MakeFileSpec(path, gSpec);
    }
    return gSpec;
}

void SetPlugInFileSpec(const HostFileSpec& spec) {
    gSpec = spec;
    gMade = true;
}
