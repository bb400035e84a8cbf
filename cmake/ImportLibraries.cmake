# Import libraries of the project's own for host libraries that only the host provides: each
# <name>.def in the calling folder's binary folder becomes lib<name>.a through the toolchain's
# dlltool. suite_add_import_libraries(TARGET name LIBS lib...) adds the custom target that makes
# them; link ${CMAKE_CURRENT_BINARY_DIR}/lib<name>.a and depend on TARGET.
function(suite_add_import_libraries)
  cmake_parse_arguments(I "" "TARGET" "LIBS" ${ARGN})
  if(NOT SUITE_DLLTOOL)
    string(REGEX REPLACE "-g\\+\\+.*$" "-dlltool" _dlltool "${CMAKE_CXX_COMPILER}")
    find_program(SUITE_DLLTOOL NAMES ${_dlltool} ${CMAKE_DLLTOOL} dlltool REQUIRED)
  endif()
  set(outputs)
  foreach(lib ${I_LIBS})
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${lib}.def)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/lib${lib}.a)
    add_custom_command(OUTPUT ${out} COMMAND ${SUITE_DLLTOOL} -d ${def} -l ${out} DEPENDS ${def}
                       COMMENT "Import library for ${lib}.dll")
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${I_TARGET} DEPENDS ${outputs})
endfunction()
