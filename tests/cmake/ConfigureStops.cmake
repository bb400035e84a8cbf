# cmake -DSOURCE=... -DBINARY=... -DRULES=... -DGENERATOR=... -DOPTIONS=a;b -P ConfigureStops.cmake
# Configures SOURCE with OPTIONS and passes when the configuration stops with an error that names
# the install script (CMake wraps long messages at spaces, so whitespace is compared loosely).
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
                        -DRULES=${RULES} ${OPTIONS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${errors}")
if(result EQUAL 0)
  message(FATAL_ERROR "the configuration with ${OPTIONS} went on:\n${output}${errors}")
endif()
if(NOT said MATCHES "CMake Error.*TinyXML sources missing.*run scripts/install-deps\\.sh")
  message(FATAL_ERROR "the configuration stopped without naming the install script:\n${errors}")
endif()
message(STATUS "the configuration with ${OPTIONS} stopped: ${said}")
