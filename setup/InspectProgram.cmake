# Checks a setup program's headers and resources: a Windows GUI program of the expected format
# that imports only system libraries (the runtimes are linked statically) and carries its manifest
# (invoker's rights, common controls version 6).
# cmake -DOBJDUMP=<objdump> -DPROGRAM=<exe> -DFORMAT=<pei-i386|pei-x86-64> -DIMPORT=<function> -P InspectProgram.cmake

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()

function(expect pattern what)
  if(NOT headers MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: '${pattern}' not found")
  endif()
endfunction()

expect("file format ${FORMAT}" "program format")
expect("Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)" "GUI subsystem")
expect("${IMPORT}" "imported function")

string(REGEX MATCHALL "DLL Name: [^\n]+" libraries "${headers}")
foreach(line ${libraries})
  string(REGEX REPLACE "DLL Name: " "" library "${line}")
  string(TOUPPER "${library}" library)
  if(NOT library MATCHES "^(KERNEL32|USER32|GDI32|SHELL32|ADVAPI32|OLE32|COMCTL32|COMDLG32|MSVCRT)\\.DLL$")
    message(FATAL_ERROR "unexpected import of ${library}")
  endif()
endforeach()

file(STRINGS ${PROGRAM} manifest REGEX "asInvoker|Microsoft.Windows.Common-Controls")
if(NOT manifest MATCHES "level=\"asInvoker\"" OR NOT manifest MATCHES "Common-Controls")
  message(FATAL_ERROR "manifest missing in ${PROGRAM}")
endif()
