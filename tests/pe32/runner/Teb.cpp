// The thread's Windows environment block: the DLLs' start-up code reads it through %fs (the
// block's self pointer at 0x18, the stack base at 0x04), so %fs selects a segment over a fake
// block of the runner's own. Linux i386 keeps its thread pointer in %gs; %fs is free.
#include <asm/ldt.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "Implementation.h"

namespace pe32 {

void SetUpThreadBlock() {
    alignas(4096) static uint8_t block[0x1000];
    alignas(4096) static uint8_t process[0x1000];
    alignas(16) static uint32_t stackRange[2];
    static bool done = false;
    if (done) return;
    done = true;
    const uint32_t self = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
    const uint32_t values[][2] = {
        {0x00, 0xffffffffu},  // no exception handler registered
        {0x04, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&stackRange[1]))},  // stack base
        {0x08, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&stackRange[0]))},  // stack limit
        {0x18, self},
        {0x20, static_cast<uint32_t>(getpid())},
        {0x24, static_cast<uint32_t>(getpid())},
        {0x30, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(process))},
    };
    for (const auto& v : values) std::memcpy(block + v[0], &v[1], 4);

    user_desc descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.entry_number = static_cast<unsigned>(-1);
    descriptor.base_addr = self;
    descriptor.limit = 0xfff;
    descriptor.seg_32bit = 1;
    descriptor.useable = 1;
    if (syscall(SYS_set_thread_area, &descriptor) != 0)
        throw LoadError("cannot give the thread a Windows environment block (set_thread_area)");
    const uint16_t selector = static_cast<uint16_t>((descriptor.entry_number << 3) | 3);
    __asm__ volatile("movw %0, %%fs" : : "r"(selector));
}

}  // namespace pe32
