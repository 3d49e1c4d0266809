# Libraries from Debian. Source packages are unpacked into build/third_party and are never committed.

# Sets `variable` to the folder of a Debian source package, fetching it first if need be.
function(quillet_fetch_source package variable)
    set(folder ${QUILLET_ROOT}/build/third_party/${package})
    execute_process(COMMAND ${QUILLET_ROOT}/scripts/fetch-source ${package} ${folder} COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${folder} PARENT_SCOPE)
endfunction()

find_library(ZLIB_STATIC_LIBRARY libz.a REQUIRED)
add_library(zlib STATIC IMPORTED GLOBAL)
set_target_properties(zlib PROPERTIES IMPORTED_LOCATION ${ZLIB_STATIC_LIBRARY})
