# glomera_module_export_names(<source dir> <out var>): the names of
# host/module/module_exports.h, one quoted name a line, in order.
function(glomera_module_export_names source_dir out)
    file(STRINGS ${source_dir}/host/module/module_exports.h lines REGEX "^ *\"[A-Za-z_][A-Za-z0-9_]*\",$")
    set(names)
    foreach(line ${lines})
        string(REGEX REPLACE "^ *\"([A-Za-z0-9_]+)\",$" "\\1" name "${line}")
        list(APPEND names ${name})
    endforeach()
    if(NOT names)
        message(FATAL_ERROR "no export names in ${source_dir}/host/module/module_exports.h")
    endif()
    set(${out} ${names} PARENT_SCOPE)
endfunction()
