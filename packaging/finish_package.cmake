# CPack's last step, after its ZIP generator wrote the package from the
# staged add-on folder: the zip is written again as a canonical one (CPack
# stores each file's owner and lists files in the order the disk returns
# them, so its own zips differ between machines), and the DLL's debug
# information is put beside the package as <package name>.debug.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND ${CPACK_GLOMERA_PYTHON} ${CPACK_GLOMERA_CANONICAL_ZIP}
                --root ${CPACK_TEMPORARY_DIRECTORY} --epoch ${CPACK_GLOMERA_SOURCE_DATE_EPOCH} ${package}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write the canonical zip ${package}")
    endif()
endforeach()
file(COPY_FILE ${CPACK_GLOMERA_DEBUG_FILE} ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.debug)
