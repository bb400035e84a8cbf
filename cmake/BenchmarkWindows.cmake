# Google Benchmark for the Windows builds, as target benchmark::benchmark: Debian's source package,
# fetched by scripts/install-deps.sh into .deps/benchmark and compiled here with mingw. Only the
# benchmarks use it; without the sources they are left out.
if(TARGET benchmark::benchmark OR NOT WIN32)
  return()
endif()
set(_benchmark_dir ${PROJECT_SOURCE_DIR}/.deps/benchmark)
if(NOT EXISTS ${_benchmark_dir}/src/benchmark.cc)
  return()
endif()
file(GLOB _benchmark_sources ${_benchmark_dir}/src/*.cc)
list(FILTER _benchmark_sources EXCLUDE REGEX "benchmark_main\\.cc$")
add_library(benchmark_mingw STATIC ${_benchmark_sources})
target_include_directories(benchmark_mingw SYSTEM PUBLIC ${_benchmark_dir}/include)
target_compile_definitions(benchmark_mingw PUBLIC BENCHMARK_STATIC_DEFINE PRIVATE HAVE_STD_REGEX)
target_compile_options(benchmark_mingw PRIVATE -w -UUNICODE -U_UNICODE)  # the library calls the narrow APIs
target_link_libraries(benchmark_mingw PUBLIC shlwapi)
add_library(benchmark::benchmark ALIAS benchmark_mingw)
