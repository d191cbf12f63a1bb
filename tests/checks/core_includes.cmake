# The module's folders are layers, bottom first: base, iso, presets, render,
# addon. A file includes nothing of a layer above its own, nor anything of
# the host, the tools, the tests or the benchmarks. The platform's headers
# appear only in the device side of render/ (its .cpp files; its headers
# name the interfaces through render/d3d9_forward.h, so that the module's
# state compiles natively) and in the Windows side of a platform call
# (*_win32.cpp); the engine in iso/ never names the device at all, its one
# platform call being D3DX's vector math. Run with -DSOURCE_DIR=<source tree>.
set(layers base iso presets render addon)
set(failures)
foreach(folder ${layers})
    list(FIND layers ${folder} level)
    math(EXPR above "${level} + 1")
    set(forbidden host tools tests bench fuzz packaging)
    list(LENGTH layers count)
    if(above LESS count)
        list(SUBLIST layers ${above} -1 higher)
        list(APPEND forbidden ${higher})
    endif()
    list(JOIN forbidden "|" forbidden)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(line MATCHES "\"(${forbidden})/")
                list(APPEND failures "${file}: ${line}")
            endif()
            if(line MATCHES "<(d3d9|d3dx9[a-z]*|windows)\\.h>")
                if(folder STREQUAL "render")
                    set(allowed "\\.cpp$")
                else()
                    set(allowed "_win32\\.cpp$")
                endif()
                if(NOT file MATCHES "${allowed}" OR (folder STREQUAL "iso" AND line MATCHES "<(d3d9|windows)\\.h>"))
                    list(APPEND failures "${file}: ${line}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "includes outside the module's layering:\n  ${text}")
endif()
