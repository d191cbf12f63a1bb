# Makes ADDON_DIR hold exactly the shipped files of the tree at SOURCE_DIR
# (plus glomera.dll, which the build links in place):
#
#   README.txt, LICENSE, CREDITS.md
#   resources/presets/*.xml      every preset file the module's scan can find
#   resources/textures/*.dds     the cube maps
#
# Developer documents beside them (resources/textures/README.md, ...) are
# not shipped. Files are copied only when they differ, so that an unchanged
# tree leaves the folder untouched.

cmake_minimum_required(VERSION 3.25)

set(kept glomera.dll)

function(ship source relative)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "add-on folder: ${source} is missing; it ships as ${relative}")
    endif()
    get_filename_component(parent ${ADDON_DIR}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(COPY_FILE ${source} ${ADDON_DIR}/${relative} ONLY_IF_DIFFERENT)
    set(kept ${kept} ${relative} PARENT_SCOPE)
endfunction()

# Every file of `folder` whose name ends in `suffix` (lower case), ignoring
# case as the module's search does.
function(ship_folder folder suffix)
    file(GLOB names LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/${folder} ${SOURCE_DIR}/${folder}/*)
    foreach(name IN LISTS names)
        string(TOLOWER "${name}" lowered)
        if(lowered MATCHES "\\${suffix}$")
            ship(${SOURCE_DIR}/${folder}/${name} ${folder}/${name})
        endif()
    endforeach()
    set(kept ${kept} PARENT_SCOPE)
endfunction()

ship(${SOURCE_DIR}/packaging/README.txt README.txt)
ship(${SOURCE_DIR}/LICENSE LICENSE)
ship(${SOURCE_DIR}/CREDITS.md CREDITS.md)
ship_folder(resources/presets .xml)
ship_folder(resources/textures .dds)

set(folders resources resources/presets resources/textures)
file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE ${ADDON_DIR} ${ADDON_DIR}/*)
foreach(entry IN LISTS present)
    if(IS_DIRECTORY ${ADDON_DIR}/${entry})
        if(NOT entry IN_LIST folders)
            file(REMOVE_RECURSE ${ADDON_DIR}/${entry})
        endif()
    elseif(NOT entry IN_LIST kept AND EXISTS ${ADDON_DIR}/${entry})
        message(STATUS "add-on folder: removing ${entry}, which no longer ships")
        file(REMOVE ${ADDON_DIR}/${entry})
    endif()
endforeach()
