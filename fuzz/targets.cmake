# One line per fuzz target: korvane_add_fuzzer(NAME LIBRARIES ...).
korvane_add_fuzzer(samp_info_reply LIBRARIES korvane_integration_core)
korvane_add_fuzzer(keyboard_text_fuzz LIBRARIES korvane_integration_core)
