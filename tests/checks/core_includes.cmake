# The portable core compiles against the same declarations on both targets:
# iso/ and presets/ include nothing from render/ or addon/, and the
# platform's headers appear only in the Windows side of a platform call
# (*_win32.cpp) and in iso_surface.cpp, whose destructor releases the mesh
# buffer. Run with -DSOURCE_DIR=<source tree>.
set(failures)
foreach(folder iso presets addon)
    file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(folder MATCHES "^(iso|presets)$" AND line MATCHES "\"(render|addon)/")
                list(APPEND failures "${file}: ${line}")
            endif()
            if(line MATCHES "<(d3d9|d3dx9[a-z]*|windows)\\.h>" AND
               NOT file MATCHES "_win32\\.cpp$" AND NOT file STREQUAL "iso/iso_surface.cpp")
                list(APPEND failures "${file}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "includes outside the core's layering:\n  ${text}")
endif()
