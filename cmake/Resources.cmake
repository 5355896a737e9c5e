# The resource folders the program looks up beside its executable.
set(KORVANE_FONT ${CMAKE_SOURCE_DIR}/fonts/ArchivoBlack-Regular.ttf)
if(EXISTS ${KORVANE_FONT})
    file(READ ${KORVANE_FONT}.sha256 KORVANE_FONT_PINNED)
    string(REGEX MATCH "^[0-9a-f]+" KORVANE_FONT_PINNED "${KORVANE_FONT_PINNED}")
    file(SHA256 ${KORVANE_FONT} KORVANE_FONT_ACTUAL)
    if(NOT KORVANE_FONT_ACTUAL STREQUAL KORVANE_FONT_PINNED)
        message(FATAL_ERROR "fonts/ArchivoBlack-Regular.ttf does not match its pinned SHA-256; "
            "restore it with tools/resources/fetch-font.sh")
    endif()
endif()

add_custom_target(korvane_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/icons ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/icons
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/fonts ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources/cleo
    COMMENT "Copying the resource folders beside the executable"
    VERBATIM)
add_dependencies(korvane korvane_resources)

include(CleoScript)
add_dependencies(korvane korvane_cleo_script)

install(TARGETS korvane RUNTIME DESTINATION .)
install(DIRECTORY icons fonts DESTINATION .)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources DESTINATION .)
