find_package(PkgConfig REQUIRED)

# cremio_module(FOLDER [HOT] [USES targets...] [PACKAGES pkg-config names...] [LIBRARIES plain libraries...])
#
# Makes a static library of every .cpp below FOLDER except Main.cpp, named after the folder: engine/core gives
# engine-core. HOT modules are compiled with -O2. A folder without sources gives an empty target.
function(cremio_module folder)
    cmake_parse_arguments(ARG "HOT" "" "USES;PACKAGES;LIBRARIES" ${ARGN})
    string(REPLACE "/" "-" name ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_LIBRARIES})
    if(ARG_PACKAGES)
        pkg_check_modules(${name}-packages REQUIRED QUIET IMPORTED_TARGET ${ARG_PACKAGES})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}-packages)
    endif()
    if(ARG_HOT AND CREMIO_OPTIMISE_HOT_CODE)
        target_compile_options(${name} PRIVATE -O2)
    endif()
endfunction()

# cremio_program(NAME FOLDER targets...): the program whose entry point is FOLDER/Main.cpp.
function(cremio_program name folder)
    file(GLOB main CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/Main.cpp)
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()

# cremio_tests(FOLDER SHARDS targets...): one program of the tests below tests/FOLDER, run as SHARDS processes, all
# labelled "unit".
function(cremio_tests folder shards)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test-${folder} ${sources})
    target_link_libraries(test-${folder} PRIVATE tests-support gtest_main ${ARGN})
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${folder}-${shard} COMMAND test-${folder})
        set_tests_properties(${folder}-${shard} PROPERTIES LABELS unit
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
