#pragma once

// Where every file of the CLEO integration lives for one GTA San Andreas folder.

#include <string>
#include <string_view>

namespace korvane::integration {

struct CleoPaths {
    std::string gta_folder;       // the normalised absolute folder
    std::string gta_exe;          // gta_sa.exe
    std::string samp_exe;         // samp.exe, which the login sequence starts
    std::string cleo_asi;         // CLEO.asi
    std::string sampfuncs_asi;    // SAMPFUNCS.asi
    std::string cleo_folder;      // CLEO, CLEO's script folder
    std::string ini_plugin;       // CLEO\IniFiles.cleo
    std::string installed_script; // CLEO\korvane.cs
    std::string signal_file;      // CLEO\korvane_signal.ini
    std::string bundled_script;   // the program's own copy of the script; always set
};

// Computes the paths only: opens, tests and changes no file. An absent, empty or blank folder
// gives empty texts in all fields but `bundled_script`.
[[nodiscard]] CleoPaths cleo_korvane_paths(std::string_view gta_folder);

namespace detail {
// The same with the program's copy of the script at `bundled_script`.
[[nodiscard]] CleoPaths cleo_korvane_paths(std::string_view gta_folder, std::string bundled_script);
} // namespace detail

} // namespace korvane::integration
