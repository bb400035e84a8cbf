# TinyXML, the one third-party library of the product, as target `tinyxml`.
# Natively: Debian's libtinyxml-dev. Windows and fuzz builds: Debian's source package (with Debian's
# patches), fetched by scripts/install-deps.sh into .deps/tinyxml and compiled here with mingw.

if(TARGET tinyxml)
  return()
endif()
if(NOT WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()  # the native i386 configuration builds nothing that reads XML
endif()

if(WIN32 OR SUITE_FUZZ)
  # The fuzz build instruments the library too: the harnesses reach into its parser. Without the
  # sources these builds cannot make the setup program or the XML harness: they stop here.
  set(_tinyxml_dir ${PROJECT_SOURCE_DIR}/.deps/tinyxml)
  if(NOT EXISTS ${_tinyxml_dir}/tinyxml.cpp)
    message(FATAL_ERROR "TinyXML sources missing: run scripts/install-deps.sh, which fetches "
                        "Debian's source package into ${_tinyxml_dir}")
  endif()
  add_library(tinyxml STATIC
    ${_tinyxml_dir}/tinyxml.cpp ${_tinyxml_dir}/tinyxmlparser.cpp
    ${_tinyxml_dir}/tinyxmlerror.cpp ${_tinyxml_dir}/tinystr.cpp)
  target_include_directories(tinyxml SYSTEM PUBLIC ${_tinyxml_dir})
  target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL PRIVATE NDEBUG)
  target_compile_options(tinyxml PRIVATE -w)
else()
  find_path(TINYXML_INCLUDE_DIR tinyxml.h)
  find_library(TINYXML_LIBRARY tinyxml)
  if(NOT TINYXML_INCLUDE_DIR OR NOT TINYXML_LIBRARY)
    message(WARNING "libtinyxml-dev not found: run scripts/install-deps.sh")
    return()
  endif()
  add_library(tinyxml INTERFACE)
  target_include_directories(tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
  target_link_libraries(tinyxml INTERFACE ${TINYXML_LIBRARY})
  target_compile_definitions(tinyxml INTERFACE TIXML_USE_STL)
endif()
