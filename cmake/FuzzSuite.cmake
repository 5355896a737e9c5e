# The fuzz suite: fuzz/ built with clang as a project of its own, run as one CTest entry.
include(ExternalProject)
find_program(KORVANE_CLANGXX NAMES clang++ clang++-14)
set(KORVANE_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)

if(KORVANE_CLANGXX)
    ExternalProject_Add(korvane_fuzz
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
        BINARY_DIR ${KORVANE_FUZZ_BINARY_DIR}
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KORVANE_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
            ${KORVANE_SERVER_CACHE_ARGS}
        CMAKE_GENERATOR ${CMAKE_GENERATOR}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON)
    add_test(NAME fuzz_suite
        COMMAND ctest --test-dir ${KORVANE_FUZZ_BINARY_DIR} --output-on-failure --no-tests=ignore --parallel 4)
    # Every target runs for a fixed time (fuzz/CMakeLists.txt), four at once.
    set_tests_properties(fuzz_suite PROPERTIES TIMEOUT 600)
else()
    add_test(NAME fuzz_suite COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED: clang is missing; the fuzz suite did not run.")
    set_tests_properties(fuzz_suite PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED")
endif()
