# The version of every program of the build, from project(... VERSION ...)
# alone. A tree with uncommitted changes adds "+dirty", so that such a build
# can be told from a release. Whether the tree is clean can change between
# builds without a new configure, so the header is written at build time,
# and touched only when its text changes.
#
# Targets that print or embed the version link `glomera_version` and include
# "glomera_version.h"; ${GLOMERA_VERSION_FILE} holds the same version as one
# line, for the package name.
set(GLOMERA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(GLOMERA_VERSION_HEADER ${GLOMERA_GENERATED_DIR}/glomera_version.h)
set(GLOMERA_VERSION_FILE ${GLOMERA_GENERATED_DIR}/version.txt)

add_custom_target(glomera_version_files
    COMMAND ${CMAKE_COMMAND}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION}
            -DHEADER=${GLOMERA_VERSION_HEADER}
            -DVERSION_FILE=${GLOMERA_VERSION_FILE}
            -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake
    BYPRODUCTS ${GLOMERA_VERSION_HEADER} ${GLOMERA_VERSION_FILE}
    COMMENT "Checking the version"
    VERBATIM)

add_library(glomera_version INTERFACE)
target_include_directories(glomera_version INTERFACE ${GLOMERA_GENERATED_DIR})
add_dependencies(glomera_version glomera_version_files)
