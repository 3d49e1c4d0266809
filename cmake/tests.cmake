# How a folder of tests is declared; see docs/testing.md.

# Debian's own interpreter is the one that sees Debian's Python packages.
set(QUILLET_PYTHON /usr/bin/python3)
set(QUILLET_PYTHON_ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support PYTHONDONTWRITEBYTECODE=1)

# quillet_add_tests([LIBRARIES libraries...] [NEEDS targets...] [TIMEOUT seconds])
#
# Makes one test of each *_test.cpp and each *_test.py in the current folder, and adds the test folders below it. The
# C++ files of the folder form one program, linked with LIBRARIES. NEEDS names the programs and DLLs that the tests run.
function(quillet_add_tests)
    cmake_parse_arguments(arg "" "TIMEOUT" "LIBRARIES;NEEDS" ${ARGN})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" program "${folder}_tests")
    string(REGEX REPLACE "/.*" "" top_folder ${folder})
    set(fixtures ${PROJECT_BINARY_DIR}/fixtures/${folder})

    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(sources)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/${top_folder}/startup.cpp)
        list(REMOVE_DUPLICATES sources)
        add_executable(${program} ${sources})
        target_link_libraries(${program} PRIVATE test_support ${arg_LIBRARIES})
    else()
        add_custom_target(${program} ALL)
    endif()
    if(arg_NEEDS)
        add_dependencies(${program} ${arg_NEEDS})
    endif()

    file(GLOB generator CONFIGURE_DEPENDS fixtures.py)
    if(generator)
        file(GLOB helpers CONFIGURE_DEPENDS *.py ${PROJECT_SOURCE_DIR}/tests/support/*.py)
        list(FILTER helpers EXCLUDE REGEX "_test\\.py$")
        add_custom_command(OUTPUT fixtures.stamp DEPENDS ${helpers} COMMENT "Making the fixtures of ${folder}"
            COMMAND ${CMAKE_COMMAND} -E make_directory ${fixtures}
            COMMAND ${CMAKE_COMMAND} -E chdir ${fixtures} env ${QUILLET_PYTHON_ENVIRONMENT} ${QUILLET_PYTHON} ${generator}
            COMMAND ${CMAKE_COMMAND} -E touch fixtures.stamp)
        add_custom_target(${program}_fixtures ALL DEPENDS fixtures.stamp)
    endif()

    file(GLOB test_files CONFIGURE_DEPENDS *_test.cpp *_test.py)
    foreach(test_file IN LISTS test_files)
        cmake_path(GET test_file FILENAME file_name)
        if(file_name MATCHES "\\.py$")
            set(command ${QUILLET_PYTHON} ${test_file})
        else()
            set(command ${PROJECT_SOURCE_DIR}/scripts/run ${program} --source-file=*/${file_name})
        endif()
        add_test(NAME ${folder}/${file_name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-wine ${QUILLET_ARCH} ${command})
        set_tests_properties(${folder}/${file_name} PROPERTIES TIMEOUT ${arg_TIMEOUT}
            ENVIRONMENT "${QUILLET_PYTHON_ENVIRONMENT};QUILLET_FIXTURES=${fixtures}")
    endforeach()

    quillet_add_folders_below(${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
