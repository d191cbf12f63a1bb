# Writes HEADER and VERSION_CMAKE for VERSION (major.minor.patch), adding
# "+dirty" when the git tree at SOURCE_DIR has changes that are not
# committed (untracked files included: they can end up in the package).
# Outside a git checkout the version stands as it is.
#
# The time stamp of the package's files is SOURCE_DATE_EPOCH when the
# environment sets it, else the time of the last commit, else 1980-01-01
# (the earliest a zip can hold): never the time of the build.
cmake_minimum_required(VERSION 3.25)
find_program(GIT_PROGRAM git)
set(full_version ${VERSION})
set(dirty 0)
set(epoch 315532800)
if(GIT_PROGRAM AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(
        COMMAND ${GIT_PROGRAM} --no-optional-locks log -1 --format=%ct
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE commit_time
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(commit_time MATCHES "^[0-9]+$")
        set(epoch ${commit_time})
    endif()
    execute_process(
        COMMAND ${GIT_PROGRAM} --no-optional-locks status --porcelain
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE changes
        RESULT_VARIABLE status
        ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(WARNING "git status failed in ${SOURCE_DIR}: the version cannot say whether the tree is clean")
    elseif(NOT changes STREQUAL "")
        set(full_version ${VERSION}+dirty)
        set(dirty 1)
    endif()
endif()

if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(epoch $ENV{SOURCE_DATE_EPOCH})
endif()

string(REPLACE "." ";" parts ${VERSION})
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)

set(header "// Written by cmake/write_version.cmake at build time; do not edit.
#pragma once

#define GLOMERA_VERSION \"${full_version}\"
#define GLOMERA_VERSION_MAJOR ${major}
#define GLOMERA_VERSION_MINOR ${minor}
#define GLOMERA_VERSION_PATCH ${patch}
#define GLOMERA_VERSION_DIRTY ${dirty}
")

# Rewritten only when the text changes, so that a rebuild of a tree whose
# state did not change recompiles nothing.
function(write_if_changed path text)
    set(old "")
    if(EXISTS ${path})
        file(READ ${path} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${path} "${text}")
    endif()
endfunction()

write_if_changed(${HEADER} "${header}")
write_if_changed(${VERSION_CMAKE} "set(GLOMERA_FULL_VERSION \"${full_version}\")
set(GLOMERA_SOURCE_DATE_EPOCH ${epoch})
")
