# Checks the i686 launcher's headers: a 32-bit Windows GUI program that imports only system
# libraries and starts the setup program through the shell.
# cmake -DOBJDUMP=<i686 objdump> -DPROGRAM=<SetupMateLauncher.exe> -P InspectLauncher.cmake

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()

function(expect pattern what)
  if(NOT headers MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: '${pattern}' not found")
  endif()
endfunction()

expect("file format pei-i386" "32-bit x86 program")
expect("Subsystem[ \t]+00000002 \\(Windows GUI\\)" "GUI subsystem")
expect("DLL Name: SHELL32.dll" "imports the shell")
expect("ShellExecuteExW" "starts the setup program through the shell")
expect("DLL Name: KERNEL32.dll" "imports the kernel")

# Every imported library is part of the system: the runtimes are linked statically.
string(REGEX MATCHALL "DLL Name: [^\n]+" libraries "${headers}")
foreach(line ${libraries})
  string(REGEX REPLACE "DLL Name: " "" library "${line}")
  string(TOUPPER "${library}" library)
  if(NOT library MATCHES "^(KERNEL32|USER32|SHELL32|ADVAPI32|OLE32|MSVCRT|API-MS-WIN-.*)\\.DLL$")
    message(FATAL_ERROR "unexpected import of ${library}")
  endif()
endforeach()
message(STATUS "SetupMateLauncher: ${libraries}")
