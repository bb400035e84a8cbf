#include "AllocationCounter.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
#define TD_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local bool t_counting = false;
thread_local size_t t_count = 0;
}  // namespace

namespace alloc_counter {
bool Supported() {
#ifdef TD_COUNT_ALLOCATIONS
    return true;
#else
    return false;
#endif
}
void Begin() {
    t_count = 0;
    t_counting = true;
}
size_t End() {
    t_counting = false;
    return t_count;
}
}  // namespace alloc_counter

#ifdef TD_COUNT_ALLOCATIONS
namespace {
// A counted block, filled with 0x3f3f3f3f (about 0.75 as a float), so that a read of a buffer that
// nothing wrote shows in a filter's output.
void* CountedBlock(std::size_t n) noexcept {
    if (t_counting) ++t_count;
    void* p = std::malloc(n ? n : 1);
    if (p) std::memset(p, 0x3f, n);
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = CountedBlock(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = CountedBlock(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return CountedBlock(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return CountedBlock(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
