# Test helpers: GoogleTest from Debian's sources (built with the project's own compiler, so the
# same code serves the native and the mingw builds), Google Benchmark natively.

option(SUITE_TESTS "Build the tests" ON)

# suite_require_qemu_i386(WHAT): qemu-i386 (Debian's qemu-user) runs the 32-bit Linux programs of
# the tests. SUITE_QEMU_I386 names it, found on the PATH unless it is given. Without it the
# configuration stops here: it would otherwise register none of the tests WHAT names, and CTest
# would pass on the rest.
function(suite_require_qemu_i386 what)
  find_program(SUITE_QEMU_I386 qemu-i386 DOC "qemu-i386, which runs the 32-bit test programs")
  if(NOT SUITE_QEMU_I386 OR NOT EXISTS "${SUITE_QEMU_I386}")
    message(FATAL_ERROR "qemu-i386 missing (${SUITE_QEMU_I386}): run scripts/install-deps.sh, "
                        "which installs Debian's qemu-user. ${what} run under it.")
  endif()
endfunction()

if(SUITE_TESTS)
  enable_testing()
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  if(WIN32 AND CMAKE_CROSSCOMPILING AND SUITE_BITS EQUAL 64)
    # Windows tests run under wine64 in a prefix of this build tree's own.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/scripts/wine-run;${CMAKE_BINARY_DIR}/wineprefix")
  endif()
  if(NOT WIN32 AND SUITE_BITS EQUAL 32)
    # The native i386 tests run under user-mode emulation, called explicitly (the kernel here
    # refuses 32-bit programs, and no binfmt handler is registered or wanted).
    suite_require_qemu_i386("The 32-bit tests")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SUITE_QEMU_I386})
  endif()
  if(WIN32 AND SUITE_BITS EQUAL 32)
    # The i686 files run in the PE32 runner, a 32-bit Linux program (tests/pe32).
    suite_require_qemu_i386("The PE32 runner and its tests of the i686 files")
  endif()
endif()

# suite_add_test(NAME SOURCES file... [LIBS lib...] [LABELS label...])
# One GoogleTest executable, registered with CTest; Windows builds run it under Wine.
function(suite_add_test name)
  if(NOT SUITE_TESTS)
    return()
  endif()
  if(WIN32 AND SUITE_BITS EQUAL 32)
    return()  # cannot run here; the 32-bit code is tested through its x86_64 twins
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# suite_add_benchmark(NAME SOURCES file... [LIBS lib...]): native x86_64 only; not a test.
function(suite_add_benchmark name)
  if(WIN32 OR NOT SUITE_TESTS OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY SUITE_BENCHMARKS ${name})
endfunction()

# suite_write_vst_library_paths(FILE ARRAY): writes a header declaring ARRAY, the Windows paths of
# every VST effect library this configuration builds (and their x86_64 twins); answers in
# SUITE_VST_LIBRARY_COUNT how many there are (0: nothing was written).
function(suite_write_vst_library_paths file array)
  get_property(_libraries GLOBAL PROPERTY SUITE_VST_LIBRARIES)
  get_property(_twins GLOBAL PROPERTY SUITE_VST_TWINS)
  set(_all ${_libraries} ${_twins})
  list(LENGTH _all _count)
  set(SUITE_VST_LIBRARY_COUNT ${_count} PARENT_SCOPE)
  if(_count EQUAL 0)
    return()
  endif()
  set(_list "")
  foreach(target ${_all})
    string(APPEND _list "    \"Z:$<TARGET_FILE:${target}>\",\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT
"// Generated: the VST effect libraries of this build (Windows paths).
#pragma once
static const char* const ${array}[] = {
${_list}};
")
endfunction()
