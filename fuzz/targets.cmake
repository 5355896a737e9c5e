# One line per fuzz target: korvane_add_fuzzer(NAME LIBRARIES ...).
