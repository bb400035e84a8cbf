/*
 * Keeps one process-wide host file record for the plug-in module. It is made on first use from the
 * module's path as a length-prefixed string, or set directly by SetPlugInFileSpec, which also
 * stops it being made later.
 */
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
    // The length byte starts at zero, so off Windows the path stays empty.
    path[0] = 0;
#ifdef _WIN32
    ReadModulePathText(
        [](char* buffer, uint32_t size) {
            return uint32_t(GetModuleFileNameA(GetPlugInModule(), buffer, DWORD(size)));
        },
        path);
#endif
}

}  // namespace

bool ReadModulePathText(const ModulePathReader& read, uint8_t path[256]) {
    const std::string name = ReadModulePath(read);
    path[0] = uint8_t(name.size());
    // ReadModulePath keeps the length at 255 or less, so it fits in byte 0 and the copy fits in
    // the 256 bytes.
    std::memcpy(path + 1, name.data(), name.size());
    return !name.empty();
}

const HostFileSpec& GetPlugInFileSpec() {
    if (!gMade) {
        uint8_t path[256];
        PlugInModulePath(path);
        // gMade takes MakeFileSpec's result, so a failed attempt is tried again on the next call.
        gMade = ViewHost().MakeFileSpec(path, gSpec);
    }
    return gSpec;
}

void SetPlugInFileSpec(const HostFileSpec& spec) {
    gSpec = spec;
    gMade = true;
}
