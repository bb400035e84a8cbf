# Compiler settings shared by every target of the suite.
#
# Floating point: no contraction into fused multiply-adds and no fast-math anywhere, and SSE2
# arithmetic on 32-bit x86, Windows and Linux alike (x87 excess precision changes truncated
# results such as delay lengths), so that every build computes the same samples.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-unused-parameter)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(SUITE_BITS 32)
  add_compile_options(-msse2 -mfpmath=sse)
else()
  set(SUITE_BITS 64)
endif()

if(WIN32)
  set(SUITE_WINDOWS ON)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)
  # Every DLL and EXE carries its runtimes: nothing needs to be installed beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  set(SUITE_WINDOWS OFF)
endif()

option(SUITE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# g++'s undefined-behaviour group leaves out the float-to-int overflow check; it is named on its own.
if(SUITE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The "twin" options of the 32-bit deliverables: the code of the three 32-bit effect libraries and
# the launcher is also built as x86_64 so that it can run in tests, with the same interface choices.

# The fuzz harnesses (fuzz/): clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (every check of the group, float-to-int overflow included), natively. Everything the harnesses
# link is instrumented for coverage. Use the "fuzz" preset.
option(SUITE_FUZZ "Build the libFuzzer harnesses (clang, native)" OFF)
if(SUITE_FUZZ)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SUITE_FUZZ needs clang natively: cmake --preset fuzz")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
