# How the project's own libraries and programs are declared.

add_library(quillet_options INTERFACE)
target_include_directories(quillet_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(quillet_options INTERFACE UNICODE _UNICODE NOMINMAX WINVER=0x0601 _WIN32_WINNT=0x0601)
target_compile_options(quillet_options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wno-missing-field-initializers>")
target_link_options(quillet_options INTERFACE -static LINKER:--nxcompat,--dynamicbase)

# PSAPI.DLL has these functions on every version of Windows; KERNEL32 only since Windows 7.
target_compile_definitions(quillet_options INTERFACE PSAPI_VERSION=1)

# Sets `variable` to the C++ sources in and below the current folder.
function(quillet_find_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# quillet_add_library(name [libraries...]): a static library of all sources in and below the current folder.
function(quillet_add_library name)
    quillet_find_sources(sources)
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE quillet_options ${ARGN})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC quillet_options ${ARGN})
endfunction()

# quillet_add_program(name [libraries...]): a console program with a wmain, of all sources in and below the folder.
function(quillet_add_program name)
    quillet_find_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE quillet_options ${ARGN})
    target_link_options(${name} PRIVATE -municode)
endfunction()

# Adds the folders below `folder` that have a CMakeLists.txt, looking deeper where one has none.
function(quillet_add_folders_below folder)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
    list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "" OUTPUT_VARIABLE candidates)
    list(REMOVE_ITEM candidates ${folder})
    list(SORT candidates)
    set(added "")
    foreach(candidate IN LISTS candidates)
        set(nested FALSE)
        foreach(parent IN LISTS added)
            cmake_path(IS_PREFIX parent ${candidate} is_below)
            if(is_below)
                set(nested TRUE)
            endif()
        endforeach()
        if(NOT nested)
            add_subdirectory(${candidate})
            list(APPEND added ${candidate})
        endif()
    endforeach()
endfunction()
