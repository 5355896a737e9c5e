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

# The game server and the update page a build is made for. They are cache variables so that a
# build for a real server needs no code change; the header generated from them is the one place
# the Qt-free core, the Windows cross build and the window read them from.
set(KORVANE_SERVER_HOST "127.0.0.1" CACHE STRING "Host name or IPv4 address of the game server")
set(KORVANE_SERVER_PORT "7777" CACHE STRING "UDP port of the game server")
set(KORVANE_UPDATE_URL "https://example.com/korvane" CACHE STRING "HTTPS address of the update page")
set(KORVANE_MOD_SITE_HOST "mods.example.org" CACHE STRING
    "Host of the mod download site whose Fixes.asi and SAMPFUNCS pages the information dialog opens")
# The values end up in C++ string literals and on the game's command line: accept only plain forms.
if(NOT KORVANE_SERVER_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "KORVANE_SERVER_HOST must be a host name or an IPv4 address, not '${KORVANE_SERVER_HOST}'")
endif()
if(NOT KORVANE_SERVER_PORT MATCHES "^[0-9]+$" OR KORVANE_SERVER_PORT LESS 1 OR KORVANE_SERVER_PORT GREATER 65535)
    message(FATAL_ERROR "KORVANE_SERVER_PORT must be a port from 1 to 65535, not '${KORVANE_SERVER_PORT}'")
endif()
if(NOT KORVANE_UPDATE_URL MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/%-]*)?$")
    message(FATAL_ERROR "KORVANE_UPDATE_URL must be an https:// address without query or spaces, not '${KORVANE_UPDATE_URL}'")
endif()
if(NOT KORVANE_MOD_SITE_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "KORVANE_MOD_SITE_HOST must be a host name, not '${KORVANE_MOD_SITE_HOST}'")
endif()
math(EXPR KORVANE_SERVER_PORT_NUMBER "${KORVANE_SERVER_PORT}")
set(KORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${KORVANE_REPOSITORY}/cmake/server_address.h.in
    ${KORVANE_GENERATED_DIR}/integration/core/server_address.h @ONLY)
# Passed on to the builds that the main build drives (the Windows cross build, the fuzz build).
set(KORVANE_SERVER_CACHE_ARGS -DKORVANE_SERVER_HOST=${KORVANE_SERVER_HOST}
    -DKORVANE_SERVER_PORT=${KORVANE_SERVER_PORT} -DKORVANE_UPDATE_URL=${KORVANE_UPDATE_URL}
    -DKORVANE_MOD_SITE_HOST=${KORVANE_MOD_SITE_HOST})
