# korvane.cs, the compiled CLEO script, assembled at build time from its commented listing into
# bin/resources/cleo/ beside the executable (installed with the rest of that folder).
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)

set(KORVANE_CLEO_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tools/cleo)
set(KORVANE_CLEO_SCRIPT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources/cleo/korvane.cs)

add_custom_command(OUTPUT ${KORVANE_CLEO_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources/cleo
    COMMAND Python3::Interpreter -B ${KORVANE_CLEO_TOOLS}/cleo_assembler.py ${KORVANE_CLEO_TOOLS}/korvane.listing
        -o ${KORVANE_CLEO_SCRIPT}
    DEPENDS ${KORVANE_CLEO_TOOLS}/cleo_assembler.py ${KORVANE_CLEO_TOOLS}/korvane.listing
    COMMENT "Assembling the CLEO script korvane.cs"
    VERBATIM)
add_custom_target(korvane_cleo_script ALL DEPENDS ${KORVANE_CLEO_SCRIPT})
