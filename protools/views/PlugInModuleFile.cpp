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
    ReadModulePathText(
        [](char* buffer, uint32_t size) {
            return uint32_t(GetModuleFileNameA(GetPlugInModule(), buffer, DWORD(size)));
        },
        path);
#endif
}

}  // namespace

bool ReadModulePathText(const ModulePathReader& read, uint8_t path[256]) {
    path[0] = 0;
    // Room for 255 characters, their terminating zero and one more: a path of 256 characters or
    // more fills the buffer and is refused.
    constexpr uint32_t kRoom = 257;
    char name[kRoom] = {0};
    const uint32_t length = read(name, kRoom);
    if (length == 0 || length > 255) return false;
    path[0] = uint8_t(length);
    std::memcpy(path + 1, name, length);
    return true;
}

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
