#pragma once

// The CLEO status and installation of GTA folders for one run of the program.

#include "integration/core/cleo_install.h"
#include "integration/core/cleo_status.h"

#include <string>
#include <string_view>

namespace korvane::integration {

// Answers as get_cleo_korvane_status and install_cleo_korvane do, but checks and hashes the
// program's own copy of the script once for all the folders it looks at, not once per folder.
// Each folder is looked at afresh at every call. GUI thread only.
class CleoExaminer {
public:
    // The program's copy beside the executable.
    CleoExaminer();
    // The program's copy at `bundled_script`.
    explicit CleoExaminer(std::string bundled_script);

    [[nodiscard]] CleoStatus status(std::string_view gta_folder);
    [[nodiscard]] CleoInstallResult install(std::string_view gta_folder) const;

    [[nodiscard]] const std::string& bundled_script() const { return m_bundled.path(); }

private:
    detail::BundledScript m_bundled;
};

} // namespace korvane::integration
