#include "AllocationCounter.h"

#include <cstdlib>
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
void* operator new(std::size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(n ? n : 1);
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
