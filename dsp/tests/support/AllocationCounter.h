// Counts heap allocations made by this thread between Begin and End (native builds replace the
// global operator new; elsewhere counting is unavailable and Supported() is false).
#pragma once

#include <cstddef>

namespace alloc_counter {
bool Supported();
void Begin();
size_t End();  // allocations since Begin
}  // namespace alloc_counter
