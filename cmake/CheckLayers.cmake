# Checks that the folders of a source tree include only headers of the folders they may use.
#
# cmake -DROOT=<dir> -DLAYERS="a=|b=a|c=a,b" -P CheckLayers.cmake
#   ROOT    the tree; a header belongs to the first folder of its path under ROOT
#   LAYERS  each checked folder with the folders it may use, comma-separated; '|' between folders
# Every .h and .cpp under a checked folder (its tests too) is read; an include "X.h" names the
# folder that holds a header X.h (a name held by two folders names neither). Includes of headers
# outside ROOT are not judged.
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0057 NEW)

file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/*.h)
foreach(header ${headers})
  string(REGEX MATCH "^[^/]+" folder "${header}")
  get_filename_component(name "${header}" NAME)
  if(DEFINED "owner_${name}" AND NOT "${owner_${name}}" STREQUAL "${folder}")
    set("owner_${name}" "")
  else()
    set("owner_${name}" "${folder}")
  endif()
endforeach()

string(REPLACE "|" ";" layers "${LAYERS}")
set(faults "")
foreach(layer ${layers})
  string(REGEX MATCH "^[^=]+" folder "${layer}")
  string(REGEX REPLACE "^[^=]+=" "" allowed "${layer}")
  string(REPLACE "," ";" allowed "${allowed}")
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    message(FATAL_ERROR "${ROOT}/${folder}: no such folder")
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      get_filename_component(name "${included}" NAME)
      set(owner "${owner_${name}}")
      if(owner AND NOT owner STREQUAL folder AND NOT owner IN_LIST allowed)
        file(RELATIVE_PATH shown ${ROOT} ${source})
        string(APPEND faults "\n  ${shown} includes ${name} of ${owner}/")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes across the layers:${faults}")
endif()
