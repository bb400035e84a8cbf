// The library's resource file: its path beside the module, and the byte-swap callback that the
// host toolbox calls for each resource it loads from it. The file stores resources big-endian;
// the two types the host reads as structures are turned into the machine's order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HostCalling.h"

// The module's full file name (as the system reports it, at most 255 characters) with ".rsr"
// appended into path, which holds size bytes (260 or more fit every module name); always
// terminated, cut to fit.
void MakeResourceFilePath(const char* moduleFileName, char* path, size_t size);

// The bytes of each structure that the swap converts.
constexpr int32_t kCfrgSwappedSize = 36;
constexpr int32_t kThngSwappedSize = 44;

// 'cfrg': reverses the 4 bytes at offset 32. 'thng': reverses the five 32-bit values at 0..16,
// then in each of the four records at 20, 26, 32 and 38 its 32-bit value and the 16-bit value
// after it. Answers 1 for these two types, 0 (nothing touched) for every other type or null data.
// The resource's size comes from the host toolbox (the size of the block holding data): a resource
// shorter than its structure is left alone (0); one whose size the toolbox cannot tell is converted
// (such a host hands only the resources of the library's own file, written at their full size).
int32_t PT_STDCALL SwapResourceCallback(uint32_t unused1, uint32_t resourceType, uint32_t unused2,
                                        void* data);
