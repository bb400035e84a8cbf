# cmake -DSOURCE=... -DBINARY=... -DGENERATOR=... -DOPTIONS=a;b -DSAYS=regex -P ConfigureStops.cmake
# Configures SOURCE with OPTIONS and passes when the configuration stops with an error that says
# SAYS and then names the install script (CMake wraps long messages at spaces, so whitespace is
# compared loosely).
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} ${OPTIONS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${errors}")
if(result EQUAL 0)
  message(FATAL_ERROR "the configuration with ${OPTIONS} went on:\n${output}${errors}")
endif()
if(NOT said MATCHES "CMake Error.*${SAYS}.*run scripts/install-deps\\.sh")
  message(FATAL_ERROR "the configuration stopped without naming the install script:\n${errors}")
endif()
message(STATUS "the configuration with ${OPTIONS} stopped: ${said}")
