// Counts heap allocations made by this thread between Begin and End (native builds replace the
// global operator new; elsewhere counting is unavailable and Supported() is false). The replaced
// operator new also fills each fresh block with 0x3f3f3f3f (about 0.75 as a float), so that a read
// of a buffer that nothing wrote shows in a filter's output; AddressSanitizer, which keeps its own
// allocator, fills fresh memory with a pattern of its own.
#pragma once

#include <cstddef>

namespace alloc_counter {
bool Supported();
void Begin();
size_t End();  // allocations since Begin
}  // namespace alloc_counter
