# One line per fuzz target: korvane_add_fuzzer(NAME LIBRARIES ...).
korvane_add_fuzzer(gta_folder_fuzzer LIBRARIES korvane_integration_core)
korvane_add_fuzzer(credential_blob_fuzzer LIBRARIES korvane_integration_core)
korvane_add_fuzzer(accounts_json_fuzzer LIBRARIES korvane_accounts)
