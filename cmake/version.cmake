# The version of every program of the build, from project(... VERSION ...)
# alone. A tree with uncommitted changes adds "+dirty", so that such a build
# can be told from a release. Whether the tree is clean can change between
# builds without a new configure, so the header is written at build time,
# and touched only when its text changes.
#
# Targets that print or embed the version link `glomera_version` and include
# "glomera_version.h". ${GLOMERA_VERSION_CMAKE} sets GLOMERA_FULL_VERSION to
# the same version and GLOMERA_SOURCE_DATE_EPOCH to the time stamp of the
# package's files, for the packaging.
set(GLOMERA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(GLOMERA_VERSION_HEADER ${GLOMERA_GENERATED_DIR}/glomera_version.h)
set(GLOMERA_VERSION_CMAKE ${GLOMERA_GENERATED_DIR}/version.cmake)

add_custom_target(glomera_version_files
    COMMAND ${CMAKE_COMMAND}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION}
            -DHEADER=${GLOMERA_VERSION_HEADER}
            -DVERSION_CMAKE=${GLOMERA_VERSION_CMAKE}
            -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake
    BYPRODUCTS ${GLOMERA_VERSION_HEADER} ${GLOMERA_VERSION_CMAKE}
    COMMENT "Checking the version"
    VERBATIM)

add_library(glomera_version INTERFACE)
target_include_directories(glomera_version INTERFACE ${GLOMERA_GENERATED_DIR})
add_dependencies(glomera_version glomera_version_files)
