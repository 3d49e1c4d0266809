# The parsers for Linux, under libFuzzer and the sanitizers; scripts/fuzz builds this with the preset "fuzz".
# The files beside this one take the place of the allocator and of foundation/system/.

if(QUILLET_COVERAGE)
    set(instruments -fprofile-instr-generate -fcoverage-mapping)
else()
    set(instruments -fsanitize=address $<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined> -fno-sanitize-recover=all)
endif()
add_compile_options(-O1 -gline-tables-only -fshort-wchar -fsanitize=fuzzer-no-link ${instruments})
include_directories(${PROJECT_SOURCE_DIR})
include(cmake/jbigkit.cmake)
include(cmake/libdeflate.cmake)
include(cmake/libjpeg.cmake)
include(cmake/openjpeg.cmake)

file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    foundation/*.cpp codecs/*.cpp pdf/*.cpp imaging/*.cpp driver/settings/tree/*.cpp driver/settings/schema.cpp
    driver/settings/stores/profile_*.cpp)
list(FILTER sources EXCLUDE REGEX "^foundation/(system/|windows/|memory/(allocator|large_|small_)|language/lang_manager)")
list(FILTER sources EXCLUDE REGEX "^imaging/(gdi/|formats/metafile/|registry/filter_string)")
file(GLOB harness CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp tests/fuzz/targets/*.cpp)

add_executable(fuzzer ${sources} ${harness})
target_link_libraries(fuzzer PRIVATE jbigkit libdeflate libjpeg8 libjpeg12 openjpeg zlib)
target_link_options(fuzzer PRIVATE -fsanitize=fuzzer ${instruments}
    LINKER:--wrap=wcslen,--wrap=wmemcmp,--wrap=wmemchr,--wrap=wmemcpy,--wrap=wmemmove)
