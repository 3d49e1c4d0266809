# OpenJPEG as the object library openjpeg, without threads. Its allocation routines are left out;
# codecs/jpeg2000/openjpeg/heap.cpp supplies them, and throws through the library.

function(openjpeg_add_library)
    quillet_fetch_source(openjpeg2 source)
    set(source ${source}/src/lib/openjp2)
    set(headers ${CMAKE_CURRENT_BINARY_DIR}/include/openjpeg)

    set(OPENJPEG_VERSION_MAJOR 2)
    set(OPENJPEG_VERSION_MINOR 5)
    set(OPENJPEG_VERSION_BUILD 0)
    set(PACKAGE_VERSION 2.5.0)
    set(OPJ_HAVE_STDINT_H 1)
    set(OPJ_HAVE_INTTYPES_H 1)
    configure_file(${source}/opj_config.h.cmake.in ${headers}/opj_config.h @ONLY)
    configure_file(${source}/opj_config_private.h.cmake.in ${headers}/opj_config_private.h @ONLY)
    configure_file(${source}/openjpeg.h ${headers}/openjpeg.h COPYONLY)
    configure_file(${source}/opj_stdint.h ${headers}/opj_stdint.h COPYONLY)

    set(files bio cio dwt event function_list ht_dec image invert j2k jp2 mct mqc openjpeg pi sparse_array t1 t2 tcd tgt
        thread)
    list(TRANSFORM files REPLACE ".+" "${source}/\\0.c")
    add_library(openjpeg OBJECT ${files})
    target_include_directories(openjpeg SYSTEM PUBLIC ${headers})
    target_compile_definitions(openjpeg PUBLIC OPJ_STATIC PRIVATE NDEBUG)
    target_compile_options(openjpeg PRIVATE -O3 -fexceptions -w)
endfunction()

openjpeg_add_library()
