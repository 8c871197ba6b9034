# Compiler flags, the compiler cache and the precompiled header.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Cremio needs clang 19 or later: g++ 12 miscompiles temporaries inside co_yield.")
endif()

set(CREMIO_FLAGS "-O1;-g1" CACHE STRING "Optimisation, debug and sanitizer flags")
option(CREMIO_OPTIMISE_HOT_CODE "Compile the modules marked HOT with -O2" ON)

set(flags -std=c++20 -pthread -ffp-contract=off -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
    -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_XYZW_ONLY ${CREMIO_FLAGS})
add_compile_options(${flags} -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers -Wno-range-loop-construct
    -Wno-deprecated-declarations) # libstdc++ 12 uses its own deprecated functions in std::stable_sort.
add_link_options(-pthread -fuse-ld=mold ${CREMIO_FLAGS})
set(CMAKE_CXX_LINK_DEPENDS_USE_LINKER OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Thin archives only list their objects, which keeps a one-file change quick.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

if(DEFINED ENV{XDG_CACHE_HOME})
    set(CREMIO_CACHE_DIR $ENV{XDG_CACHE_HOME}/cremio)
elseif(DEFINED ENV{HOME})
    set(CREMIO_CACHE_DIR $ENV{HOME}/.cache/cremio)
else()
    set(CREMIO_CACHE_DIR ${CMAKE_BINARY_DIR}/cache)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# CMake's own precompiled headers lie in the build folder, which defeats the compiler cache across checkouts. Ours lies
# in the user's cache, under a name made of everything it depends on, the system headers' contents included.
set(header ${CMAKE_SOURCE_DIR}/cmake/ThirdParty.h)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++ -E -P - INPUT_FILE ${header} OUTPUT_VARIABLE expanded
    COMMAND_ERROR_IS_FATAL ANY)
string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION} ${flags} ${expanded}")
set(folder ${CREMIO_CACHE_DIR}/pch/${key})
file(LOCK ${folder} DIRECTORY)
if(NOT EXISTS ${folder}/ThirdParty.pch)
    file(COPY ${header} DESTINATION ${folder})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
        -x c++-header ${folder}/ThirdParty.h -o ${folder}/ThirdParty.pch COMMAND_ERROR_IS_FATAL ANY)
endif()
file(LOCK ${folder} DIRECTORY RELEASE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header} ${folder}/ThirdParty.pch)
add_compile_options("SHELL:-Xclang -include-pch -Xclang ${folder}/ThirdParty.pch" "SHELL:-Xclang -fno-pch-timestamp")
