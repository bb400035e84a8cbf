# 32-bit x86 Linux with the build machine's g++ (gcc-multilib): the portable code and its tests as
# 32-bit programs, run under qemu-i386 user-mode emulation (see SuiteTesting.cmake). The SSE2
# options every 32-bit build takes come from SuiteOptions.cmake.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
# Libraries are searched in the i386 multiarch folders, never in the x86_64 ones.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
