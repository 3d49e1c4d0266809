# jbig-kit as the object library jbigkit: its decoder of whole pictures, and its decoder of ITU-T T.85, which works in
# a buffer of a few lines that the caller gives it. The first ends the process when memory runs out, so its allocations
# are redirected to imaging/formats/standard/jbig/jbig_decoder.cpp, which throws through the library instead.

function(jbigkit_add_library)
    quillet_fetch_source(jbigkit source)
    add_library(jbigkit OBJECT ${source}/libjbig/jbig.c ${source}/libjbig/jbig85.c ${source}/libjbig/jbig_ar.c)
    target_include_directories(jbigkit SYSTEM PUBLIC ${source}/libjbig)
    target_compile_definitions(jbigkit PRIVATE NDEBUG malloc=jbig_malloc realloc=jbig_realloc free=jbig_free)
    target_compile_options(jbigkit PRIVATE -fexceptions -w)
endfunction()

jbigkit_add_library()
