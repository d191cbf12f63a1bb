# Runs PROGRAM on FILE and fails unless it exits with EXPECTED.
execute_process(COMMAND ${PROGRAM} ${FILE} RESULT_VARIABLE status)
if(NOT status EQUAL EXPECTED)
    message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}")
endif()
