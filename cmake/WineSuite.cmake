# The Windows suite: the Qt-free layers and their tests cross-compiled with MinGW-w64 and run under
# Wine, so the real Windows code meets an implementation of Windows that we did not write.
include(ExternalProject)

find_program(KORVANE_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(KORVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
find_program(KORVANE_XVFB_RUN xvfb-run NO_CACHE)

set(KORVANE_WINE_SUITE_SCRIPT ${CMAKE_SOURCE_DIR}/cross/run-wine-suite.sh)
set(KORVANE_CROSS_BINARY_DIR ${CMAKE_BINARY_DIR}/win32)

if(KORVANE_MINGW_CXX)
    ExternalProject_Add(korvane_win32
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/cross
        BINARY_DIR ${KORVANE_CROSS_BINARY_DIR}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
            -DCMAKE_BUILD_TYPE=Release
            ${KORVANE_SERVER_CACHE_ARGS}
            -DKORVANE_EMULATOR=${KORVANE_WINE_SUITE_SCRIPT}
        CMAKE_GENERATOR ${CMAKE_GENERATOR}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON)
    add_test(NAME wine_suite
        COMMAND ${KORVANE_WINE_SUITE_SCRIPT} --suite ${KORVANE_CROSS_BINARY_DIR})
else()
    add_test(NAME wine_suite
        COMMAND ${KORVANE_WINE_SUITE_SCRIPT} --missing "the MinGW-w64 cross compiler (g++-mingw-w64-x86-64)")
endif()
set_tests_properties(wine_suite PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200)
