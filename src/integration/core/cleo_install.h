#pragma once

// Installing or repairing the CLEO script in one GTA folder.

#include "integration/core/cleo_paths.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::integration {

struct CleoInstallResult {
    bool success = false; // the folder's installed script is now the program's copy
    std::string message;  // English text for the user
    std::optional<std::string> backup_path; // the backup of the replaced script, when one was chosen
};

// Refuses a folder that is not fit for CLEO mode or a program without a valid copy of the script,
// does nothing when the installed script is already identical, else backs up a different file,
// writes the copy through an exclusive temporary file that replaces the script in one step, and
// verifies the result. Every failure is a result; nothing is rolled back.
//
// The backup is named "korvane.backup-" + local "%Y%m%d-%H%M%S" + ".cs.bak": CLEO loads every
// ".cs" file of its folder, so a backup ending in ".cs" would run beside the new script. A second
// backup in the same second gets "-2", "-3", ... before ".cs.bak" instead of overwriting the first.
[[nodiscard]] CleoInstallResult install_cleo_korvane(std::string_view gta_folder);

namespace detail {

// What the installer takes from outside: the clock of the backup stamp and the 8 random
// characters (a-z, 0-9, "_") of the temporary file's name.
struct InstallSeams {
    std::function<std::tm()> local_time;
    std::function<std::string()> random_characters;
};

[[nodiscard]] InstallSeams system_install_seams();

[[nodiscard]] CleoInstallResult install_cleo_korvane(const CleoPaths& paths, const InstallSeams& seams);

} // namespace detail

} // namespace korvane::integration
