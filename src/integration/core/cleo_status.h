#pragma once

// What state a GTA folder's CLEO integration is in, found by looking without changing anything.

#include "integration/core/cleo_paths.h"

#include <optional>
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

// The program's own copy of the script as the status looks at it: its compiled-script test and its
// digest are taken at their first use and kept once they succeed, so one copy is hashed once
// however many folders are compared with it.
class BundledScript {
public:
    explicit BundledScript(std::string path) : m_path(std::move(path)) {}

    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] bool is_valid();
    // nullopt when the copy cannot be read in full (tried again at the next call).
    [[nodiscard]] const std::optional<std::string>& digest();

private:
    std::string m_path;
    bool m_valid = false;
    std::optional<std::string> m_digest;
};

// The status of the folder whose paths are given; their `bundled_script` is looked at afresh.
[[nodiscard]] CleoStatus cleo_status_of(const CleoPaths& paths);
// The same with the program's copy as `bundled` has seen it; `paths.bundled_script` is not read.
[[nodiscard]] CleoStatus cleo_status_of(const CleoPaths& paths, BundledScript& bundled);

} // namespace detail

} // namespace korvane::integration
