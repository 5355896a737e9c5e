# One line per fuzz target: korvane_add_fuzzer(NAME LIBRARIES ...).
korvane_add_fuzzer(samp_info_reply LIBRARIES korvane_integration_core)
korvane_add_fuzzer(keyboard_text_fuzz LIBRARIES korvane_integration_core)
korvane_add_fuzzer(cleo_signal_reader LIBRARIES korvane_integration_core)
korvane_add_fuzzer(gta_folder_fuzzer LIBRARIES korvane_integration_core)
