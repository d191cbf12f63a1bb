# Fails unless resources/textures/README.md gives, line for line, every
# command that scripts/make-textures runs (its --list).
execute_process(COMMAND ${SOURCE_DIR}/scripts/make-textures --list
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/make-textures --list failed")
endif()
file(READ ${SOURCE_DIR}/resources/textures/README.md readme)
string(REPLACE "\n" ";" commands "${listing}")
foreach(command IN LISTS commands)
    if(command)
        string(FIND "${readme}" "${command}\n" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "resources/textures/README.md lacks: ${command}")
        endif()
    endif()
endforeach()
