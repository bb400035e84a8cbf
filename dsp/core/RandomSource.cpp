/*
 * Routes every random draw through one atomically swappable function pointer, which starts at the
 * C runtime's rand.
 */
#include "RandomSource.h"

#include <atomic>
#include <cstdlib>

namespace {
int RuntimeRand() {
    return std::rand();
}
std::atomic<RandomSourceFn> g_source{&RuntimeRand};
}  // namespace

int TDRandom() {
    return g_source.load(std::memory_order_relaxed)();
}

RandomSourceFn SetRandomSource(RandomSourceFn source) {
    // Storing RuntimeRand in place of null keeps the pointer TDRandom calls from ever being null.
    return g_source.exchange(source ? source : &RuntimeRand);
}
