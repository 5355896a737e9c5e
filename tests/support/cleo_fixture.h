#pragma once

// A GTA San Andreas folder and a program's copy of the CLEO script in a scratch folder, built up
// file by file for the CLEO status, install and signal tests.

#include "integration/core/cleo_install.h"
#include "integration/core/cleo_paths.h"

#include "support/scratch_folder.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::testing {

// Bytes that pass the compiled-script test; `variant` tells two scripts apart.
std::string compiled_script(char variant = 'a');

// Bytes that fail it: source text as an editor saves it.
inline constexpr std::string_view SOURCE_TEXT_SCRIPT = "{$CLEO .cs}\r\nthread 'KORVANE'\r\nwait 250\r\nend_thread\r\n";

// The installer's clock stopped at 2024-01-02 03:04:05 local time, and temporary names drawn from
// `names`, then "zzzzzzzz" for ever.
[[nodiscard]] integration::detail::InstallSeams fixed_install_seams(std::deque<std::string> names = {});

// The backup name that clock gives.
inline constexpr std::string_view FIXED_BACKUP_NAME = "korvane.backup-20240102-030405.cs.bak";

class CleoFixture {
public:
    // The game folder, without a trailing separator (it does not exist until a file is added).
    [[nodiscard]] std::string folder() const { return scratch.child("GTA San Andreas"); }
    [[nodiscard]] std::string in_folder(std::string_view relative) const;
    [[nodiscard]] std::string bundled_script() const { return scratch.child("program/resources/cleo/korvane.cs"); }

    // Writes a file inside the game folder.
    void add(std::string_view relative, std::string_view content = "x") const;
    void add_game_files() const;
    void add_requirements() const;
    void add_game_and_requirements() const;
    void add_bundled_script(std::string_view content) const;

    // The paths of the game folder, with the program's copy of the script at bundled_script().
    [[nodiscard]] integration::CleoPaths paths() const;

    // The content of a file inside the game folder; "<missing>" when it cannot be read.
    [[nodiscard]] std::string content(std::string_view relative) const;
    // The names in the game's CLEO folder, sorted.
    [[nodiscard]] std::vector<std::string> cleo_folder_names() const;

    ScratchFolder scratch;
};

} // namespace korvane::testing
