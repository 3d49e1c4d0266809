# libjpeg-turbo as the object libraries libjpeg8 and libjpeg12, each with its headers in a folder of its name. Its own
# build is not used: it cannot make both precisions at once, and its many checks slow every configuration down.
# The memory back end is left out; codecs/jpeg/libjpeg/library_copy.h supplies it.

quillet_fetch_source(libjpeg-turbo LIBJPEG_SOURCE)
set(LIBJPEG_ADDITIONS ${QUILLET_ROOT}/codecs/jpeg/libjpeg)

set(LIBJPEG_FILES
    jaricom jcapimin jcapistd jccoefct jccolor jcdctmgr jchuff jcinit jcmainct jcmarker jcmaster jcomapi jcparam jcphuff
    jcprepct jcsample jdapimin jdapistd jdarith jdcoefct jdcolor jddctmgr jdinput jdmainct jdmarker jdmaster jdmerge
    jdphuff jdpostct jdsample jfdctflt jfdctfst jfdctint jidctflt jidctfst jidctint jidctred jmemmgr jquant1 jquant2
    jutils)
list(TRANSFORM LIBJPEG_FILES REPLACE ".+" "${LIBJPEG_SOURCE}/\\0.c")
list(APPEND LIBJPEG_FILES ${LIBJPEG_ADDITIONS}/resync_entropy_decoder.c)

# Sets `variable` to the lines that give every external name a prefix. The library starts each definition's line with
# the name.
function(libjpeg_renames prefix variable)
    set(names jpeg_aritab jpeg_natural_order)
    foreach(source IN LISTS LIBJPEG_FILES ITEMS ${LIBJPEG_SOURCE}/jdhuff.c ${LIBJPEG_SOURCE}/jmemnobs.c
                                                ${LIBJPEG_SOURCE}/jsimd_none.c)
        file(READ ${source} text)
        string(REGEX MATCHALL "\nGLOBAL\\([^\n]*\n[A-Za-z0-9_]+" definitions "${text}")
        list(TRANSFORM definitions REPLACE ".*\n" "")
        list(APPEND names ${definitions})
    endforeach()
    list(TRANSFORM names REPLACE ".+" "#define \\0 ${prefix}\\0\n")
    list(JOIN names "" lines)
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

function(libjpeg_add_copy BITS_IN_JSAMPLE WITH_SIMD renames)
    set(target libjpeg${BITS_IN_JSAMPLE})
    set(headers ${CMAKE_CURRENT_BINARY_DIR}/include/${target})

    set(JPEG_LIB_VERSION 62)
    set(VERSION 2.1.5)
    set(LIBJPEG_TURBO_VERSION_NUMBER 2001005)
    set(D_ARITH_CODING_SUPPORTED 1)
    set(SIZE_T ${CMAKE_SIZEOF_VOID_P})
    set(INLINE "__inline__ __attribute__((always_inline))")
    set(CMAKE_PROJECT_NAME libjpeg-turbo)
    set(THREAD_LOCAL "") # only the processor's features are kept so, and every thread finds the same
    file(READ ${LIBJPEG_SOURCE}/jconfig.h.in template)
    file(CONFIGURE OUTPUT ${headers}/jconfig.h CONTENT "${template}\n${renames}" @ONLY)
    configure_file(${LIBJPEG_SOURCE}/jconfigint.h.in ${headers}/jconfigint.h @ONLY)
    configure_file(${LIBJPEG_ADDITIONS}/api.h.in ${headers}/api.h COPYONLY)
    foreach(header jerror.h jmemsys.h jmorecfg.h jpeglib.h)
        configure_file(${LIBJPEG_SOURCE}/${header} ${headers}/${header} COPYONLY)
    endforeach()

    add_library(${target} OBJECT ${LIBJPEG_FILES})
    target_include_directories(${target} PRIVATE ${headers} ${LIBJPEG_SOURCE})
    target_include_directories(${target} SYSTEM INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/include)
    target_compile_definitions(${target} PRIVATE NO_GETENV NO_PUTENV)
    target_compile_options(${target} PRIVATE -fexceptions -w) # errors are thrown through the library
    if(NOT WITH_SIMD)
        target_sources(${target} PRIVATE ${LIBJPEG_SOURCE}/jsimd_none.c)
    endif()
endfunction()

# Adds the vector routines to libjpeg8, and sets `variable` to their object files.
function(libjpeg_assemble_simd variable)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(folder ${LIBJPEG_SOURCE}/simd/x86_64)
        set(options -fwin64 -DWIN64 -D__x86_64__)
    else()
        set(folder ${LIBJPEG_SOURCE}/simd/i386)
        set(options -fwin32 -DWIN32)
    endif()
    target_sources(libjpeg8 PRIVATE ${folder}/jsimd.c)

    find_program(NASM nasm REQUIRED)
    file(GLOB sources RELATIVE ${folder} ${folder}/*.asm)
    list(FILTER sources EXCLUDE REGEX "ext-") # included by the others
    foreach(source IN LISTS sources)
        add_custom_command(OUTPUT ${source}.obj DEPENDS ${folder}/${source}
            COMMAND ${NASM} ${options} -I${LIBJPEG_SOURCE}/simd/nasm/ -I${folder}/ -o ${source}.obj ${folder}/${source})
    endforeach()
    list(TRANSFORM sources REPLACE ".+" "${CMAKE_CURRENT_BINARY_DIR}/\\0.obj")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A native build is for the sanitizers, which cannot see into assembly code.
libjpeg_add_copy(8 "${WIN32}" "")
if(WIN32)
    libjpeg_assemble_simd(LIBJPEG_SIMD_OBJECTS)
endif()
libjpeg_renames(p12_ renames)
libjpeg_add_copy(12 FALSE "${renames}")
