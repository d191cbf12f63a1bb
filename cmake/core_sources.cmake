# Adds every *.cpp of the calling folder to the portable core, leaving out the
# files of the other platform: those ending in `windows_suffix` are the
# Windows side of a platform call, those ending in `native_suffix` its
# native stand-in.
function(glomera_core_sources native_suffix windows_suffix)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "${native_suffix}\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "${windows_suffix}\\.cpp$")
    endif()
    target_sources(glomera_core PRIVATE ${sources})
endfunction()
