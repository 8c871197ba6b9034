# The named accessors of dynamic enums, such as WindowID::MainMenu(): one header under generated/ for each `Enum` entry
# of content. The baker links the game, so a program of its own writes them, before anything that uses them is compiled.

add_executable(cremio-accessors tools/accessors/Main.cpp)
target_link_libraries(cremio-accessors PRIVATE yaml-cpp fmt)

# The build must know the headers by name to notice in the same run that one changed. The program lists them, and a
# change of that list makes the next build configure again.
set(generated ${CMAKE_BINARY_DIR}/include/generated)
file(MAKE_DIRECTORY ${generated})
file(APPEND ${generated}/headers.txt "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generated}/headers.txt)
file(STRINGS ${generated}/headers.txt headers)
list(TRANSFORM headers PREPEND ${generated}/)

add_custom_target(write-enum-accessors BYPRODUCTS ${headers}
    COMMAND cremio-accessors ${CMAKE_SOURCE_DIR}/content ${generated})
add_library(enum-accessors INTERFACE)
add_dependencies(enum-accessors write-enum-accessors)
target_include_directories(enum-accessors INTERFACE ${CMAKE_BINARY_DIR}/include)
