# cmake -DBUILD_DIR=... -DSTAGE=... -DLAUNCHER=... -DTWIN_<Pack>=... -P StageKit.cmake
# Lays the four kits out in STAGE with the build's install rules, as build-all.sh lays out dist/.
# This x86_64 build makes none of the 32-bit files, so they are stood in: the launcher and the
# 32-bit effect libraries by their x86_64 twins (same names), the 32-bit centrals and the Pro Tools
# library with its resource file by small files of their names.
foreach(variable BUILD_DIR STAGE LAUNCHER)
  if(NOT ${variable})
    message(FATAL_ERROR "StageKit.cmake: ${variable} missing")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "StageKit.cmake: cmake --install failed (${result})")
endif()

foreach(pair Mirelle:MRL Tonvale:TNV Purlane:PRL Workhaven:WKH)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 pack)
  list(GET pair 1 abbr)
  set(kit ${STAGE}/${pack})
  if(NOT EXISTS ${kit}/SetupMate.exe OR NOT EXISTS ${kit}/${pack}.ixml)
    message(FATAL_ERROR "StageKit.cmake: the install rules laid out no kit in ${kit}")
  endif()
  file(COPY_FILE ${LAUNCHER} ${kit}/SetupMateLauncher.exe)
  if(TWIN_${pack})
    get_filename_component(name ${TWIN_${pack}} NAME)
    file(MAKE_DIRECTORY ${kit}/x86)
    file(COPY_FILE ${TWIN_${pack}} ${kit}/x86/${name})
  endif()
  file(WRITE ${kit}/x86/${abbr}.pkc "stand-in for the 32-bit plug-in central\n")
  file(WRITE ${kit}/ProTools/${pack}.dpm "stand-in for the Pro Tools library\n")
  file(WRITE ${kit}/ProTools/${pack}.dpm.rsr "stand-in for the Pro Tools library's resource file\n")
endforeach()
