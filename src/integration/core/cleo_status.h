#pragma once

// What state a GTA folder's CLEO integration is in, found by looking without changing anything.

#include "integration/core/cleo_paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvane::integration {

enum class CleoState {
    invalid_folder,       // no folder, not a folder, or gta_sa.exe or samp.exe missing
    missing_requirements, // CLEO.asi, SAMPFUNCS.asi or CLEO\IniFiles.cleo missing
    missing_script,       // no valid installed script; the program's copy can be installed
    bundle_missing,       // no valid installed script, and the program's copy is missing or invalid
    ready_unverified,     // a valid script is installed; the program's copy cannot be compared
    ready,                // the installed script is the program's copy
    outdated,             // a valid script is installed that differs (or could not be read in full)
};

// The state's name as the rest of the program spells it ("invalid_folder", ...).
[[nodiscard]] std::string_view cleo_state_name(CleoState state);

// A snapshot: every call builds a new one.
struct CleoStatus : CleoPaths {
    CleoState state = CleoState::invalid_folder;
    std::vector<std::string> missing; // display names of the missing game or requirement files
    bool runtime_ready = false;       // a valid compiled script is installed: CLEO mode works
    bool can_install = false;         // the folder passed its checks and the program's copy is valid
    std::string message = "Select a valid GTA folder.";
};

// Reads the file system, never writes it; every file-system failure becomes a state.
[[nodiscard]] CleoStatus get_cleo_korvane_status(std::string_view gta_folder);

namespace detail {
// The status of the folder whose paths are given.
[[nodiscard]] CleoStatus cleo_status_of(const CleoPaths& paths);
} // namespace detail

} // namespace korvane::integration
