// The test program's own global operator new, which a test can make fail: after a given number
// of allocations, or for every allocation of one size. It also counts the blocks alive, so that a
// test sees a leak without a leak checker, and can fill each fresh block with a byte, so that a
// read of memory nothing wrote shows. Include it in one source of a test program only: it defines
// the program's operator new and delete.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace failing_allocation {

inline long g_allocationsLeft = -1;  // -1: no failure armed by count
inline size_t g_failingSize = 0;     // 0: no failure armed by size
inline long g_live = 0;              // blocks allocated and not yet freed
inline int g_fillByte = -1;          // -1: fresh blocks hold what the heap held

// The allocation after count more fails (0: the next one).
inline void FailAfter(long count) {
    g_allocationsLeft = count;
}
// Every allocation of exactly size bytes fails until Disarm.
inline void FailSize(size_t size) {
    g_failingSize = size;
}
inline void Disarm() {
    g_allocationsLeft = -1;
    g_failingSize = 0;
}
// Every block allocated from now on is filled with byte (0x3f: each float reads about 0.75);
// -1 stops the filling.
inline void FillFreshBlocks(int byte) {
    g_fillByte = byte;
}
inline long Live() {
    return g_live;
}
// Whether the armed failure by count is still to come.
inline bool Pending() {
    return g_allocationsLeft >= 0;
}

}  // namespace failing_allocation

namespace failing_allocation {

// A block for the program's operator new, every form alike; null when the failure is due or
// memory runs out.
inline void* Allocate(std::size_t size) noexcept {
    if (g_allocationsLeft == 0) {
        g_allocationsLeft = -1;
        return nullptr;
    }
    if (g_allocationsLeft > 0) --g_allocationsLeft;
    if (g_failingSize != 0 && size == g_failingSize) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (block == nullptr) return nullptr;
    ++g_live;
    if (g_fillByte >= 0) std::memset(block, g_fillByte, size);
    return block;
}

// g++ takes the program's own operator new for the library's and warns that its blocks reach
// free(); every form above allocates with malloc, so they do.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
inline void Free(void* block) noexcept {
    if (block == nullptr) return;
    --g_live;
    std::free(block);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace failing_allocation

void* operator new(std::size_t size) {
    if (void* block = failing_allocation::Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = failing_allocation::Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return failing_allocation::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return failing_allocation::Allocate(size);
}
void operator delete(void* block) noexcept {
    failing_allocation::Free(block);
}
void operator delete[](void* block) noexcept {
    failing_allocation::Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    failing_allocation::Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    failing_allocation::Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    failing_allocation::Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    failing_allocation::Free(block);
}
