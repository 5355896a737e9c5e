# Settings every Korvane build shares: the main build, the Windows cross build and the fuzz build.
# Include it right after project() with the repository's root folder.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
get_filename_component(KORVANE_REPOSITORY ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(KORVANE_SOURCE_ROOT ${KORVANE_REPOSITORY}/src)
# Everything that runs lands in bin/, beside the resource folders it looks up.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
list(APPEND CMAKE_MODULE_PATH ${KORVANE_REPOSITORY}/cmake)
include(CompilerWarnings)
