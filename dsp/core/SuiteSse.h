// Whether the SSE2 paths are built: on x86-64, and on i686 with -msse2 (the 32-bit builds). Code
// with such a path tests SUITE_SSE2 and keeps its scalar loop for the other targets.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define SUITE_SSE2 1
#endif
