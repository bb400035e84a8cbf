// The catalogue's test programs get fresh heap memory filled with a pattern (0x3f3f3f3f, about
// 0.75 as a float), so that a read of a working buffer that nothing wrote shows in the output.
// AddressSanitizer fills fresh memory with a pattern of its own and keeps its allocator.
#include <cstdlib>
#include <cstring>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
namespace {
void* PatternedMemory(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (p) std::memset(p, 0x3f, n);
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = PatternedMemory(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = PatternedMemory(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return PatternedMemory(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return PatternedMemory(n);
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
