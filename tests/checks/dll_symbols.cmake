# The DLL carries no test code: no function or object of the project's own
# that the test-support library defines is defined in glomera.dll. What the
# library holds of the standard library (template instances, type info, the
# global operator new and delete that the allocation counter replaces) every
# C++ program defines, so it is left out.
# Run with -DNM=<nm> -DDLL=<dll> -DSUPPORT=<library>.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --defined-only --extern-only --just-symbols --demangle ${SUPPORT}
                OUTPUT_VARIABLE support_symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${SUPPORT}")
endif()
execute_process(COMMAND ${NM} --defined-only --just-symbols --demangle ${DLL}
                OUTPUT_VARIABLE dll_symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${DLL}")
endif()
string(REPLACE "\n" ";" support_symbols "${support_symbols}")
string(REPLACE "\n" ";" dll_symbols "${dll_symbols}")
list(FILTER support_symbols EXCLUDE REGEX "^(std::|void std::|typeinfo |vtable for std::|operator new|operator delete)")
list(FILTER support_symbols EXCLUDE REGEX "^$")
if(NOT support_symbols)
    message(FATAL_ERROR "no symbols found in ${SUPPORT}")
endif()
set(shipped)
foreach(symbol ${support_symbols})
    if(symbol IN_LIST dll_symbols)
        list(APPEND shipped ${symbol})
    endif()
endforeach()
if(shipped)
    list(JOIN shipped "\n  " text)
    message(FATAL_ERROR "test-support code in ${DLL}:\n  ${text}")
endif()
