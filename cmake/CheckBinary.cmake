# Inspects a Windows DLL or EXE with objdump, for binaries that cannot run here (i686) or whose
# shape matters to the programs that load them.
#
# cmake -DOBJDUMP=<objdump> -DBINARY=<file> [-DFORMAT=pei-i386|pei-x86-64] [-DEXPORTS=a;b]
#       [-DRESOURCES=ON] [-DSYSTEM_IMPORTS=ON] [-DGUI=ON] [-DIMPORT=<function>] [-DMANIFEST=ON]
#       -P CheckBinary.cmake
#   FORMAT          the machine format
#   EXPORTS         the export name table holds exactly these names, undecorated
#   RESOURCES       a resource section is present
#   SYSTEM_IMPORTS  only system libraries are imported (runtimes are linked statically)
#   GUI             the Windows GUI subsystem
#   IMPORT          this function is imported
#   IMPORTS         "Lib.dll=a,b,#7|Other.dll=c": each library is imported with at least these
#                   entries; a name is imported by name, #n by ordinal n (with no name)
#   MANIFEST        the manifest asks for the invoker's rights and common controls version 6
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0057 NEW)

execute_process(COMMAND ${OBJDUMP} -p -h -f ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${BINARY}")
endif()

function(expect pattern what)
  if(NOT dump MATCHES "${pattern}")
    message(FATAL_ERROR "${BINARY}: ${what} ('${pattern}' not found)")
  endif()
endfunction()

if(FORMAT)
  expect("file format ${FORMAT}" "machine format")
endif()

if(DEFINED EXPORTS)
  string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
  if(start LESS 0)
    message(FATAL_ERROR "${BINARY} has no export name table")
  endif()
  string(SUBSTRING "${dump}" ${start} -1 rest)
  string(REPLACE "\n" ";" lines "${rest}")
  list(REMOVE_AT lines 0)
  set(names "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*\\[ *[0-9]+\\] (.+)$")
      break()
    endif()
    list(APPEND names "${CMAKE_MATCH_1}")
  endforeach()
  if(NOT names STREQUAL EXPORTS)
    message(FATAL_ERROR "${BINARY} exports [${names}], expected exactly [${EXPORTS}]")
  endif()
endif()

if(RESOURCES)
  expect("\\.rsrc" "resource section")
endif()

if(SYSTEM_IMPORTS)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  set(allowed ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSIMG32.DLL
              MSVCRT.DLL OLE32.DLL SHELL32.DLL USER32.DLL)
  foreach(entry IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${entry}")
    string(STRIP "${dll}" dll)
    string(TOUPPER "${dll}" dll)
    if(NOT dll IN_LIST allowed)
      message(FATAL_ERROR "${BINARY} imports ${dll}, which is not a system library")
    endif()
  endforeach()
endif()

if(GUI)
  expect("Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)" "GUI subsystem")
endif()

if(IMPORT)
  expect("${IMPORT}" "imported function")
endif()

if(IMPORTS)
  string(REPLACE "|" ";" libraries "${IMPORTS}")
  foreach(library IN LISTS libraries)
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${library}")
    set(dll "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" entries "${CMAKE_MATCH_2}")
    string(FIND "${dump}" "DLL Name: ${dll}\n" start)
    if(start LESS 0)
      message(FATAL_ERROR "${BINARY} does not import ${dll}")
    endif()
    string(SUBSTRING "${dump}" ${start} -1 section)
    string(FIND "${section}" "\n\n" end)
    string(SUBSTRING "${section}" 0 ${end} section)
    set(missing "")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^#([0-9]+)$")
        # objdump writes the ordinal in decimal for 32-bit images, zero-padded hex for 64-bit ones.
        set(number "${CMAKE_MATCH_1}")
        if(dump MATCHES "file format pei-x86-64")
          math(EXPR number "${number}" OUTPUT_FORMAT HEXADECIMAL)
          string(REGEX REPLACE "^0x" "0*" number "${number}")
        endif()
        set(pattern "[ \t]${number}[ \t]+<none>")
      else()
        string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" quoted "${entry}")
        set(pattern "[ \t]+[0-9a-fA-F]+[ \t]+${quoted}\n")
        string(APPEND section "\n")
      endif()
      if(NOT section MATCHES "${pattern}")
        list(APPEND missing "${entry}")
      endif()
    endforeach()
    if(missing)
      message(FATAL_ERROR "${BINARY}: ${dll} imports lack ${missing}")
    endif()
  endforeach()
endif()

if(MANIFEST)
  file(STRINGS ${BINARY} manifest REGEX "asInvoker|Microsoft.Windows.Common-Controls")
  if(NOT manifest MATCHES "level=\"asInvoker\"" OR NOT manifest MATCHES "Common-Controls")
    message(FATAL_ERROR "manifest missing in ${BINARY}")
  endif()
endif()

message(STATUS "${BINARY}: inspected")
