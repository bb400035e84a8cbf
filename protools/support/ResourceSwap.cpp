#include "ResourceSwap.h"

#include <algorithm>
#include <cstring>

#include "FourCharCode.h"
#include "HostToolbox.h"

namespace {

void Reverse(unsigned char* bytes, size_t count) {
    std::reverse(bytes, bytes + count);
}

// The size of the resource whose bytes start at data, as the host's memory manager knows it; -1
// when the host cannot tell.
int32_t ResourceSize(const void* data) {
    IHostToolbox* toolbox = GetHostToolbox();
    if (toolbox == nullptr) return -1;
    char** handle = toolbox->RecoverHandle(data);
    return handle != nullptr ? toolbox->GetHandleSize(handle) : -1;
}

}  // namespace

void MakeResourceFilePath(const char* moduleFileName, char* path, size_t size) {
    if (size == 0) return;
    size_t length = ::strnlen(moduleFileName, 255);
    if (length > size - 1) length = size - 1;
    std::memcpy(path, moduleFileName, length);
    path[length] = 0;
    static const char kSuffix[] = ".rsr";
    size_t suffix = std::min(sizeof kSuffix - 1, size - 1 - length);
    std::memcpy(path + length, kSuffix, suffix);
    path[length + suffix] = 0;
}

int32_t PT_STDCALL SwapResourceCallback(uint32_t, uint32_t resourceType, uint32_t, void* data) {
    if (data == nullptr) return 0;
    const bool cfrg = resourceType == FourCharCode("cfrg");
    const bool thng = resourceType == FourCharCode("thng");
    if (!cfrg && !thng) return 0;
    // A resource shorter than the structure the host reads stays as it is. A host whose memory
    // manager cannot tell the size hands only the resources of the library's own file, which the
    // build writes at their full size.
    const int32_t needed = cfrg ? kCfrgSwappedSize : kThngSwappedSize;
    const int32_t size = ResourceSize(data);
    if (size >= 0 && size < needed) return 0;
    unsigned char* bytes = static_cast<unsigned char*>(data);
    if (cfrg) {
        Reverse(bytes + 32, 4);
        return 1;
    }
    for (size_t offset = 0; offset <= 16; offset += 4) Reverse(bytes + offset, 4);
    for (size_t record = 20; record <= 38; record += 6) {
        Reverse(bytes + record, 4);
        Reverse(bytes + record + 4, 2);
    }
    return 1;
}
