# libdeflate's decompressor as the object library libdeflate. Only whole zlib streams are inflated with it, so its
# compressor and its gzip wrapper are left out. Its memory comes from codecs/flate/whole_inflate.cpp.

function(libdeflate_add_library)
    quillet_fetch_source(libdeflate source)
    add_library(libdeflate OBJECT ${source}/lib/deflate_decompress.c ${source}/lib/zlib_decompress.c
                                  ${source}/lib/adler32.c ${source}/lib/utils.c ${source}/lib/x86/cpu_features.c)
    target_include_directories(libdeflate SYSTEM PUBLIC ${source})
    target_compile_definitions(libdeflate PRIVATE NDEBUG malloc=libdeflate_memory_alloc free=libdeflate_memory_free)
    target_compile_options(libdeflate PRIVATE -w)
endfunction()

libdeflate_add_library()
